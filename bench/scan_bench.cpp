// The whole keyword scan (decode, word count, 20 keywords matched, report) on
// generated pages of 1, 10 and 100 MB, in both matching modes, next to `wc -w`
// counting the words of the same file.

#include "base/OptionFlags.h"
#include "keywords/KeywordMatch.h"
#include "keywords/PageAnalysis.h"
#include "words/FilterDictionary.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace {

using namespace keyloom;

// The scan gets this list through the keywords META tag of the generated page. Some entries lie
// inside others, such as "shoes" in "running shoes", and two have capitals although the vocabulary
// has them in lower case.
const std::vector<std::string> kKeywords = {"running shoes", "leather boots", "red",        "shoes",      "hiking",
                                            "trail running", "waterproof",    "sandals",    "sneakers",   "comfort",
                                            "best price",    "sale",          "size guide", "kids shoes", "outdoor",
                                            "free delivery", "Quality",       "SPORT",      "walking",    "boots"};

// Vocabulary of common words plus the keyword words, so that keywords match.
std::vector<std::string> vocabulary()
{
    // The full list has 3053 entries: these 30, then 3000 random words, then 23 words taken from
    // the keywords. All are drawn with equal chance, so a given keyword word comes up about once
    // in 3053 draws.
    std::vector<std::string> words = {"the", "of",  "and",  "to",  "in",   "is",  "you", "that", "it",    "for",
                                      "on",  "are", "with", "as",  "this", "be",  "at",  "have", "from",  "or",
                                      "by",  "our", "your", "new", "more", "all", "can", "will", "about", "shop"};
    std::mt19937 random(42);
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        // Gives 3 to 10 letters.
        const int length = 3 + static_cast<int>(random() % 8);
        for (int c = 0; c < length; ++c)
            word += static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    // Keywords of two words are entered as single words. In the paragraphs such a phrase arises
    // mostly by chance, when its halves are drawn one after the other, about once in 3053 x 3053 =
    // 9.3 million pairs.
    for (const char* word : {"running", "shoes",    "leather", "boots",    "red",     "hiking", "trail",  "waterproof",
                             "sandals", "sneakers", "comfort", "best",     "price",   "sale",   "size",   "guide",
                             "kids",    "outdoor",  "free",    "delivery", "quality", "sport",  "walking"})
        words.push_back(word);
    return words;
}

// Both generators have fixed seeds, 42 for the vocabulary and 7 for the page, so each run measures
// the same text. The page ends up slightly longer than asked for, within the 4096 bytes of extra
// room.
std::string generatePage(std::size_t bytes)
{
    const std::vector<std::string> words = vocabulary();
    std::mt19937 random(7);
    std::string page;
    page.reserve(bytes + 4096);
    page += "<html>\r\n<head>\r\n<title>Running Shoes and Leather Boots - Best Price</title>\r\n";
    page += "<meta name=\"description\" content=\"Shoes, boots and sandals for every trail.\">\r\n";
    page += "<meta name=\"keywords\" content=\"";
    // Joins the keywords with a comma and a space; the first one gets no separator in front.
    for (std::size_t i = 0; i < kKeywords.size(); ++i)
        page += (i > 0 ? ", " : "") + kKeywords[i];
    page += "\">\r\n<style>p { margin: 0 }</style>\r\n</head>\r\n<body>\r\n";
    std::size_t inParagraph = 0;
    while (page.size() < bytes) {
        if (inParagraph == 0)
            page += "<p class=\"text\">";
        const std::string& word = words[random() % words.size()];
        // Of 100 values, 0 to 2 give a link, 3 and 4 bold, 5 the word with an ampersand entity, 6
        // an image whose alt text ends in "shoes", and the other 93 the bare word.
        const unsigned pick = random() % 100;
        if (pick < 3)
            page += "<a href=\"/shop/" + word + ".html\">" + word + "</a>";
        else if (pick < 5)
            page += "<b>" + word + "</b>";
        else if (pick < 6)
            page += word + " &amp;";
        else if (pick < 7)
            page += "<img src=\"" + word + ".jpg\" alt=\"" + word + " shoes\">";
        else
            page += word;
        // Every fourteenth word ends a sentence. The count is raised here, so the test below sees
        // 120 right after the 120th word and closes the paragraph.
        page += (++inParagraph % 14 == 0) ? ".\r\n" : " ";
        if (inParagraph == 120) {
            page += "</p>\r\n";
            inParagraph = 0;
        }
    }
    page += "</p>\r\n</body>\r\n</html>\r\n";
    return page;
}

const std::string& pageOfMegabytes(int megabytes)
{
    // Keeps each page for the whole run. Elements of a std::map stay in place, so references
    // handed out earlier survive the addition of another size.
    static std::map<int, std::string> pages;
    auto found = pages.find(megabytes);
    if (found == pages.end())
        found = pages.emplace(megabytes, generatePage(static_cast<std::size_t>(megabytes) << 20)).first;
    return found->second;
}

// The generated pages written out for `wc`, removed when the program ends.
class PageFiles {
public:
    ~PageFiles()
    {
        // The error code overload of remove does not report a failed removal by an exception,
        // which must not leave a destructor.
        std::error_code ignored;
        for (const auto& [megabytes, path] : m_paths)
            std::filesystem::remove(path, ignored);
    }

