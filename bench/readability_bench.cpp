// Readability of a generated 1 MB English page from its parse, next to the
// parse itself and to the walk that collects the page's text blocks. The word
// lists are read from the readability folder beside the executable.

#include "audit/PageTree.h"
#include "readability/PageText.h"
#include "readability/Readability.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace keyloom;

// Builds one page of random sentences and times three stages over it: the parse, the collecting of
// text blocks and the whole analysis. The last two parse once before their loops and reuse the
// tree, so their times leave the parse out and can be set beside it. The rates of all three are
// based on the size of the same HTML.
std::string generatePage(std::size_t bytes)
{
    std::vector<std::string> words = {"the", "of", "and", "was", "made", "however", "because", "table", "chairs"};
    std::mt19937 random(29);
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        for (int c = 0, length = 2 + static_cast<int>(random() % 9); c < length; ++c)
            word += static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    std::string page = "<!DOCTYPE html><html lang=\"en\"><head><title>Oak chairs</title></head><body>\n";
    while (page.size() < bytes) {
        const bool heading = random() % 8 == 0;
        page += heading ? "<h2>" : "<p>";
        // Each block gets 1 to 6 sentences of 3 to 27 words.
        for (int sentence = 0, sentences = 1 + static_cast<int>(random() % 6); sentence < sentences; ++sentence) {
            for (int w = 0, length = 3 + static_cast<int>(random() % 25); w < length; ++w) {
                // A copy, because the capital set below must not change the word list.
                std::string word = words[random() % words.size()];
                // The subtraction works because each word in the list starts with a lowercase
                // ASCII letter: 't' - 'a' + 'A' gives 'T'.
                if (w == 0)
                    word[0] = static_cast<char>(word[0] - 'a' + 'A');
                page += random() % 15 == 0 ? "<a href=\"/x\">" + word + "</a>" : word;
                page += w + 1 < length ? " " : ". ";
            }
        }
        page += heading ? "</h2>\n" : "</p>\n";
        // About one block in five is followed by a list, whose last item holds no letters at all.
        if (random() % 5 == 0)
            page += "<ul><li>One item</li><li>Another <b>item</b></li><li>{ }</li></ul>\n";
    }
    return page + "</body></html>\n";
}

const std::string& page()
{
    // Generated on first use and kept, so the page() calls inside the timed loops return a
    // reference and build nothing.
    static const std::string generated = generatePage(1 << 20);
    return generated;
}

readability::ReadabilitySettings settings()
{
    readability::ReadabilitySettings s;
    std::error_code error;
    // /proc/self/exe is the Linux link to the running program. With the error code given, a failed
    // read returns an empty path instead of throwing, and the folder becomes the relative
    // "readability".
    s.dataFolder = (std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / "readability").string();
    return s;
}

void BM_Parse(benchmark::State& state)
{
    for (auto _ : state) {
        audit::PageTree tree(page());
        benchmark::DoNotOptimize(tree.root());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_TextBlocks(benchmark::State& state)
{
    const audit::PageTree tree(page());
    for (auto _ : state)
        benchmark::DoNotOptimize(readability::readableBlocks(tree));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_TextBlocks)->Unit(benchmark::kMillisecond);

void BM_ReadabilityOfTheParse(benchmark::State& state)
{
    const audit::PageTree tree(page());
    // Made before the loop, so the link is not read again each round.
    const readability::ReadabilitySettings asked = settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(readability::analyseReadability(page(), tree, asked));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_ReadabilityOfTheParse)->Unit(benchmark::kMillisecond);

} // namespace
