#pragma once

// The page audit as the window runs it: when the Audit tab shows, and in every
// scan while "Include Audit In Report" is on (its findings then appended to the
// page report), with the rules kept in the preferences and the focus keyphrase
// of the Audit tab.

#include "audit/PageAudit.h"
#include "base/OptionFlags.h"
#include "base/Progress.h"
#include "base/WorkPool.h"
#include "html/DocumentCache.h"
#include "pipeline/PageSettings.h"
#include "text/Encoding.h"

#include <string>
#include <string_view>

namespace keyloom::shell {

// The page's bytes audited in its encoding (as its analysis found it), its
// parse shown to `visitTree` when one is given.
audit::AuditResult auditShownPage(std::string_view pageBytes, const text::Encoding& encoding,
                                  const std::string& fileName, const base::OptionFlags& flags,
                                  const std::string& focusKeyphrase, const audit::TreeVisitor* visitTree = nullptr);

// The same for the page a cache holds, leaving at once when `progress` asks to
// cancel: the parser cannot stop midway, so a large page is audited as a job
// of `pool` over the page's shared bytes and a copy of `visitTree`, which
// finishes there once left (the pool waits for it before it is destroyed).
// The visitor must therefore own whatever it reads.
audit::AuditResult auditCachedPage(base::WorkPool& pool, const html::DocumentCache& cache,
                                   const text::Encoding& encoding, const std::string& fileName,
                                   const base::OptionFlags& flags, const std::string& focusKeyphrase,
                                   const audit::TreeVisitor& visitTree, base::Progress& progress);

// The audit request of the window's analyses and re-audits of `page`: the rules
// kept in the preferences, the keyphrase, and for a large page a run on `pool`
// that a cancel can leave. `fileName`, `flags` and `focusKeyphrase` must
// outlive the request's use.
pipeline::AuditRequest windowAuditRequest(base::WorkPool& pool, const html::DocumentCache& page,
                                          const std::string& fileName, const base::OptionFlags& flags,
                                          const std::string& focusKeyphrase);

} // namespace keyloom::shell
