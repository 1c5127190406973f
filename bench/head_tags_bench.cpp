// Reading and writing the head tags on large pages. The walk for tags stops at
// the body's opening tag, so reading costs the head's length; writing one tag
// copies the page once (the rebuild copies it anyway). noBody walks a whole
// page: no body tag, no charset declaration.
#include "headtags/HeadTagReader.h"
#include "headtags/HeadTagWriter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace keyloom::headtags;

// A head with the usual tags, then a body of `bodyBytes` with a tag every line.
std::string page(std::size_t bodyBytes)
{
    std::string text = "<html lang=\"en\">\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Oak</title>\r\n"
                       "<link rel=\"canonical\" href=\"https://oak.example/\">\r\n"
                       "<meta property=\"og:title\" content=\"Oak tables\">\r\n"
                       "<meta name=\"twitter:card\" content=\"summary\">\r\n</head>\r\n<body>\r\n";
    const std::string line = "<p class=\"x\">Handmade <a href=\"/oak\">oak</a> tables, chairs and shelves.</p>\r\n";
    while (text.size() < bodyBytes)
        text += line;
    return text + "</body>\r\n</html>\r\n";
}

void readTags(benchmark::State& state)
{
    const std::string text = page(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeadTags(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void readTagsNoBody(benchmark::State& state)
{
    std::string text;
    const std::string line = "<p class=\"x\">Handmade <a href=\"/oak\">oak</a> tables, chairs and shelves.</p>\r\n";
    while (text.size() < static_cast<std::size_t>(state.range(0)))
        text += line;
    for (auto _ : state)
        benchmark::DoNotOptimize(readHeadTags(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void writeOneTag(benchmark::State& state)
{
    const std::string text = page(static_cast<std::size_t>(state.range(0)));
    HeadEdits edits;
    edits[static_cast<std::size_t>(headFieldIndex("og:title"))] = "Oak tables & chairs";
    for (auto _ : state)
        benchmark::DoNotOptimize(applyHeadEdits(text, 100, edits));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

} // namespace

BENCHMARK(readTags)->Arg(100'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(readTagsNoBody)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(writeOneTag)->Arg(100'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
