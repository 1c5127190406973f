// The two open-addressing word tables side by side, on the two jobs the
// program gives them:
// - counting a page's words: millions of lookups in a stream with few distinct
//   words (WordPool's job: it owns the words and their upper-case form);
// - indexing strings another object already keeps (the filter dictionary and
//   its lookup tokens, the word dictionary): each string is added and found
//   once (WordHashIndex's job: it stores positions only, never a copy).
// Each table is also run on the other's job, to show what one table for both
// would cost.
#include "words/WordHashIndex.h"
#include "words/WordPool.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using keyloom::words::WordHashIndex;
using keyloom::words::WordPool;

std::vector<std::string> makeVocabulary(std::size_t count)
{
    std::mt19937_64 random(7);
    std::uniform_int_distribution<int> length(2, 12);
    std::uniform_int_distribution<int> letter(0, 25);
    std::vector<std::string> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::string word;
        for (int k = length(random); k > 0; --k)
            word += static_cast<char>('a' + letter(random));
        words.push_back(std::move(word));
    }
    return words;
}

// Two million words of a page, drawn from the vocabulary with a skewed frequency.
std::vector<std::string_view> makeWordStream(const std::vector<std::string>& vocabulary)
{
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<std::string_view> stream(2'000'000);
    for (std::string_view& word : stream)
        word = vocabulary[static_cast<std::size_t>(std::pow(unit(random), 4.0) *
                                                   static_cast<double>(vocabulary.size() - 1))];
    return stream;
}

void BM_CountWords_WordPool(benchmark::State& state)
{
    const std::vector<std::string> vocabulary = makeVocabulary(static_cast<std::size_t>(state.range(0)));
    const std::vector<std::string_view> stream = makeWordStream(vocabulary);
    for (auto _ : state) {
        WordPool pool;
        for (std::string_view word : stream)
            benchmark::DoNotOptimize(pool.intern(word));
        benchmark::DoNotOptimize(pool.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}

void BM_CountWords_WordHashIndex(benchmark::State& state)
{
    const std::vector<std::string> vocabulary = makeVocabulary(static_cast<std::size_t>(state.range(0)));
    const std::vector<std::string_view> stream = makeWordStream(vocabulary);
    for (auto _ : state) {
        WordHashIndex index;
        std::vector<std::string> words;
        for (std::string_view word : stream)
            if (index.findOrAdd(word, static_cast<std::int64_t>(words.size()), words) < 0)
                words.emplace_back(word);
        benchmark::DoNotOptimize(words.size());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}

// Every string added once, then found once; the strings stay with their owner.
void BM_IndexKeptStrings_WordHashIndex(benchmark::State& state)
{
    const std::vector<std::string> kept = makeVocabulary(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        WordHashIndex index;
        for (std::size_t i = 0; i < kept.size(); ++i)
            index.findOrAdd(kept[i], static_cast<std::int64_t>(i), kept);
        for (const std::string& word : kept)
            benchmark::DoNotOptimize(index.find(word, kept));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kept.size()));
    state.counters["copiedBytes"] = 0;
}

void BM_IndexKeptStrings_WordPool(benchmark::State& state)
{
    const std::vector<std::string> kept = makeVocabulary(static_cast<std::size_t>(state.range(0)));
    std::size_t bytes = 0;
    for (const std::string& word : kept)
        bytes += word.size();
    for (auto _ : state) {
        WordPool pool;
        for (const std::string& word : kept)
            pool.intern(word);
        for (const std::string& word : kept)
            benchmark::DoNotOptimize(pool.intern(word));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kept.size()));
    state.counters["copiedBytes"] = static_cast<double>(2 * bytes); // the words and their upper case
}

BENCHMARK(BM_CountWords_WordPool)->Arg(3000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountWords_WordHashIndex)->Arg(3000)->Arg(50000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexKeptStrings_WordHashIndex)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IndexKeptStrings_WordPool)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond);

} // namespace
