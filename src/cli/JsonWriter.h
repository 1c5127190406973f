#pragma once

#include "text/Encoding.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::cli {

// Builds one JSON document of valid UTF-8. Strings are page text, decoded
// from the page's encoding; a byte that does not decode becomes U+FFFD.
class JsonWriter {
public:
    explicit JsonWriter(text::Encoding pageEncoding = text::Encoding::windows1252())
        : m_pageEncoding(std::move(pageEncoding))
    {
    }

    void beginObject();
    void endObject();
    void beginArray(std::string_view key = {});
    void endArray();
    void beginObjectIn(std::string_view key);
    void value(std::string_view key, std::string_view text);
    void value(std::string_view key, std::int64_t number);
    void element(std::string_view text);
    // A file name is the file system's bytes, not page text: written as they
    // are when they are UTF-8, so that a script can open the file by it.
    void fileNameValue(std::string_view key, std::string_view fileName);

    const std::string& text() const { return m_text; }

private:
    void separator();
    void key(std::string_view name);
    void string(std::string_view bytes);

    text::Encoding m_pageEncoding;
    std::string m_text;
    bool m_first = true;
};

} // namespace keyloom::cli
