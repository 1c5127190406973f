#pragma once

#include "html/DocumentCache.h"
#include "html/MetaTagTable.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace keyloom::html {

// The line end of the page's rebuilt block: LF when the page's first line feed
// has no carriage return before it, else CR LF (also with no line feed at all).
std::string_view pageLineEnd(std::string_view page);

// One META tag and its line end. A double quote inside the content is written as
// &quot; so the attribute stays whole; nothing else is escaped.
std::string metaTagText(std::string_view content, std::string_view name, bool swapContentAndNameOrder,
                        std::string_view lineEnd = "\r\n", bool lowerCase = false);

struct RebuildFields {
    std::array<std::string, MetaTagTable::kFieldCount> text; // field i = table entry i
    bool swapContentAndNameOrder = false;
    bool includeMetaTitle = false;
    std::string_view lineEnd = "\r\n"; // rebuildPage takes the page's own
    // An editor field the user left as the page holds it (its tag's value, the
    // same keywords in any order, or empty where the page has no tag) keeps its
    // tag byte for byte.
    bool changeOnlyEditedTags = false;
    // The written tags in the letter case of the page's own tags (see tagsInLowerCase).
    bool writeInPageCase = false;
};

// The page writes its tags in lower case: the first known tag the table found
// (else the head or html opening tag) starts with a lower-case letter.
bool tagsInLowerCase(const DocumentCache& cache, const MetaTagTable& table);

// The new block: the title element (each "<" of its text written as &lt;, so
// no value can end the element early), then a META tag for every non-empty field
// in field order, then the optional META title. Sets the "title" entry's Value
// when includeMetaTitle.
std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields);
// The same, leaving out the editor fields marked kept, in lower case when asked.
std::string buildTagBlock(MetaTagTable& table, const RebuildFields& fields,
                          const std::array<bool, MetaTagTable::kFieldCount>& kept, bool lowerCase);

// Where the block goes: the position of the ">" that ends the head opening tag
// (else the html opening tag); the block follows that byte. 0 when the page has
// neither tag (the block then comes first).
std::int64_t blockInsertionPoint(const DocumentCache& cache);

// Where the block really goes: right after the ">" of the first META tag that
// declares the encoding past the insertion point (outside comments, before the
// body), so the declaration stays near the top of the page where browsers
// look for it; otherwise the insertion point.
std::int64_t blockPosition(const DocumentCache& cache);

// Assembles the rebuilt page from the cache as it now is (on a copy: the cache
// itself is never changed) and the table's spans; returns the bytes to write.
// The caller has already refreshed the spans (clearPositions + rescanPage).
// With blockEnd, it receives the output position just past the new block.
std::string rebuildPage(const DocumentCache& cache, MetaTagTable& table, const RebuildFields& fields,
                        std::int64_t* blockEnd = nullptr);

} // namespace keyloom::html
