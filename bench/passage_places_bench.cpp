// Readability of a generated 1 MB English page with and without its passages
// kept (the window keeps them), and finding the passages' places in the
// page's body text (View Body's highlighting, on the window's thread).
// Run from build/bin, where the build puts the word lists.

#include "readability/PassagePlaces.h"
#include "readability/Readability.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace keyloom;

const std::vector<std::string> kSentences = {
    "We build tables from oak that grows slowly in the hills and we dry every board for two years before it is cut",
    "The top was made by hand",
    "Ask us about a table for your own room",
    "Each chair is pegged and not screwed so it lasts",
};

// The page and its body text as View Body shows it (sentences joined by spaces).
struct GeneratedPage {
    std::string html;
    std::u16string body;
};

GeneratedPage generatePage(std::size_t bytes)
{
    std::mt19937 random(7);
    GeneratedPage page;
    page.html = "<!DOCTYPE html>\n<html lang=\"en\"><head><title>Oak</title></head><body>\n";
    std::string body;
    while (page.html.size() < bytes) {
        page.html += "<p>";
        for (int i = 0; i < 6; ++i) {
            const std::string& sentence = kSentences[random() % kSentences.size()];
            page.html += sentence + ". ";
            body += sentence + ". ";
        }
        page.html += "</p>\n";
    }
    page.html += "</body></html>\n";
    page.body.assign(body.begin(), body.end());
    return page;
}

readability::ReadabilitySettings settings(bool keep)
{
    readability::ReadabilitySettings s;
    s.dataFolder = "readability"; // beside the executables in the build folder: run from build/bin
    s.keepPassages = keep;
    return s;
}

const GeneratedPage& page()
{
    static const GeneratedPage generated = generatePage(1 << 20);
    return generated;
}

void readabilityOfThePage(benchmark::State& state)
{
    const auto s = settings(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(readability::analyseReadability(page().html, s));
}
BENCHMARK(readabilityOfThePage)->Arg(0)->Arg(1)->ArgName("keepPassages")->Unit(benchmark::kMillisecond);

void placesInTheBodyText(benchmark::State& state)
{
    const readability::Readability r = readability::analyseReadability(page().html, settings(true));
    std::size_t found = 0;
    for (auto _ : state) {
        const readability::PassagePlaces places(r, page().body);
        found = places.wordsFound();
        benchmark::DoNotOptimize(found);
    }
    state.counters["words"] = static_cast<double>(r.passages.words.size());
    state.counters["found"] = static_cast<double>(found);
}
BENCHMARK(placesInTheBodyText)->Unit(benchmark::kMillisecond);

} // namespace
