/*
 * Holds the options' start-up values and two tables that tie a name to a flag, one keyed by check
 * box, the other by flag name. Both lookups scan their table for an exact, case-sensitive match
 * and apply the member pointer they find to the OptionFlags passed in, so the tables are shared
 * while the flags stay the caller's.
 */
#include "base/OptionFlags.h"

#include "base/ByteText.h"

namespace keyloom::base {

std::string defaultWordDelimiters() { return std::string("\"") + "#=<>^()[]{}/.,;:+-_*&!?@%"; }

OptionFlags::OptionFlags() { wordDelimiters = defaultWordDelimiters(); }

void OptionFlags::setDefaults()
{
    // The whole object is overwritten, so the two texts that must outlast the reset are copied out
    // first and moved back after. A field added later is reset too unless it is saved the same
    // way; pageEncoding and auditRules go back to empty.
    const OptionFlags defaults;
    std::string delimiters = wordDelimiters;
    std::string dictionary = defaultDictionaryFile;
    *this = defaults;
    wordDelimiters = std::move(delimiters);
    defaultDictionaryFile = std::move(dictionary);
}

// The table is built on the first call and then shared. minimumKeywordMatches,
// showChangesBeforeSaving and keepBackupWhenSaving have no row, so findFlag() cannot reach them.
const std::vector<FlagControl>& flagControls()
{
    using F = OptionFlags;
    static const std::vector<FlagControl> table = {
        {"WordMatch_ForceCase", "Word Match Case Insensitive", &F::wordsIgnoreCase},
        {"WordMatch_IgnoreAlphaNumericWords", "Word Match Ingore Alpha Numeric", &F::ignoreAlphanumericWords},
        {"KeyWordMatch_Disable_Part_Keyword_Matches", "Disable Part KeyWord Matching", &F::disablePartKeywordMatches},
        {"KeyWords_SortList", "Sort KeyWords", &F::sortKeywords},
        {"KeyWords_RemoveDoubleKeyWordListings", "Remove Duplicate Keywords", &F::removeDuplicateKeywords},
        {"KeyWords_ForceSameCaseMatching", "Keywords Match Case Insensitive", &F::keywordsIgnoreCase},
        {"KeyWords_MinKeyWordMatches_Option", "Remove Keywords With Less Than", &F::removeRareKeywords},
        {"KeyWords_MatchScanType_CheckBOx", "Match KeyWords Against  Unique Words", &F::matchUniqueWords},
        {"HtmlDecodePref_IncludeTitleWithBody_CheckBox", "Include Title With Body", &F::includeTitleWithBody},
        {"HtmlDecodePref_IncludeALTTEXT_CheckBox", "Include Alt Image Text ", &F::includeAltText},
        {"HtmlDecodePref_IncludeBODYTEXT_CheckBox", "Include BODY", &F::includeBodyText},
        {"HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox", "Include Meta Description With Body",
         &F::includeDescriptionWithBody},
        {"MetaTagEncodePref_SwapContentAndNameOrder_CheckBox", "Swap Content & Name Order",
         &F::swapContentAndNameOrder},
        {"MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox", "Seperate Keywords by Coma/Space",
         &F::separateKeywordsWithCommaSpace},
        {"PageReport_Export_WordCount_CheckBox", "Include Word Count", &F::reportWordCount},
        {"ViewBody_ShowRAWBODY_CHeckBox", "Show Raw Body", &F::showRawBody},
        {"WordMatch_UnicodeWords_CheckBox", "Unicode Words", &F::unicodeWords},
        {"PageReport_IncludeAudit_CheckBox", "Include Audit In Report", &F::includeAuditInReport},
    };
    return table;
}

// The result points into `flags` itself: a write through it changes the option, and it is valid
// only as long as that object. An unknown control gives nullptr.
std::int16_t* findFlag(OptionFlags& flags, std::string_view control)
{
    for (const FlagControl& entry : flagControls())
        if (entry.control == control)
            return &(flags.*entry.flag);
    return nullptr;
}

const std::vector<NamedFlag>& namedFlags()
{
    // The flag names are the control names with "_Flag" appended, except the
    // ones whose control carries a "_CheckBox"/"_CheckBOx"/"_Option" suffix.
    using F = OptionFlags;
    // The rows keep the order of flagControls(); a new flag needs a row in both tables to be found
    // both ways.
    static const std::vector<NamedFlag> names = {
        {"WordMatch_ForceCase", &F::wordsIgnoreCase},
        {"WordMatch_IgnoreAlphaNumericWords", &F::ignoreAlphanumericWords},
        {"KeyWordMatch_Disable_Part_Keyword_Matches", &F::disablePartKeywordMatches},
        {"KeyWords_SortList", &F::sortKeywords},
        {"KeyWords_RemoveDoubleKeyWordListings", &F::removeDuplicateKeywords},
        {"KeyWords_ForceSameCaseMatching", &F::keywordsIgnoreCase},
        {"KeyWords_MinKeyWordMatches", &F::removeRareKeywords},
        {"KeyWords_MatchScanType", &F::matchUniqueWords},
        {"HtmlDecodePref_IncludeTitleWithBody", &F::includeTitleWithBody},
        {"HtmlDecodePref_IncludeALTTEXT", &F::includeAltText},
        {"HtmlDecodePref_IncludeBODYTEXT", &F::includeBodyText},
        {"HtmlDecodePref_IncludeMetaDizzyWithBody", &F::includeDescriptionWithBody},
        {"MetaTagEncodePref_SwapContentAndNameOrder", &F::swapContentAndNameOrder},
        {"MetaTagEncodePref_UseComaSpaceBetweenKeyWords", &F::separateKeywordsWithCommaSpace},
        {"PageReport_Export_WordCount", &F::reportWordCount},
        {"ViewBody_ShowRAWBODY", &F::showRawBody},
        {"WordMatch_UnicodeWords", &F::unicodeWords},
        {"PageReport_IncludeAudit", &F::includeAuditInReport},
    };
    return names;
}

// "KeyWords_MinKeyWordMatches" finds removeRareKeywords here, while findFlag() knows that flag as
// "KeyWords_MinKeyWordMatches_Option".
std::int16_t* findFlagByName(OptionFlags& flags, std::string_view name)
{
    for (const NamedFlag& entry : namedFlags())
        if (entry.name == name)
            return &(flags.*entry.flag);
    return nullptr;
}

std::vector<std::string> minimumMatchesEntries()
{
    std::vector<std::string> entries;
    // Index i - 1 holds the entry for i matches: index 0 is the only singular, index 98 stands for
    // 99.
    for (int i = 1; i <= 99; ++i)
        entries.push_back(base::signedNumberText(i) + (i == 1 ? " Match" : " Matches"));
    return entries;
}

} // namespace keyloom::base
