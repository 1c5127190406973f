// The whole road of a page: scan with fuzzer-chosen options and additional
// keywords in both matching modes, then a rebuild with fuzzer-chosen fields.
// Checks that the rebuilt page is the old page minus the removed tags, their
// trailing white space and zero bytes, plus one block; and that every keyword's
// count is what counting that keyword alone gives.
#include "FuzzPlatform.h"

#include "RebuildInvariant.h"
#include "base/ByteText.h"
#include "keywords/SubstringCounter.h"
#include "keywords/WordSequenceCounter.h"
#include "shell/Application.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// A cursor over the fuzzer's buffer, which it does not own: data and size describe the unread
// rest, and take() moves both together.
struct Input {
    const std::uint8_t* data;
    std::size_t size;

    // Gives 0 once the input is used up, so a short input still runs, with its remaining options
    // off and its remaining chunks empty.
    std::uint8_t byte()
    {
        const std::string b = take(1);
        return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
    }
    std::string take(std::size_t n)
    {
        // The clamp keeps a length byte that promises more than is left from reading past the
        // buffer.
        n = std::min(n, size);
        std::string s(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return s;
    }
    // A length byte, then up to 255 bytes: 3, o, a, k, x gives "oak" and leaves x unread.
    std::string chunk() { return take(byte()); }
};

// Every keyword's body count as the one-keyword-at-a-time counters give it.
bool countsAgreeWithSingleCounts(const keyloom::keywords::PageAnalysis& page, bool wordSequence)
{
    const bool caseInsensitive = page.flags.keywordsIgnoreCase;
    for (const keyloom::keywords::KeywordRecord& record : page.keywords.records) {
        std::int64_t expected = 0;
        if (!wordSequence) {
            expected = keyloom::keywords::SubstringCounter(record.text, caseInsensitive).count(page.cache.text());
        } else {
            // The counter gets a list of one keyword, so its only count is element 0. The keyword
            // is upper-cased exactly when the words compared with it are.
            const keyloom::keywords::WordSequenceCounter counter(
                {caseInsensitive ? keyloom::base::toUpperAscii(record.text) : record.text});
            expected = counter.count(page.words.wordCount(), [&](std::int64_t i) {
                return caseInsensitive ? page.words.upperWord(i) : page.words.word(i);
            })[0];
        }
        if (record.bodyMatches != expected)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order of these reads is the input format; changing it gives saved inputs another
    // meaning. The delimiter chunk exists only when bit 0x80 is set.
    Input input{data, size};
    const std::uint8_t options = input.byte();
    const std::string additional = input.chunk();
    const std::string delimiters = (options & 0x80) ? input.chunk() : std::string();
    // Braced initialisers are evaluated left to right, so the three chunks are taken in input
    // order.
    std::string fields[3] = {input.chunk(), input.chunk(), input.chunk()};
    const std::string page = input.take(input.size);

    FuzzPlatform platform;
    keyloom::shell::StringPageEditor editor;
    keyloom::shell::ProgramPaths paths;
    paths.programFolder = paths.dataFolder = "/nonexistent";
    keyloom::shell::Application app(platform, editor, paths);
    app.start();
    std::optional<std::string> rebuilt;
    app.run([&](keyloom::shell::Commands& c) {
        keyloom::shell::OptionCommands& o = c.options;
        using F = keyloom::base::OptionFlags;
        o.setUserKeywords(additional);
        if (options & 0x80)
            o.setWordDelimiters(delimiters);
        o.setFlag(&F::wordsIgnoreCase, options & 0x01);
        o.setFlag(&F::ignoreAlphanumericWords, options & 0x02);
        o.setFlag(&F::keywordsIgnoreCase, options & 0x04);
        o.setFlag(&F::includeDescriptionWithBody, options & 0x08);
        o.setFlag(&F::reportWordCount, true);
        o.setFlag(&F::swapContentAndNameOrder, options & 0x10);
        o.setCheck(&keyloom::shell::WindowChecks::includeMetaTitle, options & 0x20);

        editor.type(page);
        // Word sequence mode comes last, so the fields and the rebuild below work on the page as
        // that scan left it.
        for (bool wordSequence : {false, true}) {
            o.setFlag(&F::matchUniqueWords, wordSequence);
            c.pages.rescanPage();
            if (!countsAgreeWithSingleCounts(app.page(), wordSequence))
                std::abort();
        }
        c.metaFields.setFieldText(0, fields[0]);
        // The index runs from 1 to 12 and reuses the option bits: options 14 gives 1 + 2 = 3, the
        // field the next call sets again.
        c.metaFields.setFieldText(1 + options % 12, fields[1]);
        c.metaFields.setFieldText(3, fields[2]);
        rebuilt = c.pages.rebuiltPage();
    });
    // An empty page must give no rebuilt page at all, not an empty one.
    if (page.empty()) {
        if (rebuilt)
            std::abort();
        return 0;
    }
    if (!rebuilt)
        std::abort(); // every question is answered Yes
    if (!keyloom::testing::isKeptPlusOneBlock(*rebuilt, keyloom::testing::keptBytes(page, app.page().metaTags)))
        std::abort();
    return 0;
}
