#include "JsonWriter.h"

#include "words/CodePage.h"

#include <cstdio>

namespace keyloom::cli {

namespace {

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

void JsonWriter::separator()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

void JsonWriter::key(std::string_view name)
{
    separator();
    if (!name.empty()) {
        string(name);
        m_text += ':';
    }
}

void JsonWriter::beginObject()
{
    separator();
    m_text += '{';
    m_first = true;
}

void JsonWriter::beginObjectIn(std::string_view name)
{
    key(name);
    m_text += '{';
    m_first = true;
}

void JsonWriter::endObject()
{
    m_text += '}';
    m_first = false;
}

void JsonWriter::beginArray(std::string_view name)
{
    key(name);
    m_text += '[';
    m_first = true;
}

void JsonWriter::endArray()
{
    m_text += ']';
    m_first = false;
}

void JsonWriter::value(std::string_view name, std::string_view text)
{
    key(name);
    string(text);
}

void JsonWriter::value(std::string_view name, std::int64_t number)
{
    key(name);
    m_text += std::to_string(number);
}

void JsonWriter::element(std::string_view text)
{
    separator();
    string(text);
}

void JsonWriter::string(std::string_view bytes)
{
    m_text += '"';
    for (char raw : bytes) {
        const auto byte = static_cast<unsigned char>(raw);
        switch (byte) {
        case '"':
            m_text += "\\\"";
            break;
        case '\\':
            m_text += "\\\\";
            break;
        case '\n':
            m_text += "\\n";
            break;
        case '\r':
            m_text += "\\r";
            break;
        case '\t':
            m_text += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                m_text += escape;
            } else {
                appendUtf8(m_text, words::codePointOfByte(byte));
            }
        }
    }
    m_text += '"';
}

} // namespace keyloom::cli
