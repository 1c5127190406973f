/*
 * Builds JSON text by appending to one string. `m_first` tells whether the next item needs a
 * comma: opening a bracket sets it, and writing an item or closing a bracket clears it. Nesting is
 * not checked, so callers must pair each begin with its end.
 */
#include "JsonWriter.h"

#include "text/Conversion.h"

#include <cstdio>

namespace keyloom::cli {

void JsonWriter::separator()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

// An empty name writes just the comma, which lets the named methods add array elements too.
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
    // The closed object is itself an item of its parent, so the next sibling needs a comma.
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

void JsonWriter::fileNameValue(std::string_view name, std::string_view fileName)
{
    key(name);
    // File names are read as UTF-8, whatever the page's encoding.
    utf8String(text::toUtf8(fileName, text::Encoding::utf8()));
}

void JsonWriter::string(std::string_view bytes) { utf8String(text::toUtf8(bytes, m_pageEncoding)); }

void JsonWriter::utf8String(std::string_view utf8)
{
    m_text += '"';
    for (char raw : utf8) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters below.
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
                m_text += raw;
            }
        }
    }
    m_text += '"';
}

} // namespace keyloom::cli
