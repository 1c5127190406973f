#pragma once

#include "audit/AuditFormats.h"
#include "audit/AuditRules.h"
#include "audit/Finding.h"
#include "audit/PageAudit.h"
#include "site/PageSummary.h"

#include <string>
#include <vector>

namespace keyloom::site {

// A finding about several pages together, with the pages concerned in the
// order of the run.
struct SiteFinding {
    std::string code;
    audit::Severity severity = audit::Severity::Warning;
    std::string message;
    std::vector<std::string> pages;
};

// The checks across pages: the same title on several pages, titles that are
// the same after case folding and collapsing white space, the same
// description on several pages, pages without a title, pages without a
// description. Findings come in the order of the codes above, then of the
// first page each one names.
std::vector<SiteFinding> checkAcrossPages(const std::vector<PageSummary>& pages);

// Gives the summary the page's title as its audit read it, with its length
// and width: the one title the checks across pages compare, so that a title
// the audit finds is never "missing" here.
void takeAuditedTitle(PageSummary& summary, const audit::AuditResult& audit);

// The title as compared for near-duplicates: runs of white space (Unicode's,
// a no-break space among it) as one space, none at either end, then folded
// to one case and composed (NFC) as Unicode says.
std::string foldedTitle(const std::string& title);

// The findings across pages as the outputs write them, with the severities the
// rules give them; those whose check is off are left out.
std::vector<audit::GroupFinding> groupFindings(const std::vector<SiteFinding>& findings,
                                               const audit::AuditRules& rules);

} // namespace keyloom::site
