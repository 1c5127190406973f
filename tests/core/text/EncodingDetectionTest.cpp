/*
 * Tests how detectEncoding picks the encoding of a page and how Encoding::byName reads labels. The
 * order is a byte order mark, a meta charset, an XML declaration, then bytes that are valid UTF-8
 * and not plain ASCII, and at last windows-1252. A meta charset with an unknown name ends the
 * search: the result is windows-1252 with a warning, even if the bytes are valid UTF-8 or an XML
 * declaration names a known set.
 */
#include "text/Detection.h"

#include <gtest/gtest.h>

#include <string>

using namespace keyloom::text;

namespace {

// One page with the expected encoding name, the evidence that decided it, and whether a warning
// must come with it.
struct DetectionCase {
    const char* what;
    std::string bytes;
    std::string encoding;
    EncodingSource source;
    bool warns;
};

// Puts the following text at byte length + 19, as the opening takes 16 bytes and the comment end
// 3. With 1020 the meta tag starts at 1039, past the 1024 bytes that are searched; with 900 it
// starts at 919 and ends well inside them.
std::string padded(std::size_t length) { return "<html><head><!--" + std::string(length, 'x') + "-->"; }

} // namespace

TEST(EncodingDetection, FollowsTheBrowsersOrder)
{
    // A declaration of UTF-16 that can be read as ASCII can't be true, so it counts as UTF-8. The
    // UTF-16 texts pass their length because of their zero bytes. A mark that contradicts the meta
    // tag still wins, but with a warning.
    const DetectionCase cases[] = {
        {"UTF-8 mark", "\xEF\xBB\xBF<p>caf\xC3\xA9", "UTF-8", EncodingSource::ByteOrderMark, false},
        {"UTF-16LE mark", std::string("\xFF\xFE<\0p\0", 6), "UTF-16LE", EncodingSource::ByteOrderMark, false},
        {"UTF-16BE mark", std::string("\xFE\xFF\0<\0p", 6), "UTF-16BE", EncodingSource::ByteOrderMark, false},
        {"mark wins over meta", "\xEF\xBB\xBF<meta charset=\"iso-8859-5\">", "UTF-8", EncodingSource::ByteOrderMark,
         true},
        {"meta charset", "<head><meta charset=\"ISO-8859-5\"><p>\xD0", "ISO-8859-5", EncodingSource::MetaCharset,
         false},
        {"unquoted meta charset", "<META CHARSET=utf-8>", "UTF-8", EncodingSource::MetaCharset, false},
        {"http-equiv", "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=koi8-r\">", "KOI8-R",
         EncodingSource::MetaCharset, false},
        {"content without http-equiv is no declaration", "<meta content=\"text/html; charset=koi8-r\">", "windows-1252",
         EncodingSource::Fallback, false},
        {"meta in a comment is no declaration", "<!-- <meta charset=koi8-r> --><p>\xE9", "windows-1252",
         EncodingSource::Fallback, false},
        {"latin1 is windows-1252", "<meta charset=iso-8859-1>", "windows-1252", EncodingSource::MetaCharset, false},
        {"declared UTF-16 on ASCII bytes is UTF-8", "<meta charset=utf-16>", "UTF-8", EncodingSource::MetaCharset,
         false},
        {"XML declaration", "<?xml version=\"1.0\" encoding=\"ISO-8859-2\"?><html>", "ISO-8859-2",
         EncodingSource::XmlDeclaration, false},
        {"valid UTF-8 bytes", "<p>M\xC3\xBCnchen", "UTF-8", EncodingSource::Utf8Bytes, false},
        {"plain ASCII", "<p>Munich", "windows-1252", EncodingSource::Fallback, false},
        {"invalid UTF-8", "<p>M\xFCnchen", "windows-1252", EncodingSource::Fallback, false},
        {"overlong form is not UTF-8", "<p>\xC0\xAF", "windows-1252", EncodingSource::Fallback, false},
        {"truncated sequence at the end", "<p>caf\xC3", "windows-1252", EncodingSource::Fallback, false},
        {"unknown charset warns", "<meta charset=\"utf-9\"><p>\xE9", "windows-1252", EncodingSource::Fallback, true},
        {"unknown charset on UTF-8 bytes is still windows-1252", "<meta charset=\"latin-9000\"><p>\xC3\xA9",
         "windows-1252", EncodingSource::Fallback, true},
        {"misspelt charset is not guessed",
         "<meta http-equiv=content-type content=\"text/html; charset=utf_8x\"><p>\xC3\xA9", "windows-1252",
         EncodingSource::Fallback, true},
        {"unknown meta charset wins over an XML declaration",
         "<?xml version=\"1.0\" encoding=\"koi8-r\"?><meta charset=\"utf-9\">", "windows-1252",
         EncodingSource::Fallback, true},
        {"UTF-7 is refused", "<meta charset=utf-7><p>x", "windows-1252", EncodingSource::Fallback, true},
        {"charset past 1024 bytes is ignored", padded(1020) + "<meta charset=koi8-r><p>\xE9", "windows-1252",
         EncodingSource::Fallback, false},
        {"charset inside 1024 bytes", padded(900) + "<meta charset=koi8-r>", "KOI8-R", EncodingSource::MetaCharset,
         false},
    };
    for (const auto& c : cases) {
        const Detection detection = detectEncoding(c.bytes);
        EXPECT_EQ(detection.encoding.name(), c.encoding) << c.what;
        // The source is checked as well as the name, because windows-1252 can come from a
        // declaration or from the fallback.
        EXPECT_EQ(detection.source, c.source) << c.what;
        // Compares just whether there is a warning, not its wording, which is printed if the check
        // fails.
        EXPECT_EQ(!detection.warning.empty(), c.warns) << c.what << ": " << detection.warning;
    }
}

