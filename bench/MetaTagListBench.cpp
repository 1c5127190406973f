// Reading META tag lists and preferences files of growing size: the time per
// byte must stay flat (both readers are linear).
#include "metatags/MetaTagListFile.h"
#include "shell/Preferences.h"

#include <benchmark/benchmark.h>

namespace {

// Times two text readers on input built in memory before the clock starts. Each bench takes its
// line or entry count from state.range(0) and reports bytes per second, so the rates of the
// different sizes can be compared directly.
std::string tagList(std::int64_t lines)
{
    std::string file;
    for (std::int64_t i = 0; i < lines; ++i)
        file += "description:value&coma& number " + std::to_string(i) + "\r\n";
    return file;
}

void BM_ReadFieldList(benchmark::State& state)
{
    const std::string file = tagList(state.range(0));
    for (auto _ : state) {
        const auto fields = keyloom::metatags::readFieldList(file);
        // back() needs at least one field; the smallest registered size is 1000 lines.
        benchmark::DoNotOptimize(fields.back().text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_ReadFieldList)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_LoadPrefsFileText(benchmark::State& state)
{
    std::string file;
    // Each count adds two lines, so Arg(1000) gives 2000 lines.
    for (std::int64_t i = 0; i < state.range(0); ++i)
        file += "FileLoaded:/pages/p" + std::to_string(i) + ".html\r\nKeywords_Sorted: 0\r\n";
    for (auto _ : state) {
        // Built anew each round, so no round starts with the entries of the one before.
        keyloom::base::OptionFlags flags;
        keyloom::shell::QuickLoadList quickLoad;
        keyloom::shell::readPreferencesText(file, flags, quickLoad);
        benchmark::DoNotOptimize(flags.sortKeywords);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_LoadPrefsFileText)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
