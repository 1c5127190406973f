#pragma once

#include "html/CacheScanner.h"
#include "html/MetaTagTable.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {

// Decodes one META tag at the cursor into the entries of the META tag table
// whose name it carries.
class MetaTagDecoder {
public:
    struct Result {
        bool recognised = false;         // at least one entry received the value
        bool descriptionDecoded = false; // the "description" entry was one of them
        std::string value;
    };

    MetaTagDecoder(DocumentCache& cache, CacheScanner& scanner, MetaTagTable& table);

    // With the cursor on the "<" of a META tag. Every entry whose name key the
    // attribute text holds gets the same value and the same span; the cursor
    // moves past the tag once. When nothing is recognised the cursor stays.
    Result decodeMetaTag(std::string_view tagName);

    // The content value of an attribute text: after content=" up to the next
    // double quote, else after content=' up to the next single quote, else after
    // content= up to the next space; trimmed of spaces. None when the key or
    // its end is missing. `lower` is `attributes` in lower case.
    static std::optional<std::string> contentValue(std::string_view attributes, std::string_view lower);

    // Whether the lower-cased attribute text names this entry: somewhere it
    // holds name="<Name>", name='<Name>' or name=<Name>.
    static bool namesEntry(std::string_view lower, const MetaTagEntry& entry);

private:
    // The text after each "name=" of the lower-cased attribute text.
    static void findNameValues(std::string_view lower, std::vector<std::string_view>& values);
    static bool namesEntry(const std::vector<std::string_view>& nameValues, const MetaTagEntry& entry);

    DocumentCache& m_cache;
    CacheScanner& m_scanner;
    MetaTagTable& m_table;
    std::vector<std::string_view> m_nameValues; // storage reused from tag to tag; valid within one call
};

} // namespace keyloom::html
