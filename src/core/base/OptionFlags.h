#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::base {

// The default word delimiters: a double quote and "#=<>^()[]{}/.,;:+-_*&!?@%".
std::string defaultWordDelimiters();

// The option flags (0 or 1, one per check box) and the text settings that
// steer analysis and rebuild.
struct OptionFlags {
    std::int16_t wordsIgnoreCase = 0;
    std::int16_t ignoreAlphanumericWords = 1;
    std::int16_t disablePartKeywordMatches = 1;
    std::int16_t sortKeywords = 1;
    std::int16_t removeDuplicateKeywords = 1;
    std::int16_t keywordsIgnoreCase = 1;
    std::int16_t removeRareKeywords = 0;
    std::int16_t minimumKeywordMatches = 1;
    std::int16_t matchUniqueWords = 1;
    std::int16_t includeTitleWithBody = 1;
    std::int16_t includeAltText = 1;
    std::int16_t includeBodyText = 1;
    std::int16_t includeDescriptionWithBody = 0;
    std::int16_t swapContentAndNameOrder = 0;
    std::int16_t separateKeywordsWithCommaSpace = 1;
    std::int16_t reportWordCount = 0;
    std::int16_t showRawBody = 0;
    std::int16_t showChangesBeforeSaving = 1; // a save over a file first shows the changed lines
    std::int16_t keepBackupWhenSaving = 0;    // a save over a file keeps the old one as NAME.bak
    // Words cut, folded and counted by Unicode character properties on the decoded page.
    std::int16_t unicodeWords = 0;
    // The page audit's findings appended to the page report.
    std::int16_t includeAuditInReport = 0;

    std::string wordDelimiters;
    std::string pageExtension = ".htm";
    std::int32_t pageExtensionIndex = 2;
    std::string defaultDictionaryFile;
    // The character set the user chose for the page (File > Reopen With Encoding,
    // --encoding); empty: the page's own declaration or bytes decide.
    std::string pageEncoding;
    // The audit's changed rules, "name=value" settings joined by ";" (audit/AuditRules.h).
    std::string auditRules;

    OptionFlags();

    // The start-up defaults: pageExtension, pageExtensionIndex and every flag.
    void setDefaults();
};

// One check box and the flag it keeps.
struct FlagControl {
    std::string_view control; // objectName of the check box
    std::string_view caption;
    std::int16_t OptionFlags::*flag;
};

// Every check box that mirrors a flag, in the order of the flag table.
const std::vector<FlagControl>& flagControls();

// The flag of a check box, found by its control name.
std::int16_t* findFlag(OptionFlags& flags, std::string_view control);

// A flag by its own name without the "_Flag" suffix (as the command-line tool
// names them), e.g. "KeyWords_SortList"; in the order of the flag table.
struct NamedFlag {
    std::string_view name;
    std::int16_t OptionFlags::*flag;
};
const std::vector<NamedFlag>& namedFlags();

// The flag found by its own name without the "_Flag" suffix (as the
// command-line tool names them), e.g. "KeyWords_SortList".
std::int16_t* findFlagByName(OptionFlags& flags, std::string_view name);

// The 99 entries of the minimum-matches list: " 1 Match", " 2 Matches" .. " 99 Matches".
std::vector<std::string> minimumMatchesEntries();

} // namespace keyloom::base
