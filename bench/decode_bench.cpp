// Decoding speed on generated pages: typical pages of 1, 10 and 100 MB, and
// the shapes that would go quadratic with a naive scan.
#include "html/Decoder.h"
#include "html/PageRebuild.h"

#include <benchmark/benchmark.h>

#include <map>
#include <random>
#include <string>

namespace {

using namespace keyloom;

constexpr std::int64_t kMegabyte = 1024 * 1024;

// A page that looks like a real one: a head with a title and META tags, then
// paragraphs with links, images, emphasis, entities, comments and scripts.
std::string typicalPage(std::int64_t size)
{
    // Holds 20 words, the range that pickWord draws from (0 to 19). Change both together, or the
    // index can run past the end of the array.
    static const char* const words[] = {"search", "engine", "ranking", "page",  "keyword", "meta", "tag",
                                        "the",    "a",      "of",      "and",   "web",     "site", "author",
                                        "text",   "body",   "image",   "title", "content", "link"};
    // A fixed seed repeats the same page in each run of one build. The standard does not fix how
    // the distributions map the generator's numbers, so another standard library may produce a
    // different page.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pickWord(0, 19);
    std::uniform_int_distribution<int> pickPiece(0, 99);

    std::string page = "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<title>Generated test page</title>\r\n"
                       "<meta name=\"description\" content=\"A page for measuring the decoder\">\r\n"
                       "<meta name=\"keywords\" content=\"search, engine, ranking, keyword\">\r\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">\r\n"
                       "<style>p { margin: 0 }</style>\r\n</head>\r\n<body>\r\n";
    page.reserve(static_cast<std::size_t>(size) + 4096);
    // The size is tested once per paragraph, so the page can overshoot by one paragraph and the
    // closing tags. That is less than the 4096 extra bytes reserved above.
    while (static_cast<std::int64_t>(page.size()) < size) {
        page += "<p class=\"text\">";
        for (int i = 0; i < 40; ++i) {
            // One draw picks the piece: 0 to 3 a link (4%), 4 and 5 an image (2%), 6 to 8 bold
            // (3%), 9 entities (1%), the rest a word (90%). A word whose draw is a multiple of 7,
            // from 14 to 98, ends in a comma and a line break; that is 13 of the 90 values.
            const int piece = pickPiece(random);
            if (piece < 4)
                page += "<a href=\"page.htm?x=1&amp;y=2\">link text</a> ";
            else if (piece < 6)
                page += "<img src=\"pic.png\" alt=\"a picture of a page\" width=\"10\"> ";
            else if (piece < 9)
                page += "<b>bold</b> ";
            else if (piece < 10)
                page += "&nbsp;&amp; ";
            else
                page += std::string(words[pickWord(random)]) + (piece % 7 == 0 ? ",\r\n" : " ");
        }
        page += "</p>\r\n";
        // After about one paragraph in twenty come a comment with tags inside it and a script with
        // a bare less-than sign, two places where such characters are not markup.
        if (pickPiece(random) < 5)
            page += "<!-- a comment with <b>markup</b> inside -->\r\n<script>var i = 1 < 2;</script>\r\n";
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

// Only whole pieces are added, so the result exceeds the size by less than one piece, which the
// reserve allows for. The piece must not be empty, or the loop would never end for a size above
// zero.
std::string repeated(const std::string& piece, std::int64_t size)
{
    std::string page;
    page.reserve(static_cast<std::size_t>(size) + piece.size());
    while (static_cast<std::int64_t>(page.size()) < size)
        page += piece;
    return page;
}

struct DecodeRig {
    html::DocumentCache cache;
    html::MetaTagTable table;
    html::TagList tags;
    words::CharTables chars;
    base::OptionFlags flags;
    // Has to stay the last member: members are built in the order of their declaration, and this
    // one is handed the five above.
    html::Decoder decoder{cache, table, tags, chars, flags};

    // The page is set when the decoder already exists; decodePage or rescanPage is what starts the
    // work on it.
    explicit DecodeRig(const std::string& page) { cache.setPage(page); }
};

// Pages are made once per shape and size and kept for the repetitions.
const std::string& pageFor(const std::string& shape, std::int64_t megabytes)
{
    static std::map<std::pair<std::string, std::int64_t>, std::string> pages;
    // The lookup adds an empty string on first use, and empty is the sign that the page still has
    // to be made. The shape must be one of the five names below; with another name the page stays
    // empty.
    auto& page = pages[{shape, megabytes}];
    if (page.empty()) {
        const std::int64_t size = megabytes * kMegabyte;
        if (shape == "typical")
            page = typicalPage(size);
        else if (shape == "no-tags")
            page = repeated("plain words without any markup at all\r\n", size);
        else if (shape == "tags-only")
            page = repeated("<b>", size);
        else if (shape == "meta-tags")
            page = repeated("<meta name=\"keywords\" content=\"one, two, three\">\r\n", size);
        else if (shape == "unclosed-anchors")
            page = repeated("<a href=x>y ", size);
    }
    return page;
}

void decodeShape(benchmark::State& state, const std::string& shape)
{
    const std::string& page = pageFor(shape, state.range(0));
    DecodeRig rig(page);
    for (auto _ : state) {
        // The table outlives the pass, so it is reset before each decode. The reset is inside the
        // timed part.
        rig.table.resetEntries();
        rig.decoder.decodePage();
        benchmark::DoNotOptimize(rig.decoder.strippedBody.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

void BM_DecodeTypical(benchmark::State& state) { decodeShape(state, "typical"); }
void BM_DecodeNoTags(benchmark::State& state) { decodeShape(state, "no-tags"); }
void BM_DecodeTagsOnly(benchmark::State& state) { decodeShape(state, "tags-only"); }
void BM_DecodeMetaTags(benchmark::State& state) { decodeShape(state, "meta-tags"); }
void BM_DecodeUnclosedAnchors(benchmark::State& state) { decodeShape(state, "unclosed-anchors"); }

// Measures the rescan and the rebuild together. The rebuild works from the cache and the table, so
// clearing the positions and scanning again come first in each pass.
void BM_RescanAndRebuildTypical(benchmark::State& state)
{
    const std::string& page = pageFor("typical", state.range(0));
    DecodeRig rig(page);
    // The new texts are the same in each pass and are set before timing. The rebuilt page goes
    // into a new string, so the page in the cache remains the input of the next pass.
    html::RebuildFields fields;
    fields.text[0] = "New title";
    fields.text[1] = "New description";
    for (auto _ : state) {
        rig.table.clearPositions();
        rig.decoder.rescanPage();
        std::string out = html::rebuildPage(rig.cache, rig.table, fields);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(page.size()));
}

BENCHMARK(BM_DecodeTypical)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeNoTags)->Arg(100)->Unit(benchmark::kMillisecond);
// 3 MB of "<b>" is one million tags.
BENCHMARK(BM_DecodeTagsOnly)->Arg(3)->Unit(benchmark::kMillisecond);
// 3 MB of this META tag is about 60,000 tags.
BENCHMARK(BM_DecodeMetaTags)->Arg(3)->Unit(benchmark::kMillisecond);
// The piece is 12 bytes long, so 10 MB hold about 874,000 anchors, none of them closed.
BENCHMARK(BM_DecodeUnclosedAnchors)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RescanAndRebuildTypical)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
