#pragma once

// The size in pixels of a PNG, JPEG, GIF, WebP or SVG image, read from the first
// bytes of its file, and the image files a page's images name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace keyloom::audit {

struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool operator==(const PixelSize&) const = default;
};

// How many of the file's first bytes readImageSize needs at most.
inline constexpr std::size_t imageHeaderBytes = 256 * 1024;

// The size its header gives, or none for another format or a broken header.
std::optional<PixelSize> readImageSize(std::string_view header);

struct ImageFile {
    std::uintmax_t bytes = 0;
    std::optional<PixelSize> size; // none when the format is not known or the header is broken
};

// The file an image's src names, relative to the page's folder: none for an
// address with a scheme or host, a root-relative one, or a file that is no
// regular file or cannot be read.
std::optional<ImageFile> readImageFile(const std::filesystem::path& pageFolder, std::string_view src);

} // namespace keyloom::audit
