#include "ByteCodec.h"

#include <gtest/gtest.h>

namespace keyloom::gui {
namespace {

TEST(ByteCodec, EveryByteSurvivesTheRoundTrip)
{
    ByteCodec codec; // follows no page: Windows-1252
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const QString text = codec.toText(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(codec.toBytes(text), all);
}

TEST(ByteCodec, MapsTheWindowsCodePage)
{
    ByteCodec codec; // follows no page: Windows-1252
    struct Case {
        unsigned char byte;
        char16_t character;
    };
    const Case cases[] = {
        {'A', u'A'},    {0x80, 0x20AC}, {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090},
        {0x9D, 0x009D}, {0x92, 0x2019}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(codec.toText(byte), QString(QChar(c.character))) << int(c.byte);
        EXPECT_EQ(codec.toBytes(QString(QChar(c.character))), byte) << int(c.byte);
    }
}

TEST(ByteCodec, CharactersWithoutAByteBecomeReferences)
{
    ByteCodec codec; // follows no page: Windows-1252
    // U+0100, a Greek letter and one character outside the basic plane (two units).
    const QString text = QString::fromUtf8("a\xC4\x80"
                                           "b\xCE\xA9"
                                           "c\xF0\x9F\x98\x80"
                                           "d");
    EXPECT_EQ(codec.toBytes(text), "a&#256;b&#937;c&#128512;d");
    EXPECT_TRUE(codec.takeUnencodable());
    EXPECT_FALSE(codec.takeUnencodable());
}

TEST(ByteCodec, WritesEditorLineBreaksInTheGivenStyle)
{
    ByteCodec codec; // follows no page: Windows-1252
    const QString text = QStringLiteral("a\nb") + QChar(0x2029) + QStringLiteral("c") + QChar(0x2028) + "d";
    EXPECT_EQ(codec.toBytes(text, "\r\n"), "a\r\nb\r\nc\r\nd");
    EXPECT_EQ(codec.toBytes(text, "\r"), "a\rb\rc\rd");
    EXPECT_EQ(codec.toBytes(text), "a\nb&#8233;c&#8232;d");
}

// Each window's codec is its own: what one met tells nothing about another.
TEST(ByteCodec, EachCodecNotesOnlyItsOwnUnencodableCharacters)
{
    ByteCodec first;
    ByteCodec second;
    EXPECT_EQ(first.toBytes(QString::fromUtf8("\xD0\x96")), "&#1046;");
    EXPECT_EQ(second.toBytes(QStringLiteral("plain")), "plain");
    EXPECT_FALSE(second.takeUnencodable());
    EXPECT_TRUE(first.takeUnencodable());
    EXPECT_EQ(ByteCodec::programText("Page Title"), QStringLiteral("Page Title"));
}

TEST(ByteCodec, FileNamesKeepTheFileSystemsBytes)
{
    const std::string name = "/tmp/caf\xC3\xA9.html";
    EXPECT_EQ(ByteCodec::fileNameToText(name), QString::fromUtf8(name.c_str()));
    EXPECT_EQ(ByteCodec::fileNameToBytes(ByteCodec::fileNameToText(name)), name);
}

} // namespace
} // namespace keyloom::gui
