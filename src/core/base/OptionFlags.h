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
    std::int16_t WordMatch_ForceCase_Flag = 0;
    std::int16_t WordMatch_IgnoreAlphaNumericWords_Flag = 1;
    std::int16_t KeyWordMatch_Disable_Part_Keyword_Matches_Flag = 1;
    std::int16_t KeyWords_SortList_Flag = 1;
    std::int16_t KeyWords_RemoveDoubleKeyWordListings_Flag = 1;
    std::int16_t KeyWords_ForceSameCaseMatching_Flag = 1;
    std::int16_t KeyWords_MinKeyWordMatches_Flag = 0;
    std::int16_t KeyWords_MinKeyWordMatches_Count = 1;
    std::int16_t KeyWords_MatchScanType_Flag = 1;
    std::int16_t HtmlDecodePref_IncludeTitleWithBody_Flag = 1;
    std::int16_t HtmlDecodePref_IncludeALTTEXT_Flag = 1;
    std::int16_t HtmlDecodePref_IncludeBODYTEXT_Flag = 1;
    std::int16_t HtmlDecodePref_IncludeMetaDizzyWithBody_Flag = 0;
    std::int16_t MetaTagEncodePref_SwapContentAndNameOrder_Flag = 0;
    std::int16_t MetaTagEncodePref_UseComaSpaceBetweenKeyWords_Flag = 1;
    std::int16_t PageReport_Export_WordCount_Flag = 0;
    std::int16_t ViewBody_ShowRAWBODY_Flag = 0;

    std::string Html_Word_Delimiters;
    std::string File_Type = ".htm";
    std::int32_t File_Type_Index = 2;
    std::string Default_Word_Dictionary_File;

    OptionFlags();

    // The start-up defaults: File_Type, File_Type_Index and every flag.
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

// The flag found by its own name without the "_Flag" suffix (as the
// command-line tool names them), e.g. "KeyWords_SortList".
std::int16_t* findFlagByName(OptionFlags& flags, std::string_view name);

// The 99 entries of the minimum-matches list: " 1 Match", " 2 Matches" .. " 99 Matches".
std::vector<std::string> minimumMatchesEntries();

} // namespace keyloom::base
