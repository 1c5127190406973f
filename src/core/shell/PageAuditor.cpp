#include "shell/PageAuditor.h"

#include "audit/AuditFormats.h"
#include "audit/AuditRules.h"
#include "base/ByteText.h"
#include "keywords/PageReport.h"

#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace keyloom::shell {

audit::AuditResult auditShownPage(std::string_view pageBytes, const std::string& fileName,
                                  const base::OptionFlags& flags, const std::string& focusKeyphrase)
{
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return audit::auditPageBytes({pageBytes, std::nullopt, fileName, focusKeyphrase, now},
                                 audit::parseRuleSettings(flags.auditRules));
}

namespace {

// Audits left by a cancelled command, still parsing. Never destroyed, so that a
// program that does not wait for them cannot end on a joinable thread.
struct LeftoverAudits {
    std::mutex mutex;
    std::vector<std::thread> threads;
};

LeftoverAudits& leftoverAudits()
{
    static auto* leftovers = new LeftoverAudits;
    return *leftovers;
}

} // namespace

void waitForLeftoverAudits()
{
    std::vector<std::thread> threads;
    {
        const std::lock_guard<std::mutex> lock(leftoverAudits().mutex);
        threads.swap(leftoverAudits().threads);
    }
    for (std::thread& thread : threads)
        thread.join();
}

audit::AuditResult auditCachedPage(const html::DocumentCache& cache, const std::string& fileName,
                                   const base::OptionFlags& flags, const std::string& focusKeyphrase,
                                   base::Progress& progress)
{
    // Below this a page is audited in a blink: no thread is worth starting.
    constexpr std::int64_t kThreadFrom = 1 << 20;
    if (cache.length() < kThreadFrom)
        return auditShownPage(cache.text(), fileName, flags, focusKeyphrase);

    struct Job {
        std::shared_ptr<const base::LoadedBytes> bytes;
        std::size_t length;
        std::string fileName;
        base::OptionFlags flags;
        std::string focusKeyphrase;
        std::promise<audit::AuditResult> result;
    };
    auto job = std::make_shared<Job>(
        Job{cache.sharedBytes(), static_cast<std::size_t>(cache.length()), fileName, flags, focusKeyphrase, {}});
    std::future<audit::AuditResult> audited = job->result.get_future();
    std::thread parse([job] {
        try {
            const std::string_view page = job->bytes->view().substr(0, job->length);
            job->result.set_value(auditShownPage(page, job->fileName, job->flags, job->focusKeyphrase));
        } catch (...) {
            job->result.set_exception(std::current_exception());
        }
    });
    while (audited.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        if (progress.cancelRequested()) {
            const std::lock_guard<std::mutex> lock(leftoverAudits().mutex);
            leftoverAudits().threads.push_back(std::move(parse));
            throw base::Cancelled();
        }
    }
    parse.join();
    return audited.get();
}

void appendAuditToReport(std::string& report, const audit::AuditResult& result, const base::OptionFlags& flags)
{
    if (!flags.includeAuditInReport)
        return;
    keywords::PageReport block;
    block.addLine("");
    block.addLine("");
    block.addSectionBreak("Page Audit");
    block.addLine("");
    report += block.text();
    report += audit::auditReportBlock(result, base::kCrLf);
}

} // namespace keyloom::shell
