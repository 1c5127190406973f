#include "base/OptionFlags.h"

#include "base/ByteText.h"

namespace keyloom::base {

std::string defaultWordDelimiters() { return std::string("\"") + "#=<>^()[]{}/.,;:+-_*&!?@%"; }

OptionFlags::OptionFlags() { Html_Word_Delimiters = defaultWordDelimiters(); }

void OptionFlags::setDefaults()
{
    const OptionFlags defaults;
    std::string delimiters = Html_Word_Delimiters;
    std::string dictionary = Default_Word_Dictionary_File;
    *this = defaults;
    Html_Word_Delimiters = std::move(delimiters);
    Default_Word_Dictionary_File = std::move(dictionary);
}

const std::vector<FlagControl>& flagControls()
{
    using F = OptionFlags;
    static const std::vector<FlagControl> table = {
        {"WordMatch_ForceCase", "Word Match Case Insensitive", &F::WordMatch_ForceCase_Flag},
        {"WordMatch_IgnoreAlphaNumericWords", "Word Match Ingore Alpha Numeric",
         &F::WordMatch_IgnoreAlphaNumericWords_Flag},
        {"KeyWordMatch_Disable_Part_Keyword_Matches", "Disable Part KeyWord Matching",
         &F::KeyWordMatch_Disable_Part_Keyword_Matches_Flag},
        {"KeyWords_SortList", "Sort KeyWords", &F::KeyWords_SortList_Flag},
        {"KeyWords_RemoveDoubleKeyWordListings", "Remove Duplicate Keywords",
         &F::KeyWords_RemoveDoubleKeyWordListings_Flag},
        {"KeyWords_ForceSameCaseMatching", "Keywords Match Case Insensitive", &F::KeyWords_ForceSameCaseMatching_Flag},
        {"KeyWords_MinKeyWordMatches_Option", "Remove Keywords With Less Than", &F::KeyWords_MinKeyWordMatches_Flag},
        {"KeyWords_MatchScanType_CheckBOx", "Match KeyWords Against  Unique Words", &F::KeyWords_MatchScanType_Flag},
        {"HtmlDecodePref_IncludeTitleWithBody_CheckBox", "Include Title With Body",
         &F::HtmlDecodePref_IncludeTitleWithBody_Flag},
        {"HtmlDecodePref_IncludeALTTEXT_CheckBox", "Include Alt Image Text ", &F::HtmlDecodePref_IncludeALTTEXT_Flag},
        {"HtmlDecodePref_IncludeBODYTEXT_CheckBox", "Include BODY", &F::HtmlDecodePref_IncludeBODYTEXT_Flag},
        {"HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox", "Include Meta Description With Body",
         &F::HtmlDecodePref_IncludeMetaDizzyWithBody_Flag},
        {"MetaTagEncodePref_SwapContentAndNameOrder_CheckBox", "Swap Content & Name Order",
         &F::MetaTagEncodePref_SwapContentAndNameOrder_Flag},
        {"MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox", "Seperate Keywords by Coma/Space",
         &F::MetaTagEncodePref_UseComaSpaceBetweenKeyWords_Flag},
        {"PageReport_Export_WordCount_CheckBox", "Include Word Count", &F::PageReport_Export_WordCount_Flag},
        {"ViewBody_ShowRAWBODY_CHeckBox", "Show Raw Body", &F::ViewBody_ShowRAWBODY_Flag},
    };
    return table;
}

std::int16_t* findFlag(OptionFlags& flags, std::string_view control)
{
    for (const FlagControl& entry : flagControls())
        if (entry.control == control)
            return &(flags.*entry.flag);
    return nullptr;
}

std::int16_t* findFlagByName(OptionFlags& flags, std::string_view name)
{
    // The flag names are the control names with "_Flag" appended, except the
    // ones whose control carries a "_CheckBox"/"_CheckBOx"/"_Option" suffix.
    struct Alias {
        std::string_view name;
        std::int16_t OptionFlags::*flag;
    };
    using F = OptionFlags;
    static const Alias aliases[] = {
        {"WordMatch_ForceCase", &F::WordMatch_ForceCase_Flag},
        {"WordMatch_IgnoreAlphaNumericWords", &F::WordMatch_IgnoreAlphaNumericWords_Flag},
        {"KeyWordMatch_Disable_Part_Keyword_Matches", &F::KeyWordMatch_Disable_Part_Keyword_Matches_Flag},
        {"KeyWords_SortList", &F::KeyWords_SortList_Flag},
        {"KeyWords_RemoveDoubleKeyWordListings", &F::KeyWords_RemoveDoubleKeyWordListings_Flag},
        {"KeyWords_ForceSameCaseMatching", &F::KeyWords_ForceSameCaseMatching_Flag},
        {"KeyWords_MinKeyWordMatches", &F::KeyWords_MinKeyWordMatches_Flag},
        {"KeyWords_MatchScanType", &F::KeyWords_MatchScanType_Flag},
        {"HtmlDecodePref_IncludeTitleWithBody", &F::HtmlDecodePref_IncludeTitleWithBody_Flag},
        {"HtmlDecodePref_IncludeALTTEXT", &F::HtmlDecodePref_IncludeALTTEXT_Flag},
        {"HtmlDecodePref_IncludeBODYTEXT", &F::HtmlDecodePref_IncludeBODYTEXT_Flag},
        {"HtmlDecodePref_IncludeMetaDizzyWithBody", &F::HtmlDecodePref_IncludeMetaDizzyWithBody_Flag},
        {"MetaTagEncodePref_SwapContentAndNameOrder", &F::MetaTagEncodePref_SwapContentAndNameOrder_Flag},
        {"MetaTagEncodePref_UseComaSpaceBetweenKeyWords", &F::MetaTagEncodePref_UseComaSpaceBetweenKeyWords_Flag},
        {"PageReport_Export_WordCount", &F::PageReport_Export_WordCount_Flag},
        {"ViewBody_ShowRAWBODY", &F::ViewBody_ShowRAWBODY_Flag},
    };
    for (const Alias& alias : aliases)
        if (alias.name == name)
            return &(flags.*alias.flag);
    return nullptr;
}

std::vector<std::string> minimumMatchesEntries()
{
    std::vector<std::string> entries;
    for (int i = 1; i <= 99; ++i)
        entries.push_back(base::signedNumberText(i) + (i == 1 ? " Match" : " Matches"));
    return entries;
}

} // namespace keyloom::base
