// The image header reader: each format's size, and nothing from a broken header.

#include "audit/ImageSize.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

namespace keyloom::audit {
namespace {

// Takes int because values such as 0xFF would be a narrowing error in a list of signed char. Zero
// bytes are kept, as they are appended one character at a time.
std::string bytes(std::initializer_list<int> values)
{
    std::string text;
    for (int v : values)
        text += static_cast<char>(v);
    return text;
}

std::string png(std::uint32_t w, std::uint32_t h)
{
    // The type IHDR stands at byte 12, then width and height as four bytes each, highest first:
    // 800 is 0, 0, 3, 0x20. The checksum is left zero, so these headers serve only a reader that
    // does not verify it.
    return "\x89PNG\r\n\x1A\n" + bytes({0, 0, 0, 13}) + "IHDR" +
           bytes({int(w >> 24), int(w >> 16 & 255), int(w >> 8 & 255), int(w & 255), int(h >> 24), int(h >> 16 & 255),
                  int(h >> 8 & 255), int(h & 255), 8, 2, 0, 0, 0}) +
           bytes({0, 0, 0, 0});
}

// SOI, an APP0 segment, then a baseline or progressive frame header.
std::string jpeg(int frameMarker, int w, int h)
{
    // The doubled 0xFF is a fill byte, which JPEG allows before a marker. The frame header holds
    // the height before the width.
    return bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 6}) + "JFIF" +
           bytes({0xFF, 0xFF, frameMarker, 0, 11, 8, h >> 8, h & 255, w >> 8, w & 255, 1, 1, 0x11, 0});
}

std::string riff(std::string_view chunk, const std::string& payload)
{
    // Both size fields are zero, so the reader must find the size without them. The payload starts
    // at byte 20.
    return "RIFF" + bytes({0, 0, 0, 0}) + "WEBP" + std::string(chunk) + bytes({0, 0, 0, 0}) + payload +
           std::string(16, '\0');
}

TEST(ImageSize, EachFormatsHeaderGivesItsSize)
{
    struct Case {
        std::string name;
        std::string header;
        std::optional<PixelSize> size;
    };
    // GIF and WebP store the low byte first: 0x20, 0x03 is 0x0320 = 800. Lossless and extended
    // WebP store the size less one: 0x1F, 0x03 is 799. The lossless form packs 14 bits each, so
    // 0x0095C31F gives 799 in its low 14 bits and 599 in the next. The Huffman marker 0xC4 lies
    // among the frame markers but must be skipped. The JPEG cut at 14 bytes ends inside the
    // frame's length field, before any size. A width of 100% is no pixel size, so the viewBox
    // decides.
    const Case cases[] = {
        {"png", png(800, 600), PixelSize{800, 600}},
        {"png without IHDR", png(800, 600).replace(12, 4, "IDAT"), std::nullopt},
        {"gif", "GIF89a" + bytes({0x20, 0x03, 0x58, 0x02}), PixelSize{800, 600}},
        {"jpeg baseline", jpeg(0xC0, 1024, 768), PixelSize{1024, 768}},
        {"jpeg progressive", jpeg(0xC2, 640, 480), PixelSize{640, 480}},
        {"jpeg with a huffman table first", bytes({0xFF, 0xD8, 0xFF, 0xC4, 0, 2}) + jpeg(0xC0, 10, 20).substr(2),
         PixelSize{10, 20}},
        {"jpeg cut short", jpeg(0xC0, 1024, 768).substr(0, 14), std::nullopt},
        {"webp lossy", riff("VP8 ", bytes({0, 0, 0, 0x9D, 0x01, 0x2A, 0x20, 0x03, 0x58, 0x02})), PixelSize{800, 600}},
        {"webp lossless", riff("VP8L", bytes({0x2F, 0x1F, 0xC3, 0x95, 0x00})), PixelSize{800, 600}},
        {"webp extended", riff("VP8X", bytes({0, 0, 0, 0, 0x1F, 0x03, 0x00, 0x57, 0x02, 0x00})), PixelSize{800, 600}},
        {"svg width and height",
         "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" "
         "height=\"80px\">",
         PixelSize{120, 80}},
        {"svg viewBox", "<svg viewBox=\"0 0 48,32\" width=\"100%\">", PixelSize{48, 32}},
        {"svg in em", "<svg width=\"3em\" height=\"2em\">", std::nullopt},
        {"text", "hello", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readImageSize(c.header), c.size) << c.name;
}

TEST(ImageSize, OnlyRelativeAddressesOfRegularFilesAreRead)
{
    const keyloom::testing::TempFolder folder;
    std::filesystem::create_directory(folder.file("img"));
    folder.write("img/a b.png", png(30, 20));
    const std::filesystem::path page = folder.file("page.html");
    // The file's name has a space: the address must be percent-decoded and its query dropped
    // before the file is found.
    const auto read = readImageFile(page.parent_path(), "img/a%20b.png?v=2");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->bytes, png(30, 20).size());
    EXPECT_EQ(read->size, (PixelSize{30, 20}));
    // The first address names a file that exists below the folder but starts at the root, so it is
    // refused; "img" exists too, but is a folder.
    for (const char* src : {"/img/a%20b.png", "https://example.org/img/a%20b.png", "data:image/png;base64,AAAA", "img",
                            "img/missing.png"})
        EXPECT_FALSE(readImageFile(page.parent_path(), src)) << src;
}

} // namespace
} // namespace keyloom::audit
