/*
 * Appends JSON to one string in the order of the calls. A single flag, m_first, tells whether a
 * comma is due: opening an object or array sets it, and writing an item clears it. No stack of
 * open containers is kept, so the caller must close them in the right order.
 */
#include "JsonWriter.h"

#include "site/SiteSummary.h"
#include "text/Conversion.h"

namespace keyloom::cli {

void JsonWriter::separator()
{
    if (!m_first)
        m_text += ',';
    m_first = false;
}

void JsonWriter::key(std::string_view name)
{
    separator();
    // An empty name writes no key, which is how an array's unnamed items are written.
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
    // The closed object was itself an item of its parent, so whatever follows needs a comma; this
    // is why one flag serves all depths.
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
    m_text += site::jsonString(text::toUtf8(fileName, text::Encoding::utf8()));
}

void JsonWriter::string(std::string_view bytes) { m_text += site::jsonString(text::toUtf8(bytes, m_pageEncoding)); }

} // namespace keyloom::cli
