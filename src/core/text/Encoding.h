#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace keyloom::text {

// A page encoding. The four a page meets most have their own converters; any
// other ASCII-compatible character set known to ICU is an `Other` by name.
class Encoding {
public:
    enum class Kind { Utf8, Utf16Le, Utf16Be, Windows1252, Other };

    static Encoding utf8() { return Encoding(Kind::Utf8, "UTF-8"); }
    static Encoding utf16Le() { return Encoding(Kind::Utf16Le, "UTF-16LE"); }
    static Encoding utf16Be() { return Encoding(Kind::Utf16Be, "UTF-16BE"); }
    static Encoding windows1252() { return Encoding(Kind::Windows1252, "windows-1252"); }

    // The encoding a charset label names, as a browser reads labels: case and
    // surrounding spaces ignored, "iso-8859-1", "latin1" and "us-ascii" taken as
    // windows-1252, "utf-16" as UTF-16LE. Empty for an unknown label and for a
    // character set that does not keep ASCII as ASCII (UTF-7, UTF-32, EBCDIC):
    // the page scanner reads tags as ASCII bytes.
    static std::optional<Encoding> byName(std::string_view label);

    Kind kind() const { return m_kind; }
    // The name shown to the user and written in a charset declaration.
    const std::string& name() const { return m_name; }
    bool isUtf16() const { return m_kind == Kind::Utf16Le || m_kind == Kind::Utf16Be; }

    friend bool operator==(const Encoding& a, const Encoding& b) { return a.m_name == b.m_name; }

private:
    static std::optional<Encoding> byOwnLabel(std::string_view lowerName);

    Encoding(Kind kind, std::string name) : m_kind(kind), m_name(std::move(name)) {}

    Kind m_kind;
    std::string m_name;
};

} // namespace keyloom::text
