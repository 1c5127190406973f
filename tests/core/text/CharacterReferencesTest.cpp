/*
 * One table of inputs and expected UTF-8 runs through decodeCharacterReferences, covering both the
 * references that decode and the text that has to stay as written.
 */
#include "text/CharacterReferences.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom::text {
namespace {

TEST(CharacterReferences, DecodesEveryNamedAndNumericForm)
{
    // Some expected strings are split in two because a hex escape takes in every hex digit after
    // it: "\x9C" directly before "caf" would swallow the c, a and f. Numbers 128 to 159 are read
    // as windows-1252 bytes, so 150 gives an en dash, U+2013, while 129 has no character there and
    // stays U+0081. In "&copy=2" the name is left alone, which keeps query strings in links
    // intact.
    const struct {
        const char* what;
        std::string text;
        std::string decoded;
    } cases[] = {
        {"common names", "&ldquo;caf&eacute;&rdquo; &amp; tea",
         "\xE2\x80\x9C"
         "caf\xC3\xA9\xE2\x80\x9D & tea"},
        {"rare names", "&Ccedil;&zcaron; &hearts; &frac34; &Ascr;",
         "\xC3\x87\xC5\xBE \xE2\x99\xA5 \xC2\xBE \xF0\x9D\x92\x9C"},
        {"the longest name", "&CounterClockwiseContourIntegral;", "\xE2\x88\xB3"},
        {"a name of two characters", "&acE;", "\xE2\x88\xBE\xCC\xB3"},
        {"names are case-sensitive", "&AMP; &Amp; &eAcute;", "& &Amp; &eAcute;"},
        {"numeric, decimal and hex", "&#233;&#xE9;&#XE9;&#x1F600;", "\xC3\xA9\xC3\xA9\xC3\xA9\xF0\x9F\x98\x80"},
        {"numbers out of range, surrogates, NUL", "&#x110000;&#xD800;&#0;&#99999999999;",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"old names without a semicolon", "&copy 2026, &lt;b&gt", "\xC2\xA9 2026, <b>"},
        {"no old name before a letter, digit or '='", "?a=1&copy=2&notit;&amp3", "?a=1&copy=2&notit;&amp3"},
        {"unknown, empty and bare", "&nosuch; &; & &# &#x; &#12a;", "&nosuch; &; & &# &#x; &#12a;"},
        {"ampersand at the end", "fish &", "fish &"},
        {"numbers of windows-1252 bytes", "&#150;&#128;&#x92;&#129;&#160;",
         "\xE2\x80\x93\xE2\x82\xAC\xE2\x80\x99\xC2\x81\xC2\xA0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeCharacterReferences(c.text), c.decoded) << c.what;
}

} // namespace
} // namespace keyloom::text
