/*
 * Finds out how large an image is without decoding it. readImageFile maps an image's src to a file
 * under the page's folder, reads the start of it and hands the bytes to readImageSize, which picks
 * a parser by the leading signature. The parsers pass their numbers through sized, so a zero side
 * means no size. The helpers that read bytes do no bounds checks, so a parser must test the length
 * first.
 */
#include "audit/ImageSize.h"

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace keyloom::audit {

namespace {

std::uint32_t bigEndian16(std::string_view b, std::size_t at)
{
    // The casts matter where char is signed: a byte of 0x80 or more would otherwise spread its
    // sign bits over the result.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at]) << 8 | static_cast<unsigned char>(b[at + 1]));
}

std::uint32_t bigEndian32(std::string_view b, std::size_t at)
{
    return bigEndian16(b, at) << 16 | bigEndian16(b, at + 2);
}

std::uint32_t littleEndian(std::string_view b, std::size_t at, int bytes)
{
    std::uint32_t value = 0;
    // Runs from the last byte to the first, so the last ends up highest: 2C 01 gives 0x01, then
    // 0x012C, which is 300. At most 4 bytes fit.
    for (int i = bytes; i-- > 0;)
        value = value << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<PixelSize> sized(std::uint32_t width, std::uint32_t height)
{
    return width > 0 && height > 0 ? std::optional<PixelSize>(PixelSize{width, height}) : std::nullopt;
}

std::optional<PixelSize> pngSize(std::string_view b)
{
    // The 8-byte signature, the chunk length and "IHDR" fill bytes 0 to 15; the width and height
    // follow as 4 bytes each, hence 24.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return sized(bigEndian32(b, 16), bigEndian32(b, 20));
}

std::optional<PixelSize> gifSize(std::string_view b)
{
    return b.size() < 10 ? std::nullopt : sized(littleEndian(b, 6, 2), littleEndian(b, 8, 2));
}

// The frame header (SOF0-SOF15 but DHT, JPG and DAC) after the segments before it.
std::optional<PixelSize> jpegSize(std::string_view b)
{
    std::size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[pos]) != 0xFF)
            return std::nullopt;
        const auto marker = static_cast<unsigned char>(b[pos + 1]);
        if (marker == 0xFF) { // fill byte
            ++pos;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            pos += 2; // markers without a length
            continue;
        }
        // The length counts its own two bytes but not the marker, so it is at least 2 and the next
        // marker lies at pos + 2 + length: a first segment of length 16 leads from 2 to 20.
        const std::uint32_t length = bigEndian16(b, pos + 2);
        if (length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // Marker, length and one byte of precision come first, then the height at 5 and the width
        // at 7, hence the order of the arguments.
        if (frame)
            return pos + 9 <= b.size() ? sized(bigEndian16(b, pos + 7), bigEndian16(b, pos + 5)) : std::nullopt;
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // the scan began without a frame header
        pos += 2 + length;
    }
    return std::nullopt;
}

std::optional<PixelSize> webpSize(std::string_view b)
{
    if (b.size() < 30)
        return std::nullopt;
    const std::string_view chunk = b.substr(12, 4);
    if (chunk == "VP8 ") {
        if (static_cast<unsigned char>(b[23]) != 0x9D || static_cast<unsigned char>(b[24]) != 0x01 ||
            static_cast<unsigned char>(b[25]) != 0x2A)
            return std::nullopt;
        // The low 14 bits hold the side; the upper two carry a scale and are masked off.
        return sized(littleEndian(b, 26, 2) & 0x3FFF, littleEndian(b, 28, 2) & 0x3FFF);
    }
    if (chunk == "VP8L") {
        if (static_cast<unsigned char>(b[20]) != 0x2F)
            return std::nullopt;
        // Both sides are packed in 14 bits each, less one: a width of 300 is stored as 299.
        const std::uint32_t bits = littleEndian(b, 21, 4);
        return sized((bits & 0x3FFF) + 1, ((bits >> 14) & 0x3FFF) + 1);
    }
    if (chunk == "VP8X")
        return sized(littleEndian(b, 24, 3) + 1, littleEndian(b, 27, 3) + 1);
    return std::nullopt;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// An attribute's value in a tag's text: name="value" or name='value'.
std::optional<std::string_view> attributeIn(std::string_view tag, std::string_view name)
{
    // A match counts only after white space, so "width" is not found in "stroke-width", and only
    // before "="; otherwise the search goes on behind it. An unquoted or unclosed value ends it
    // without a result.
    for (std::size_t pos = 0; (pos = tag.find(name, pos)) != std::string_view::npos; pos += name.size()) {
        const bool starts =
            pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\t' || tag[pos - 1] == '\n' || tag[pos - 1] == '\r');
        std::size_t at = pos + name.size();
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\n' || tag[at] == '\r'))
            ++at;
        if (!starts || at + 1 >= tag.size() || tag[at] != '=')
            continue;
        ++at;
        while (at < tag.size() && (tag[at] == ' ' || tag[at] == '\t' || tag[at] == '\n' || tag[at] == '\r'))
            ++at;
        if (at >= tag.size() || (tag[at] != '"' && tag[at] != '\''))
            return std::nullopt;
        const std::size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos)
            return std::nullopt;
        return tag.substr(at + 1, close - at - 1);
    }
    return std::nullopt;
}

// A length in user units or pixels ("120", "120px", "120.5"); none for a percentage or another unit.
std::optional<double> svgLength(std::string_view text)
{
    std::string value(text);
    char* end = nullptr;
    // The copy gives strtod the closing zero it needs, and end shows what it left: "120px" leaves
    // "px", while "100%" leaves "%" and is refused, so svgSize turns to the viewBox.
    const double number = std::strtod(value.c_str(), &end);
    const std::string_view unit = std::string_view(end);
    if (end == value.c_str() || !(number > 0) || (!unit.empty() && unit != "px"))
        return std::nullopt;
    return number;
}

// 4e9 lies just under the largest 32-bit value; numbers from there on become 0, which sized turns
// into no size. 120.5 becomes 121.
std::uint32_t rounded(double value) { return value >= 4e9 ? 0 : static_cast<std::uint32_t>(value + 0.5); }

// The root svg element's width and height, else its viewBox's.
std::optional<PixelSize> svgSize(std::string_view b)
{
    std::size_t pos = 0;
    while ((pos = b.find('<', pos)) != std::string_view::npos) {
        if (b.compare(pos, 4, "<svg") == 0 && pos + 4 < b.size() &&
            !std::isalnum(static_cast<unsigned char>(b[pos + 4])))
            break;
        ++pos;
    }
    if (pos == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = b.find('>', pos);
    const std::string_view tag = b.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    const auto width = attributeIn(tag, "width");
    const auto height = attributeIn(tag, "height");
    if (width && height) {
        const auto w = svgLength(*width);
        const auto h = svgLength(*height);
        if (w && h)
            return sized(rounded(*w), rounded(*h));
    }
    if (const auto box = attributeIn(tag, "viewBox")) {
        std::string numbers(*box);
        // strtod skips spaces but not commas, so "0,0,24,16" must become "0 0 24 16"; the last two
        // numbers are the width and height. Fewer than four numbers give no size.
        for (char& c : numbers)
            if (c == ',')
                c = ' ';
        char* next = numbers.data();
        double values[4];
        for (double& value : values) {
            char* after = nullptr;
            value = std::strtod(next, &after);
            if (after == next)
                return std::nullopt;
            next = after;
        }
        return sized(rounded(values[2]), rounded(values[3]));
    }
    return std::nullopt;
}

bool looksLikeSvg(std::string_view b)
{
    const std::string_view start = b.substr(0, 4096);
    std::string folded(start);
    for (char& c : folded)
        c = lower(c);
    return folded.find("<svg") != std::string::npos;
}

} // namespace

std::optional<PixelSize> readImageSize(std::string_view b)
{
    if (b.starts_with("\x89PNG\r\n\x1A\n"))
        return pngSize(b);
    if (b.starts_with("GIF87a") || b.starts_with("GIF89a"))
        return gifSize(b);
    if (b.starts_with("\xFF\xD8"))
        return jpegSize(b);
    if (b.size() >= 12 && b.starts_with("RIFF") && b.compare(8, 4, "WEBP") == 0)
        return webpSize(b);
    // Comes after the fixed signatures because it searches for text, which the bytes of a binary
    // image could also happen to contain.
    if (looksLikeSvg(b))
        return svgSize(b);
    return std::nullopt;
}

std::optional<ImageFile> readImageFile(const std::filesystem::path& pageFolder, std::string_view src)
{
    // The query and fragment go first, so that a colon in them is not taken for a scheme.
    std::string_view address = src.substr(0, src.find_first_of("?#"));
    if (address.empty() || address.front() == '/' || address.find(':') != std::string_view::npos)
        return std::nullopt; // another host, a scheme (data:, https:) or the site's root, which is not known
    std::string decoded;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        // "my%20photo.png" becomes "my photo.png". A "%" without two hex digits after it stays as
        // it is.
        if (address[i] == '%' && i + 2 < address.size() && hex(address[i + 1]) >= 0 && hex(address[i + 2]) >= 0) {
            decoded += static_cast<char>(hex(address[i + 1]) * 16 + hex(address[i + 2]));
            i += 2;
        } else {
            decoded += address[i];
        }
    }
    const std::filesystem::path path = pageFolder / decoded;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    ImageFile file;
    file.bytes = std::filesystem::file_size(path, error);
    if (error)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string header(imageHeaderBytes, '\0');
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is normal here, so only badbit
    // counts. The resize below then keeps the zero padding from being parsed as image data.
    if (in.bad())
        return std::nullopt;
    header.resize(static_cast<std::size_t>(in.gcount()));
    file.size = readImageSize(header);
    return file;
}

} // namespace keyloom::audit
