// The page audit of generated pages of 1, 10 and 100 MB, next to the classic
// keyword scan of the same page and the HTML5 parse alone; and the audit of a
// hostile page of 100,000 nested elements per MB, and of one tag with 100,000
// attributes per MB.

#include "audit/PageAudit.h"
#include "audit/PageTree.h"
#include "base/OptionFlags.h"
#include "keywords/PageAnalysis.h"
#include "words/FilterDictionary.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace keyloom;

// Generates pages in memory and times the audit, the bare parse and the classic scan over them.
// The two cache functions build a page the first time its size is asked for and hand out
// references to it, so generation stays outside the timed loops and the benches of one size work
// on the same text. The generator draws from a fixed seed, which keeps the pages the same from run
// to run. Each bench takes its size in megabytes from state.range(0) and ends with setBytes, so
// results read as bytes per second.
std::string generatePage(std::size_t bytes)
{
    std::vector<std::string> words = {"oak", "chairs", "the", "of", "and", "table", "workshop", "made", "hand"};
    std::mt19937 random(7);
    // Adds 2000 made-up words of 3 to 10 letters to the 9 real ones, so a real word is drawn only
    // about once in 220 picks.
    for (int i = 0; i < 2000; ++i) {
        std::string word;
        for (int c = 0, length = 3 + static_cast<int>(random() % 8); c < length; ++c)
            word += static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    std::string page;
    // The loop below stops at the first step that reaches the size, so the extra 4096 bytes hold
    // the last step and the closing tags without another reallocation.
    page.reserve(bytes + 4096);
    page += "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n"
            "<title>Oak chairs made by hand in our small workshop</title>\r\n"
            "<meta name=\"description\" content=\"Oak chairs made by hand from local timber: models, woods, finishes "
            "and prices.\">\r\n<link rel=\"canonical\" href=\"https://example.org/oak-chairs\">\r\n"
            "<script type=\"application/ld+json\">{\"@type\": \"Product\"}</script>\r\n</head>\r\n<body>\r\n"
            "<h1>Oak chairs</h1>\r\n";
    std::size_t inParagraph = 0;
    while (page.size() < bytes) {
        if (inParagraph == 0)
            page += (random() % 20 == 0) ? "<h2>Section</h2>\r\n<p class=\"text\">" : "<p class=\"text\">";
        const std::string& word = words[random() % words.size()];
        // One draw from 0 to 99 picks the markup: 0 to 2 a link, 3 and 4 bold, 5 an image with alt
        // text, 6 an image without it, and the other 93 a plain word.
        const unsigned pick = random() % 100;
        if (pick < 3)
            page += "<a href=\"/shop/" + word + ".html\">" + word + "</a>";
        else if (pick < 5)
            page += "<b>" + word + "</b>";
        else if (pick < 6)
            page += "<img src=\"" + word + ".jpg\" alt=\"" + word + " chairs\">";
        else if (pick < 7)
            page += "<img src=\"" + word + ".jpg\">";
        else
            page += word;
        // The count goes up before the test, so words 14, 28 and so on to 112 end a sentence. The
        // paragraph closes at 120, its last 8 words without a full stop.
        page += (++inParagraph % 14 == 0) ? ".\r\n" : " ";
        if (inParagraph == 120) {
            page += "</p>\r\n";
            inParagraph = 0;
        }
    }
    page += "</p>\r\n</body>\r\n</html>\r\n";
    return page;
}

std::string generateNestedPage(std::size_t bytes)
{
    std::string page = "<html><head><title>Deep</title></head><body>";
    // An opening and a closing div take 5 + 6 = 11 bytes together, so 1 MB gives 1048576 / 11 =
    // 95325 levels.
    const std::size_t depth = bytes / 11;
    for (std::size_t i = 0; i < depth; ++i)
        page += "<div>";
    page += "deep";
    for (std::size_t i = 0; i < depth; ++i)
        page += "</div>";
    return page + "</body></html>";
}

// One tag holding about 100,000 attributes per MB.
std::string generateAttributePage(std::size_t bytes)
{
    std::string page = "<html><head><title>Many</title></head><body><div";
    // The numbers start again at a0 after a99999. The first 100,000 attributes take about 889 KB,
    // so a 1 MB page also repeats some 19,000 of the names.
    for (std::size_t i = 0; page.size() < bytes; ++i)
        page += " a" + std::to_string(i % 100'000) + "=v";
    return page + ">text</div></body></html>";
}

const std::string& attributePageOfMegabytes(int megabytes)
{
    static std::map<int, std::string> pages;
    auto found = pages.find(megabytes);
    // Looked up first because the argument of emplace is evaluated in any case: without the test,
    // each call would generate the page again. References into a std::map stay valid when other
    // sizes are added later.
    if (found == pages.end())
        found = pages.emplace(megabytes, generateAttributePage(static_cast<std::size_t>(megabytes) << 20)).first;
    return found->second;
}

const std::string& pageOfMegabytes(int megabytes, bool nested = false)
{
    // The key holds the kind of page as well as its size, or the nested 1 MB page and the ordinary
    // one would share an entry.
    static std::map<std::pair<int, bool>, std::string> pages;
    const auto key = std::pair{megabytes, nested};
    auto found = pages.find(key);
    if (found == pages.end()) {
        // Widened before the shift, so the size is computed in std::size_t and not in int.
        const std::size_t bytes = static_cast<std::size_t>(megabytes) << 20;
        found = pages.emplace(key, nested ? generateNestedPage(bytes) : generatePage(bytes)).first;
    }
    return found->second;
}

void setBytes(benchmark::State& state, const std::string& page)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}

void BM_Audit(benchmark::State& state)
{
    const std::string& page = pageOfMegabytes(static_cast<int>(state.range(0)));
    const audit::AuditRules rules;
    // Declared outside the loop so that the last round's count is still there for the counter
    // below.
    std::size_t findings = 0;
    for (auto _ : state) {
        const audit::AuditResult result =
            audit::auditPageBytes({page, std::nullopt, "oak-chairs.html", "oak chairs", 0}, rules);
        findings = result.findings.size();
        benchmark::DoNotOptimize(findings);
    }
    setBytes(state, page);
    state.counters["findings"] = static_cast<double>(findings);
}

void BM_ParseOnly(benchmark::State& state)
{
    const std::string& page = pageOfMegabytes(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The tree is built and destroyed within the round, so the time includes freeing its
        // nodes.
        const audit::PageTree tree(page);
        benchmark::DoNotOptimize(tree.root());
    }
    setBytes(state, page);
}

void BM_ClassicScan(benchmark::State& state)
{
    const std::string& page = pageOfMegabytes(static_cast<int>(state.range(0)));
    keywords::PageAnalysis analysis{base::OptionFlags{}};
    words::FilterDictionary filters;
    std::string additional;
    // The page is set once, before the clock starts, so the rounds time scanPage and the building
    // of its context but not this call. The analysis, the filters and the additional text live on
    // from round to round.
    analysis.cache.setPage(page, html::SpareBytes::AfterEdit);
    for (auto _ : state) {
        keywords::ScanContext context{analysis, filters, additional, "page.html", " 1 Match", {}};
        keywords::scanPage(context);
        benchmark::DoNotOptimize(analysis.outputs.report.text().data());
    }
    setBytes(state, page);
}

void BM_Audit_NestedElements(benchmark::State& state)
{
    // The second argument picks the nested page; the generated shop page is the default.
    const std::string& page = pageOfMegabytes(static_cast<int>(state.range(0)), true);
    const audit::AuditRules rules;
    for (auto _ : state) {
        const audit::AuditResult result = audit::auditPageBytes({page, std::nullopt, "", "", 0}, rules);
        benchmark::DoNotOptimize(result.findings.data());
    }
    setBytes(state, page);
}

} // namespace

// Arg is the page size in megabytes, which the bench reads back as state.range(0).
BENCHMARK(BM_Audit)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseOnly)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassicScan)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
void BM_Audit_ManyAttributes(benchmark::State& state)
{
    const std::string& page = attributePageOfMegabytes(static_cast<int>(state.range(0)));
    const audit::AuditRules rules;
    for (auto _ : state) {
        // Calls auditPage directly, where the other audit benches go through auditPageBytes, so
        // the times do not cover the same entry point.
        const audit::AuditResult result = audit::auditPage({page, "many.html", "", 0, {}}, rules);
        benchmark::DoNotOptimize(result.findings.size());
    }
    setBytes(state, page);
}

BENCHMARK(BM_Audit_ManyAttributes)->Arg(1)->Unit(benchmark::kMillisecond);
// Depth grows with size: Arg(10) nests 953,250 elements.
BENCHMARK(BM_Audit_NestedElements)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
