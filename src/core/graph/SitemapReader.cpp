/*
 * Reads a sitemap's XML in one pass of expat, whose three callbacks share one SitemapParse. A
 * start tag decides whether text is wanted, the character callback gathers it, and the end tag
 * trims it and files it as an entry with its line. The stack of open elements tells the callbacks
 * how deep they are. The caller gets either entries or a problem, since a problem empties the
 * entries.
 */
#include "graph/SitemapReader.h"

#include <expat.h>

#include <cstring>
#include <memory>

namespace keyloom::graph {

namespace {

// The local name of an element, its namespace (when expat reports one) left off.
std::string_view localName(const char* name)
{
    // With namespaces on, expat joins the namespace and the local name with this separator, the
    // one given to XML_ParserCreateNS. A name in no namespace has none and is taken whole.
    const char* separator = std::strrchr(name, '\x1F');
    return separator ? separator + 1 : name;
}

struct SitemapParse {
    XML_Parser parser = nullptr;
    SitemapReading reading;
    std::vector<std::string> open; // local names of the open elements
    std::string text;
    bool inLoc = false;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char**)
{
    auto& parse = *static_cast<SitemapParse*>(data);
    const std::string_view local = localName(name);
    if (parse.open.empty()) {
        if (local == "sitemapindex")
            parse.reading.index = true;
        else if (local != "urlset")
            parse.reading.problem = "the root element is <" + std::string(local) + ">, not <urlset> or <sitemapindex>";
    }
    // The element itself is not on the stack yet, so 2 means a grandchild of the root:
    // urlset/url/loc counts, a loc one level deeper does not.
    parse.inLoc = local == "loc" && parse.open.size() == 2;
    parse.text.clear();
    parse.open.emplace_back(local);
}

void XMLCALL endElement(void* data, const XML_Char*)
{
    auto& parse = *static_cast<SitemapParse*>(data);
    if (parse.inLoc) {
        std::string_view address = parse.text;
        while (!address.empty() && std::strchr(" \t\r\n", address.front()))
            address.remove_prefix(1);
        while (!address.empty() && std::strchr(" \t\r\n", address.back()))
            address.remove_suffix(1);
        // The line is where the closing tag stands. A loc with only blanks still gives an entry,
        // with an empty address.
        parse.reading.entries.push_back(
            {std::string(address), static_cast<std::size_t>(XML_GetCurrentLineNumber(parse.parser))});
        parse.inLoc = false;
    }
    parse.open.pop_back();
}

void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    // Expat may hand over one text in several calls, for instance around an entity, so the pieces
    // are appended.
    auto& parse = *static_cast<SitemapParse*>(data);
    if (parse.inLoc)
        parse.text.append(text, static_cast<std::size_t>(length));
}

} // namespace

SitemapReading readSitemap(std::string_view xml)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreateNS(nullptr, '\x1F'),
                                                                              &XML_ParserFree);
    SitemapParse parse;
    parse.parser = parser.get();
    XML_SetUserData(parser.get(), &parse);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    // XML_TRUE marks the text as complete, so a document cut short is an error here. A syntax
    // error replaces a problem already noted about the root element.
    if (XML_Parse(parser.get(), xml.data(), static_cast<int>(xml.size()), XML_TRUE) != XML_STATUS_OK)
        parse.reading.problem = std::string(XML_ErrorString(XML_GetErrorCode(parser.get()))) + " at line " +
                                std::to_string(XML_GetCurrentLineNumber(parser.get()));
    if (parse.reading.problem)
        parse.reading.entries.clear();
    return std::move(parse.reading);
}

} // namespace keyloom::graph
