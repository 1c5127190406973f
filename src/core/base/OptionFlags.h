#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace keyloom::base {

// The default word delimiters: a double quote and "#=<>^()[]{}/.,;:+-_*&!?@%".
std::string defaultWordDelimiters();

// The option flags and the text settings that steer analysis and rebuild.
// Each one's start-up default, preferences line and names are in
// base/OptionRegistry; the constructor sets the defaults from there.
struct OptionFlags {
    bool wordsIgnoreCase{};
    bool ignoreAlphanumericWords{};
    bool disablePartKeywordMatches{};
    bool sortKeywords{};
    bool removeDuplicateKeywords{};
    bool keywordsIgnoreCase{};
    bool removeRareKeywords{};
    std::int16_t minimumKeywordMatches{};
    bool matchUniqueWords{};
    bool includeTitleWithBody{};
    bool includeAltText{};
    bool includeBodyText{};
    bool includeDescriptionWithBody{};
    bool swapContentAndNameOrder{};
    bool separateKeywordsWithCommaSpace{};
    bool reportWordCount{};
    bool showRawBody{};
    bool showChangesBeforeSaving{}; // a save over a file first shows the changed lines
    bool keepBackupWhenSaving{};    // a save over a file keeps the old one as NAME.bak
    // Words cut, folded and counted by Unicode character properties on the decoded page.
    bool unicodeWords{};
    // The page audit's findings appended to the page report.
    bool includeAuditInReport{};
    // The readability score and findings appended to the page report.
    bool includeReadabilityInReport{};
    // The rebuild keeps the tags of unedited editor fields byte for byte.
    bool changeOnlyEditedTags{};
    // The rebuild writes its tags in the letter case of the page's own.
    bool writeTagsInPageCase{};

    std::string wordDelimiters;
    std::string pageExtension;
    std::int32_t pageExtensionIndex{};
    std::string defaultDictionaryFile;
    // The character set the user chose for the page (File > Reopen With Encoding,
    // --encoding); empty: the page's own declaration or bytes decide.
    std::string pageEncoding;
    // The audit's changed rules, "name=value" settings joined by ";" (audit/AuditRules.h).
    std::string auditRules;

    // Every option at its start-up default.
    OptionFlags();

    // The start-up defaults for everything but the word delimiters and the
    // default dictionary.
    void setDefaults();
};

// The 99 entries of the minimum-matches list: " 1 Match", " 2 Matches" .. " 99 Matches".
std::vector<std::string> minimumMatchesEntries();

} // namespace keyloom::base
