#include "shell/PageAuditor.h"

#include "audit/AuditRules.h"

#include <chrono>
#include <future>

namespace keyloom::shell {

namespace {

// Below this a page is audited in a blink: no job is worth starting.
constexpr std::int64_t kJobFrom = 1 << 20;

std::int64_t nowSeconds()
{
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

audit::AuditResult auditShownPage(std::string_view pageBytes, const text::Encoding& encoding,
                                  const std::string& fileName, const base::OptionFlags& flags,
                                  const std::string& focusKeyphrase, const audit::TreeVisitor* visitTree)
{
    return audit::auditPageBytes({pageBytes, encoding, fileName, focusKeyphrase, nowSeconds(), visitTree},
                                 audit::parseRuleSettings(flags.auditRules));
}

audit::AuditResult auditCachedPage(base::WorkPool& pool, const html::DocumentCache& cache,
                                   const text::Encoding& encoding, const std::string& fileName,
                                   const base::OptionFlags& flags, const std::string& focusKeyphrase,
                                   const audit::TreeVisitor& visitTree, base::Progress& progress)
{
    const audit::TreeVisitor* visitor = visitTree ? &visitTree : nullptr;
    if (cache.length() < kJobFrom)
        return auditShownPage(cache.text(), encoding, fileName, flags, focusKeyphrase, visitor);

    // The job owns what it reads, as it may outlive this call.
    std::future<audit::AuditResult> audited =
        pool.start([bytes = cache.sharedBytes(), length = static_cast<std::size_t>(cache.length()), encoding, fileName,
                    flags, focusKeyphrase, visitTree] {
            return auditShownPage(bytes->view().substr(0, length), encoding, fileName, flags, focusKeyphrase,
                                  visitTree ? &visitTree : nullptr);
        });
    while (audited.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready)
        if (progress.cancelRequested())
            throw base::Cancelled();
    return audited.get();
}

pipeline::AuditRequest windowAuditRequest(base::WorkPool& pool, const html::DocumentCache& page,
                                          const std::string& fileName, const base::OptionFlags& flags,
                                          const std::string& focusKeyphrase)
{
    pipeline::AuditRequest request;
    request.rules = audit::parseRuleSettings(flags.auditRules);
    request.focus = focusKeyphrase;
    request.nowSeconds = nowSeconds();
    // A smaller page is audited by the analysis itself, as the command line's
    // is; a large one as a job a cancel can leave, its parse shown to a visitor
    // (readability) that owns what it reads.
    if (page.length() < kJobFrom)
        return request;
    request.run = [&pool, &fileName, &flags,
                   &focusKeyphrase](const html::DocumentCache& cache, const text::Encoding& encoding,
                                    const audit::TreeVisitor& visitTree, base::Progress& progress) {
        return auditCachedPage(pool, cache, encoding, fileName, flags, focusKeyphrase, visitTree, progress);
    };
    return request;
}

} // namespace keyloom::shell