    // The path, or "" when the file could not be written.
    std::string pathOf(int megabytes)
    {
        auto found = m_paths.find(megabytes);
        if (found != m_paths.end())
            return found->second.string();
        const auto path =
            std::filesystem::temp_directory_path() / ("keyloom_scan_bench_" + std::to_string(megabytes) + ".html");
        // Binary mode writes the line ends as they are, so the file has exactly the bytes that the
        // other benchmarks scan.
        std::ofstream out(path, std::ios::binary);
        out << pageOfMegabytes(megabytes);
        // Closing flushes what is still buffered and sets the stream's fail state if that goes
        // wrong. Tested before this, the stream could look good although a full disk cut the file
        // short.
        out.close();
        // Recorded whether or not the write succeeded, so that a partly written file is removed at
        // the end too.
        m_paths.emplace(megabytes, path);
        return out ? path.string() : std::string();
    }

private:
    std::map<int, std::filesystem::path> m_paths;
};

std::string pageFile(int megabytes)
{
    // One object serves the whole program. Its destructor deletes the files on a normal exit;
    // after an abort they stay in the temporary folder.
    static PageFiles files;
    return files.pathOf(megabytes);
}

// The objects of one program, as the application object holds them.
struct ScanState {
    // Must be declared before the references below, which bind to its parts. Work with a ScanState
    // in place: a copy would have its own page, but its references would still point into the
    // original.
    keywords::PageAnalysis page{base::OptionFlags{}};
    base::OptionFlags& flags = page.flags;
    html::DocumentCache& cache = page.cache;
    words::FilterDictionary filters;
    keywords::ScanOutputs& out = page.outputs;
    words::WordTable& words = page.words;
    keywords::KeywordTable& keywords = page.keywords;
    // Stays empty in these benchmarks, so the keywords come from the page itself.
    std::string additional;
    std::string fileName = "page.html";

    // Builds a new context for each call, while the results stay in the members of page, where the
    // callers read them after the scan.
    void scan()
    {
        keywords::ScanContext context{page, filters, additional, fileName, " 1 Match", {}};
        keywords::scanPage(context);
    }
};

void runScan(benchmark::State& state, bool wordSequence)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& page = pageOfMegabytes(megabytes);
    ScanState scan;
    // Chooses the matching mode for the whole run: 1 for word sequences, 0 for substrings.
    scan.flags.matchUniqueWords = wordSequence ? 1 : 0;
    scan.flags.reportWordCount = 1;
    // These ten filter words are the first ten of the vocabulary, so they do occur in the page.
    // The text is filled in before resort() is called, which has to work on the new list.
    scan.filters.boxText = "the\r\nof\r\nand\r\nto\r\nin\r\nis\r\nyou\r\nthat\r\nit\r\nfor\r\n";
    scan.filters.resort();
    scan.cache.setPage(page, html::SpareBytes::AfterEdit);
    for (auto _ : state) {
        scan.scan();
        benchmark::DoNotOptimize(scan.out.report.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
    // Read after the loop, so both counters show the tables as the last pass left them. They help
    // to tell a faster scan from one that found less.
    state.counters["words"] = static_cast<double>(scan.words.wordCount());
    state.counters["keywords"] = static_cast<double>(scan.keywords.keywordCount());
}

void BM_Scan_Substring(benchmark::State& state) { runScan(state, false); }

void BM_Scan_WordSequence(benchmark::State& state) { runScan(state, true); }

// The matching step alone, on the words of a finished scan.
void runMatching(benchmark::State& state, bool wordSequence)
{
    const int megabytes = static_cast<int>(state.range(0));
    const std::string& page = pageOfMegabytes(megabytes);
    // Flags and filters keep their defaults here, unlike in runScan, so the word table need not
    // equal the one measured there.
    ScanState scan;
    scan.cache.setPage(page, html::SpareBytes::AfterEdit);
    // One full scan before timing fills the keyword records and the word table that the matching
    // step reads.
    scan.scan();
    for (auto _ : state) {
        // The first scan and each pass leave counts in the records, so they go back to zero before
        // the next matching. With some 20 keywords this adds next to nothing to the time.
        for (keywords::KeywordRecord& record : scan.keywords.records)
            record.bodyMatches = 0;
        keywords::countPageMatches(scan.keywords, scan.cache.text(), scan.words, true, wordSequence);
        benchmark::DoNotOptimize(scan.keywords.records.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
}

void BM_Match_Substring(benchmark::State& state) { runMatching(state, false); }

void BM_Match_WordSequence(benchmark::State& state) { runMatching(state, true); }

void BM_ViewBodyWordText(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    ScanState scan;
    scan.cache.setPage(pageOfMegabytes(megabytes), html::SpareBytes::AfterEdit);
    scan.scan();
    for (auto _ : state)
        benchmark::DoNotOptimize(keywords::viewBodyWordText(scan.words).data());
    // The rate is based on the size of the page, not on the length of the word text produced, so
    // it can be set beside the rates of the scans.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pageOfMegabytes(megabytes).size()));
}

// The yardstick: `wc -w` over the same page, file read included.
void BM_WcWords(benchmark::State& state)
{
    const int megabytes = static_cast<int>(state.range(0));
    // The page is generated and written here, before the loop, so neither is part of the time.
    const std::string path = pageFile(megabytes);
    if (path.empty()) {
        state.SkipWithError("the page file could not be written");
        return;
    }
    // The quotes keep a path with spaces in one piece. The command needs a POSIX shell, and
    // starting that shell counts in each pass, which weighs most on the 1 MB page.
    const std::string command = "wc -w '" + path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            // SkipWithError marks the run as failed but does not leave a range-based loop, so the
            // break has to follow.
            state.SkipWithError("wc -w failed");
            break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pageOfMegabytes(megabytes).size()));
}

// Wall clock time is used throughout because wc runs in a child process, whose processor time
// would not be charged to this one. With the same clock everywhere the rates can be compared.
BENCHMARK(BM_Scan_Substring)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Scan_WordSequence)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Match_Substring)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Match_WordSequence)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ViewBodyWordText)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WcWords)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
