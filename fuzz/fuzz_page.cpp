// The whole road of a page: scan with fuzzer-chosen options and additional
// keywords in both matching modes, then a rebuild with fuzzer-chosen fields.
// Checks that the rebuilt page is the old page minus the removed tags, their
// trailing white space and zero bytes, plus one block.
#include "FuzzPlatform.h"

#include "RebuildInvariant.h"
#include "shell/Application.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;

    std::uint8_t byte()
    {
        const std::string b = take(1);
        return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
    }
    std::string take(std::size_t n)
    {
        n = std::min(n, size);
        std::string s(reinterpret_cast<const char*>(data), n);
        data += n;
        size -= n;
        return s;
    }
    std::string chunk() { return take(byte()); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input input{data, size};
    const std::uint8_t options = input.byte();
    const std::string additional = input.chunk();
    const std::string delimiters = (options & 0x80) ? input.chunk() : std::string();
    std::string fields[3] = {input.chunk(), input.chunk(), input.chunk()};
    const std::string page = input.take(input.size);

    FuzzPlatform platform;
    keyloom::shell::StringPageEditor editor;
    keyloom::shell::ProgramPaths paths;
    paths.programFolder = paths.dataFolder = "/nonexistent";
    keyloom::shell::Application app(platform, editor, paths);
    app.Init_Programs_Defaults();
    app.Users_METATAGS_TextBox_Change(additional);
    if (options & 0x80)
        app.HtmlDecodePref_WordDecodeStopCHR_TextBox_Change(delimiters);
    app.checkBoxClicked("WordMatch_ForceCase", options & 0x01);
    app.checkBoxClicked("WordMatch_IgnoreAlphaNumericWords", options & 0x02);
    app.checkBoxClicked("KeyWords_ForceSameCaseMatching", options & 0x04);
    app.checkBoxClicked("HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox", options & 0x08);
    app.checkBoxClicked("PageReport_Export_WordCount_CheckBox", true);
    app.checkBoxClicked("MetaTagEncodePref_SwapContentAndNameOrder_CheckBox", options & 0x10);
    app.checks().TagsOption_USE_META_TITLE = options & 0x20;

    editor.type(page);
    for (bool wordSequence : {false, true}) {
        app.checkBoxClicked("KeyWords_MatchScanType_CheckBOx", wordSequence);
        app.ReScanPage();
    }
    app.MetaTag_TextBox_Change(0, fields[0]);
    app.MetaTag_TextBox_Change(1 + options % 12, fields[1]);
    app.MetaTag_TextBox_Change(3, fields[2]);

    const std::optional<std::string> rebuilt = app.encodedPage(1);
    if (page.empty()) {
        if (rebuilt)
            std::abort();
        return 0;
    }
    if (!rebuilt)
        std::abort(); // every question is answered Yes
    if (!keyloom::testing::isKeptPlusOneBlock(*rebuilt, keyloom::testing::keptBytes(page, app.metaTags())))
        std::abort();
    return 0;
}
