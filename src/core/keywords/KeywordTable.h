#pragma once

#include "keywords/KeywordRecord.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::html {
class MetaTagTable;
}
namespace keyloom::words {
class FilterLookup;
}

namespace keyloom::keywords {

// The keywords one scan analyses: the page's own "keywords" META items, then
// the user's additional items that are not filter words. Rebuilt by every scan.
class KeywordTable {
public:
    // The repeat listing stops growing at this size. A list of thousands of
    // identical keywords would otherwise ask for gigabytes of empty lines.
    static constexpr std::size_t kRepeatedListLimit = std::size_t{32} << 20;

    std::vector<KeywordRecord> records;  // the keyword count is records.size()
    std::vector<std::string> splitItems; // items of the last split
    std::int64_t splitCount = 0;         // stored by the two loaders
    std::string repeatedList;            // each repeat followed by CR LF
    std::size_t repeatedListLimit = kRepeatedListLimit;

    // Empties the table, the split items and the repeat list.
    void reset();

    // Cuts the text at commas and control codes 0-12 (a CR stays in its item);
    // the last character always joins the last item. Items are trimmed of
    // spaces; empty items are kept. Returns the number of items.
    std::int64_t split(std::string_view text);

    // Appends one keyword (spaces trimmed) unless it is empty or exactly ",".
    void addKeyword(std::string_view item);

    // Appends the items of the page's "keywords" META value, filter words included.
    void addPageKeywords(const html::MetaTagTable& table);

    // Trims the user's text and drops one trailing comma (writing the result
    // back), then appends every item that is not a filter word.
    void addUserKeywords(std::string& additionalKeywords, const words::FilterLookup& filters);

    // 1 when some keyword occurs twice (exact, case-sensitive), else 0. Lists
    // every repeated pair in repeatedList; with removeDoubles the
    // later copies are blanked (removeBlanked then drops them).
    int findRepeats(bool removeDoubles);

    // Drops every record whose text is "", keeping the order of the rest.
    void removeBlanked();

    // When the option is ticked, drops the keywords whose body match count is
    // below the number the drop-down text starts with.
    void dropRareKeywords(bool optionTicked, std::string_view dropDownText);

    // When sorting is on: highest body match count first; equal counts end up
    // in the reverse of their order before the sort.
    void sortByMatches(bool sortFlag);

    std::vector<std::string> keywordTexts() const;

    std::int64_t keywordCount() const { return static_cast<std::int64_t>(records.size()); }
};

} // namespace keyloom::keywords
