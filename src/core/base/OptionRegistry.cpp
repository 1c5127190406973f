#include "base/OptionRegistry.h"

namespace keyloom::base {

namespace {

using F = OptionFlags;
using S = StoredAs;
using W = StoredWhen;

OptionMember<bool> flag(bool F::*member, bool defaultValue) { return {member, defaultValue}; }

// The option lines of the preferences file, in file order: the keyword
// settings, the page extension, the delimiters, the encoder settings, then the
// lines written only when set.
enum Line : int {
    SortedLine = 1,
    RemoveDuplicatesLine,
    ForceSameCaseMatchingLine,
    MinMatchesLine,
    NumberOfMinMatchesLine,
    MatchingTypeLine,
    WordsForceSameCaseLine,
    WordsForceAlphaNumericLine,
    FileTypeLine,
    FileTypeIndexLine,
    StopWordChrsLine,
    SwapContentNameOrderLine,
    KeywordsComaSpaceLine,
    IncludeMetaDizzyLine,
    DictionaryLine,
    ShowChangesLine,
    KeepBackupLine,
    UnicodeWordsLine,
    IncludeAuditLine,
    AuditRulesLine,
};

std::vector<Option> makeOptions()
{
    // clang-format off
    return {
        {flag(&F::wordsIgnoreCase, false), {"WordMatch_ForceSameCase", S::CheckBox, W::Always, WordsForceSameCaseLine},
         "WordMatch_ForceCase", "WordMatch_ForceCase", "Word Match Case Insensitive",
         "count words without regard to letter case"},
        {flag(&F::ignoreAlphanumericWords, true),
         {"WordMatch_ForceAlphaNumeric", S::CheckBox, W::Always, WordsForceAlphaNumericLine},
         "WordMatch_IgnoreAlphaNumericWords", "WordMatch_IgnoreAlphaNumericWords", "Word Match Ingore Alpha Numeric",
         "leave words with anything but the letters A to Z out of the word list"},
        {flag(&F::disablePartKeywordMatches, true), {},
         "KeyWordMatch_Disable_Part_Keyword_Matches", "KeyWordMatch_Disable_Part_Keyword_Matches",
         "Disable Part KeyWord Matching", "kept for the window; changes no count"},
        {flag(&F::sortKeywords, true), {"Keywords_Sorted", S::CheckBox, W::Always, SortedLine},
         "KeyWords_SortList", "KeyWords_SortList", "Sort KeyWords", "sort the keywords by their body matches"},
        {flag(&F::removeDuplicateKeywords, true), {"Keywords_RemoveDuplicates", S::CheckBox, W::Always, RemoveDuplicatesLine},
         "KeyWords_RemoveDoubleKeyWordListings", "KeyWords_RemoveDoubleKeyWordListings", "Remove Duplicate Keywords",
         "list each keyword once"},
        {flag(&F::keywordsIgnoreCase, true),
         {"Keywords_ForceSameCaseMatching", S::CheckBox, W::Always, ForceSameCaseMatchingLine},
         "KeyWords_ForceSameCaseMatching", "KeyWords_ForceSameCaseMatching", "Keywords Match Case Insensitive",
         "match keywords without regard to letter case"},
        {flag(&F::removeRareKeywords, false), {"Keywords_MinMatches", S::CheckBox, W::Always, MinMatchesLine},
         "KeyWords_MinKeyWordMatches", "KeyWords_MinKeyWordMatches_Option", "Remove Keywords With Less Than",
         "remove keywords with fewer body matches than --min-matches"},
        {flag(&F::matchUniqueWords, true), {"Keywords_MatchingType", S::CheckBox, W::Always, MatchingTypeLine},
         "KeyWords_MatchScanType", "KeyWords_MatchScanType_CheckBOx", "Match KeyWords Against  Unique Words",
         "match keywords against the word list instead of the page text"},
        {flag(&F::includeTitleWithBody, true), {},
         "HtmlDecodePref_IncludeTitleWithBody", "HtmlDecodePref_IncludeTitleWithBody_CheckBox",
         "Include Title With Body", "count the title's words with the body"},
        {flag(&F::includeAltText, true), {},
         "HtmlDecodePref_IncludeALTTEXT", "HtmlDecodePref_IncludeALTTEXT_CheckBox", "Include Alt Image Text ",
         "count the ALT text of images with the body"},
        {flag(&F::includeBodyText, true), {},
         "HtmlDecodePref_IncludeBODYTEXT", "HtmlDecodePref_IncludeBODYTEXT_CheckBox", "Include BODY",
         "count the text between tags"},
        {flag(&F::includeDescriptionWithBody, false), {"IncludeMetaDizzy", S::LowestBit, W::Always, IncludeMetaDizzyLine},
         "HtmlDecodePref_IncludeMetaDizzyWithBody", "HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox",
         "Include Meta Description With Body", "count the META description with the body"},
        {flag(&F::swapContentAndNameOrder, false),
         {"SwapContentNameOrder", S::LowestBit, W::Always, SwapContentNameOrderLine},
         "MetaTagEncodePref_SwapContentAndNameOrder", "MetaTagEncodePref_SwapContentAndNameOrder_CheckBox",
         "Swap Content & Name Order", "rebuild: write content= before name=", OptionStage::Rebuild},
        {flag(&F::separateKeywordsWithCommaSpace, true),
         {"KeywordsComaSpace", S::LowestBit, W::Always, KeywordsComaSpaceLine},
         "MetaTagEncodePref_UseComaSpaceBetweenKeyWords", "MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox",
         "Seperate Keywords by Coma/Space", "rebuild: separate keywords by a comma and a space"},
        {flag(&F::reportWordCount, false), {},
         "PageReport_Export_WordCount", "PageReport_Export_WordCount_CheckBox", "Include Word Count",
         "add the unique word list to the report"},
        {flag(&F::showRawBody, false), {},
         "ViewBody_ShowRAWBODY", "ViewBody_ShowRAWBODY_CHeckBox", "Show Raw Body",
         "kept for the window; changes no report"},
        {flag(&F::unicodeWords, false), {"WordMatch_UnicodeWords", S::Digit, W::Changed, UnicodeWordsLine},
         "WordMatch_UnicodeWords", "WordMatch_UnicodeWords_CheckBox", "Unicode Words",
         "read the page in its own character set: Unicode letters, case folding, character counts"},
        {flag(&F::includeAuditInReport, false), {"PageReport_IncludeAudit", S::Digit, W::Changed, IncludeAuditLine},
         "PageReport_IncludeAudit", "PageReport_IncludeAudit_CheckBox", "Include Audit In Report",
         "add the page audit's findings after the report"},

        // The saving preferences: window check boxes the command line does not take.
        {flag(&F::showChangesBeforeSaving, true), {"ShowChangesBeforeSaving", S::CheckBox, W::Changed, ShowChangesLine},
         "", "SavePref_ShowChangesBeforeSaving_CheckBox", "Show Changes Before Saving",
         "a save over a file first shows the changed lines", OptionStage::Save},
        {flag(&F::keepBackupWhenSaving, false), {"KeepBackupWhenSaving", S::CheckBox, W::Changed, KeepBackupLine},
         "", "SavePref_KeepBackupWhenSaving_CheckBox", "Keep A Backup When Saving",
         "a save over a file keeps the old one as NAME.bak", OptionStage::Save},

        // The settings that are not on/off.
        {OptionMember<std::int16_t>{&F::minimumKeywordMatches, 1},
         {"Keywords_NumberOfMinMatches", S::Count, W::Always, NumberOfMinMatchesLine}},
        {OptionMember<std::string>{&F::pageExtension, ".htm"}, {"FileType", S::Text, W::Always, FileTypeLine}},
        {OptionMember<std::int32_t>{&F::pageExtensionIndex, 2},
         {"FileTypeIndex", S::Number, W::Always, FileTypeIndexLine}},
        {OptionMember<std::string>{&F::wordDelimiters, defaultWordDelimiters()},
         {"StopWordChrs", S::EscapedCommas, W::Always, StopWordChrsLine}},
        {OptionMember<std::string>{&F::defaultDictionaryFile, ""},
         {"DefaultWordFilterDictionary", S::Text, W::Changed, DictionaryLine}},
        {OptionMember<std::string>{&F::auditRules, ""}, {"Audit_Rules", S::Text, W::Changed, AuditRulesLine}},
    };
    // clang-format on
}

template <typename Match> const Option* findOption(Match match)
{
    for (const Option& option : options())
        if (match(option))
            return &option;
    return nullptr;
}

} // namespace

bool OptionFlags::*Option::flag() const
{
    const auto* typed = std::get_if<OptionMember<bool>>(&value);
    return typed ? typed->member : nullptr;
}

bool Option::defaultFlag() const
{
    const auto* typed = std::get_if<OptionMember<bool>>(&value);
    return typed && typed->defaultValue;
}

void Option::reset(OptionFlags& flags) const
{
    std::visit([&flags](const auto& typed) { flags.*typed.member = typed.defaultValue; }, value);
}

bool Option::isDefault(const OptionFlags& flags) const
{
    return std::visit([&flags](const auto& typed) { return flags.*typed.member == typed.defaultValue; }, value);
}

const std::vector<Option>& options()
{
    static const std::vector<Option> registry = makeOptions();
    return registry;
}

std::vector<const Option*> flagOptions()
{
    std::vector<const Option*> flags;
    for (const Option& option : options())
        if (option.flag())
            flags.push_back(&option);
    return flags;
}

const Option* optionBySetName(std::string_view name)
{
    return name.empty() ? nullptr : findOption([name](const Option& option) { return option.setName == name; });
}

const Option* optionByControl(std::string_view control)
{
    return control.empty() ? nullptr
                           : findOption([control](const Option& option) { return option.control == control; });
}

const Option* optionOfFlag(bool OptionFlags::*flag)
{
    return flag ? findOption([flag](const Option& option) { return option.flag() == flag; }) : nullptr;
}

} // namespace keyloom::base