TEST(EncodingDetection, ReportsTheMarkLength)
{
    // The length tells how many bytes stand before the text: 3 for UTF-8, 2 for UTF-16 and 0
    // without a mark.
    EXPECT_EQ(detectEncoding("\xEF\xBB\xBFx").byteOrderMarkLength, 3u);
    EXPECT_EQ(detectEncoding("\xFF\xFEx\0").byteOrderMarkLength, 2u);
    EXPECT_EQ(detectEncoding("x").byteOrderMarkLength, 0u);
}

TEST(EncodingDetection, UnicodeMarkAgreeingWithItsDeclarationGivesNoWarning)
{
    // The digits of "16" are written as \x31 and \x36 because a plain digit right after \0 would
    // be read as part of that octal escape.
    const std::string page("\xFF\xFE<\0m\0e\0t\0a\0 \0c\0h\0a\0r\0s\0e\0t\0=\0u\0t\0f\0-\0\x31\0\x36\0>\0", 42);
    const Detection detection = detectEncoding(page);
    EXPECT_EQ(detection.encoding, Encoding::utf16Le());
    EXPECT_TRUE(detection.warning.empty()) << detection.warning;
}

TEST(EncodingNames, AreReadAsBrowsersReadThem)
{
    // Spaces around a label and the case of its letters do not matter.
    EXPECT_EQ(Encoding::byName(" UTF-8 ")->kind(), Encoding::Kind::Utf8);
    // Browsers treat us-ascii as a label of windows-1252, just like iso-8859-1 in the table above.
    EXPECT_EQ(Encoding::byName("us-ascii")->kind(), Encoding::Kind::Windows1252);
    EXPECT_EQ(Encoding::byName("Shift_JIS")->kind(), Encoding::Kind::Other);
    // name() gives the standard spelling, not the one that was asked for.
    EXPECT_EQ(Encoding::byName("iso-8859-5")->name(), "ISO-8859-5");
    // An empty, unknown or unsupported label gives an empty result, so it must be tested before it
    // is dereferenced.
    EXPECT_FALSE(Encoding::byName(""));
    EXPECT_FALSE(Encoding::byName("no-such-set"));
    EXPECT_FALSE(Encoding::byName("utf-32"));
}
