// The whole keyword scan of a 10 MB UTF-8 page in several languages, with the
// Unicode Words option off (the byte count) and on (decoding, Unicode word
// cutting, case folding and NFC). The aim: on at most 1.5 times off.

#include "base/OptionFlags.h"
#include "keywords/KeywordScan.h"
#include "keywords/PageAnalysis.h"
#include "words/FilterDictionary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace keyloom;

// Common words of French, German, Russian and English pages, as UTF-8.
const std::vector<std::string> kWords = {
    "cr\xC3\xA8me",
    "br\xC3\xBBl\xC3\xA9"
    "e",
    "caf\xC3\xA9",
    "tr\xC3\xA8s",
    "\xC3\xA9t\xC3\xA9",
    "fen\xC3\xAAtre",
    "M\xC3\xBCnchen",
    "\xC3\x9C"
    "bersicht",
    "Stra\xC3\x9F"
    "e",
    "sch\xC3\xB6n",
    "gr\xC3\xB6\xC3\x9F"
    "er",
    "F\xC3\xBC\xC3\x9F"
    "e",
    "\xD0\x9F\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3",
    "\xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3",
    "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
    "\xD1\x87\xD0\xB0\xD0\xB9",
    "\xD1\x85\xD0\xBB\xD0\xB5\xD0\xB1",
    "\xD0\xB4\xD0\xBE\xD0\xBC",
    "the",
    "and",
    "shoes",
    "running",
    "boots",
    "price",
    "quality",
    "delivery",
    "mp3",
    "2024",
    "maison",
    "jardin",
    "Haus",
    "Garten",
    "recette",
    "Kuchen",
};

std::string generatePage(std::size_t bytes, const std::vector<std::string>& words)
{
    std::mt19937 random(11);
    std::string page =
        "<html lang=\"fr\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
        "e &amp; caf\xC3\xA9</title>\r\n<meta name=\"keywords\" content=\"cr\xC3\xA8me, caf\xC3\xA9, "
        "M\xC3\xBCnchen, \xD0\xBF\xD0\xB8\xD1\x80\xD0\xBE\xD0\xB3, shoes\">\r\n</head>\r\n<body>\r\n";
    page.reserve(bytes + 4096);
    std::size_t inParagraph = 0;
    while (page.size() < bytes) {
        if (inParagraph == 0)
            page += "<p>";
        const std::string& word = words[random() % words.size()];
        const unsigned pick = random() % 100;
        if (pick < 3)
            page += "<b>" + word + "</b>";
        else if (pick < 5)
            page += "&ldquo;" + word + "&rdquo;";
        else if (pick < 6)
            page += word + " \xE2\x80\x94";
        else
            page += word;
        page += (++inParagraph % 12 == 0) ? ".\r\n" : " ";
        if (inParagraph == 100) {
            page += "</p>\r\n";
            inParagraph = 0;
        }
    }
    page += "</p>\r\n</body>\r\n</html>\r\n";
    return page;
}

// The ASCII words alone: both ways count the same words.
std::vector<std::string> asciiWords()
{
    std::vector<std::string> ascii;
    for (const std::string& word : kWords)
        if (std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            ascii.push_back(word);
    return ascii;
}

const std::string& tenMegabytePage(bool ascii)
{
    static const std::string mixed = generatePage(std::size_t{10} << 20, kWords);
    static const std::string english = generatePage(std::size_t{10} << 20, asciiWords());
    return ascii ? english : mixed;
}

void runScan(benchmark::State& state, bool unicodeWords, bool ascii = false)
{
    const std::string& page = tenMegabytePage(ascii);
    keywords::PageAnalysis analysis{base::OptionFlags{}};
    analysis.flags.unicodeWords = unicodeWords ? 1 : 0;
    analysis.flags.wordsIgnoreCase = 1;
    analysis.cache.setPage(page, html::SpareBytes::AfterEdit);
    words::FilterDictionary filters;
    filters.boxText = "the\r\nand\r\n";
    filters.resort();
    std::string additional;
    for (auto _ : state) {
        keywords::ScanContext context{analysis, filters, additional, "page.html", " 1 Match", {}};
        keywords::scanPage(context);
        benchmark::DoNotOptimize(analysis.outputs.report.text().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(page.size()));
    state.counters["words"] = static_cast<double>(analysis.words.wordCount());
    state.counters["distinct"] = static_cast<double>(analysis.words.distinctWordCount());
}

void BM_Scan10MbUtf8_UnicodeWordsOff(benchmark::State& state) { runScan(state, false); }
void BM_Scan10MbUtf8_UnicodeWordsOn(benchmark::State& state) { runScan(state, true); }

// Off drops every word with a non-ASCII letter, so on a page in several
// languages it counts about half the words on does; on an ASCII page both
// count the same words, which shows the cost of the Unicode path itself.
void BM_Scan10MbAscii_UnicodeWordsOff(benchmark::State& state) { runScan(state, false, true); }
void BM_Scan10MbAscii_UnicodeWordsOn(benchmark::State& state) { runScan(state, true, true); }

BENCHMARK(BM_Scan10MbUtf8_UnicodeWordsOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan10MbUtf8_UnicodeWordsOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan10MbAscii_UnicodeWordsOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scan10MbAscii_UnicodeWordsOn)->Unit(benchmark::kMillisecond);

} // namespace
