// Word counting of generated body texts (1, 10 and 100 MB; a few thousand or
// 50,000 distinct words), reported as bytes per second, and the filter
// dictionary resort of 30,000 words.
#include "words/CharTables.h"
#include "words/FilterDictionary.h"
#include "words/FilterLookup.h"
#include "words/WordTable.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace keyloom;

std::vector<std::string> makeVocabulary(std::size_t count, std::mt19937_64& random)
{
    std::uniform_int_distribution<int> length(2, 10);
    std::uniform_int_distribution<int> letter(0, 25);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        std::string word;
        const int n = length(random);
        for (int k = 0; k < n; ++k)
            word += static_cast<char>('a' + letter(random));
        if (i % 5 == 0)
            word[0] = static_cast<char>(word[0] - 'a' + 'A');
        words.push_back(std::move(word));
    }
    return words;
}

// Body text as the decoder leaves it: words from a vocabulary of the given size
// with a skewed frequency, separated mostly by spaces, with punctuation and numbers.
const std::string& bodyOfMegabytes(int megabytes, std::size_t vocabularySize)
{
    static std::map<std::pair<int, std::size_t>, std::string> bodies;
    std::string& body = bodies[{megabytes, vocabularySize}];
    if (!body.empty())
        return body;
    std::mt19937_64 random(42);
    const std::vector<std::string> vocabulary = makeVocabulary(vocabularySize, random);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::size_t size = static_cast<std::size_t>(megabytes) * 1024 * 1024;
    body.reserve(size + 16);
    while (body.size() < size) {
        const double r = unit(random);
        body += vocabulary[static_cast<std::size_t>(std::pow(r, 4.0) * static_cast<double>(vocabulary.size() - 1))];
        const double s = unit(random);
        body += s < 0.85 ? " " : s < 0.93 ? ", " : s < 0.98 ? ". " : " 2010 ";
    }
    body.resize(size);
    return body;
}

void BM_WordCount(benchmark::State& state)
{
    const std::string& body =
        bodyOfMegabytes(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(2)));
    std::mt19937_64 random(7);
    const words::FilterLookup filters(makeVocabulary(300, random));
    const words::CharTables chars;
    words::WordTable table;
    for (auto _ : state) {
        table.resetList();
        table.countWords(body, chars, filters, state.range(1) != 0, true);
        benchmark::DoNotOptimize(table.distinctWordCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(body.size()));
    state.counters["words"] = static_cast<double>(table.wordCount());
    state.counters["unique"] = static_cast<double>(table.distinctWordCount());
}
// Arguments: megabytes, case flag, vocabulary size. A page of one topic uses a
// few thousand distinct words; 50,000 is a large dictionary's worth.
BENCHMARK(BM_WordCount)
    ->Args({1, 0, 50000})
    ->Args({10, 0, 50000})
    ->Args({100, 0, 50000})
    ->Args({10, 1, 50000})
    ->Args({1, 0, 3000})
    ->Args({10, 0, 3000})
    ->Args({100, 0, 3000})
    ->Unit(benchmark::kMillisecond);

void BM_FilterResort30000(benchmark::State& state)
{
    std::mt19937_64 random(3);
    std::string box;
    for (const std::string& word : makeVocabulary(30000, random))
        box += word + "\r\n";
    words::FilterDictionary filters;
    for (auto _ : state) {
        filters.boxText = box;
        filters.resort();
        benchmark::DoNotOptimize(filters.filterWords.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(box.size()));
}
BENCHMARK(BM_FilterResort30000)->Unit(benchmark::kMillisecond);

} // namespace
