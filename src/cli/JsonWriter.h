#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::cli {

// Builds one JSON document. Strings are page bytes: each byte is turned into
// its character of the page's code page and written as UTF-8.
class JsonWriter {
public:
    void beginObject();
    void endObject();
    void beginArray(std::string_view key = {});
    void endArray();
    void beginObjectIn(std::string_view key);
    void value(std::string_view key, std::string_view text);
    void value(std::string_view key, std::int64_t number);
    void element(std::string_view text);

    const std::string& text() const { return m_text; }

private:
    void separator();
    void key(std::string_view name);
    void string(std::string_view bytes);

    std::string m_text;
    bool m_first = true;
};

} // namespace keyloom::cli
