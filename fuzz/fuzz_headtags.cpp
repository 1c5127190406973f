// The head tag reader and writer on any bytes: no edit keeps every byte, and a
// value written into a page (ASCII, with quotes, ampersands, angle brackets and
// a line break) reads back as written.
#include "headtags/HeadTagNames.h"
#include "headtags/HeadTagReader.h"
#include "headtags/HeadTagWriter.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace keyloom::headtags;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t field = data[0] % kHeadFieldCount;
    const std::string page(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (applyHeadEdits(page, 0, HeadEdits{}) != page)
        std::abort();
    const HeadTagScan before = readHeadTags(page);

    const std::string value = "a \"b\" & <c>\nd";
    HeadEdits edits;
    edits[field] = value;
    const std::string written = applyHeadEdits(page, 0, edits);
    HeadEdits cleared;
    cleared[field] = "";
    (void)applyHeadEdits(page, 0, cleared);

    // the charset field changes how the page itself is read; the language needs an html tag
    const TagKind kind = headFieldInfo()[field].kind;
    if (kind == TagKind::Charset || (kind == TagKind::HtmlLang && before.found[field].empty()) || written == page)
        return 0;
    if (readHeadTags(written).values()[field] != value)
        std::abort();
    return 0;
}
