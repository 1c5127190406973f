// Generated hostile pages through the whole scan and rebuild: each must finish,
// and the rebuilt page must be the old page minus the removed tags, their
// trailing white space and zero bytes, plus one block.
#include "AppFixture.h"
#include "RebuildInvariant.h"

#include <gtest/gtest.h>

using keyloom::testing::AppFixture;
using namespace std::string_literals;

namespace {

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. The page is a function and not a string, so that its megabytes are built only when
// its own test runs.
struct HostilePage {
    const char* name;
    std::string (*make)();
};

std::string repeat(const std::string& piece, std::size_t times)
{
    std::string out;
    // Reserving the full length avoids repeated copying while a page of up to 100 MB grows.
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The 27 in the first entry is the length of its piece, so 3,883,614 copies come to 22 bytes less
// than 100 MiB.
const HostilePage kPages[] = {
    {"HundredMegabytesWithoutTags", [] { return repeat("lorem ipsum dolor sit amet ", 100 * 1024 * 1024 / 27); }},
    {"MillionTags", [] { return "<html><head></head><body>" + repeat("<b>x</b> ", 1000000) + "</body></html>"; }},
    {"MillionMetaTags",
     [] {
         return "<html><head>" + repeat("<meta name=\"keywords\" content=\"a, b\">\r\n", 1000000) + "</head></html>";
     }},
    {"UnbalancedQuoteAtTheEnd",
     [] { return "<html><head><title>t</title></head><body>" + repeat("word ", 1000) + "<a href=\"x"; }},
    {"NulBytesEverywhere",
     [] {
         // The s suffix keeps the length of the literal; as a plain C string it would end at its
         // first zero byte.
         std::string page = "<html><head><title>a\0b</title><meta name=\"description\" content=\"x\0y\"></head><body>"s;
         page += repeat("w\0rd "s, 100000) + "</body></html>";
         return page;
     }},
    {"TenMegabyteTitle",
     [] { return "<html><head><title>" + repeat("t", 10 * 1024 * 1024) + "</title></head></html>"; }},
    {"EveryByteValue",
     [] {
         // 64 rounds of 256 values make 16,384 bytes, with zero bytes, control characters and
         // bytes that are not valid UTF-8 among them.
         std::string page;
         for (int round = 0; round < 64; ++round)
             for (int i = 0; i < 256; ++i)
                 page += static_cast<char>(i);
         return page;
     }},
    {"ManyAnchorsWithoutClosingTag",
     [] { return "<html><head></head><body>" + repeat("<a href=\"x\">y ", 300000) + "</body></html>"; }},
};

class HostilePages : public ::testing::TestWithParam<HostilePage> {};

} // namespace

TEST_P(HostilePages, ScanAndRebuildFinishAndKeepThePage)
{
    AppFixture f;
    const std::string page = GetParam().make();
    f.run([&](auto& c) { c.options.setUserKeywords("lorem, x, a"); });
    f.editor.type(page);
    f.run([&](auto& c) { c.pages.rescanPage(); });
    // The second scan runs with the flag turned off, so the page goes through the scan under two
    // settings.
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::matchUniqueWords, false); });
    f.run([&](auto& c) { c.pages.rescanPage(); });
    EXPECT_NE(f.app->outputs().report.text().find("Process Done"), std::string::npos);

    // Set before the rebuild, so that a question asked on the way gets an answer.
    f.platform.answerEveryMessage = keyloom::base::Answer::Yes;
    f.run([](auto& c) { c.options.setCheck(&keyloom::shell::WindowChecks::includeMetaTitle, true); });
    // The new text holds double quotes itself, the character that also delimits attribute values.
    f.run([&](auto& c) { c.metaFields.setFieldText(1, "a new \"description\""); });
    std::optional<std::string> rebuilt;
    f.run([&](auto& c) { rebuilt = c.pages.rebuiltPage(); });
    // Fatal, because the next check dereferences the value.
    ASSERT_TRUE(rebuilt.has_value());
    // The expected bytes come from the page as typed and the tags the scan recorded, not from the
    // rebuilt text.
    EXPECT_TRUE(
        keyloom::testing::isKeptPlusOneBlock(*rebuilt, keyloom::testing::keptBytes(page, f.app->page().metaTags)));
}

// Names each case after its page, as in
// Generated/HostilePages.ScanAndRebuildFinishAndKeepThePage/MillionTags; without this the cases
// would be numbered.
INSTANTIATE_TEST_SUITE_P(Generated, HostilePages, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<HostilePage>& info) {
                             return std::string(info.param.name);
                         });
