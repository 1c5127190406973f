/*
 * Holds one table of options, built on the first call of options() and constant from then on, and
 * answers lookups by walking it from the start. A row ties a member of OptionFlags to its default
 * through a pointer to member, so resetting and comparing work on whichever OptionFlags object is
 * passed in. The rows stand in the order of the flags listing, while a line's place in the
 * preferences file is a number carried by its row. The pointers that lookups return lead into the
 * table itself, so callers neither free them nor keep copies.
 */
#include "base/OptionRegistry.h"

namespace keyloom::base {

namespace {

using F = OptionFlags;
using S = StoredAs;
using W = StoredWhen;

// The result makes Option::value hold its bool alternative, and that alternative is what flag()
// and defaultFlag() recognise an on/off option by.
OptionMember<bool> onOff(bool F::*member, bool defaultValue) { return {member, defaultValue}; }

// The option lines of the preferences file, in file order: the keyword
// settings, the page extension, the delimiters, the encoder settings, then the
// lines written only when set.
enum Line : int {
    // Counting starts at 1, so no line here shares the 0 that PreferencesLine::order has in a row
    // without preferences. The rest follow by position: SwapContentNameOrderLine is 12, and a name
    // put in before it makes it 13 without changing the order of the others.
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
    // This line and those below belong to rows stored as W::Changed, the 14 above to rows stored
    // as W::Always. A name added to the enum has no effect until a row in makeOptions() refers to
    // it.
    DictionaryLine,
    ShowChangesLine,
    KeepBackupLine,
    UnicodeWordsLine,
    IncludeAuditLine,
    AuditRulesLine,
    IncludeReadabilityLine,
    ChangeOnlyEditedTagsLine,
    WriteTagsInPageCaseLine,
};

// Designated initializers must follow the order of the fields in Option; a field left out keeps
// its default there, so a row without .stage is a Scan option and one without .setName has no
// --set name. Nothing in here may create an OptionFlags: its constructor calls options(), which
// would enter the initialization of the static table again while it is still running. On/off rows
// stay ahead of the others, because flagOptions() keeps the order of the table.
std::vector<Option> makeOptions()
{
    // The names and captions are views of string literals, which live as long as the program; a
    // view of a temporary string would dangle once the table is built. A preferences key and a
    // --set name are separate texts and may differ within a row: wordsIgnoreCase is
    // WordMatch_ForceSameCase in the file but WordMatch_ForceCase for --set.
    return {
        {.value = onOff(&F::wordsIgnoreCase, false),
         .preferences = {"WordMatch_ForceSameCase", S::CheckBox, W::Always, WordsForceSameCaseLine},
         .setName = "WordMatch_ForceCase",
         .control = "WordMatch_ForceCase",
         .caption = "Word Match Case Insensitive",
         .effect = "count words without regard to letter case"},
        {.value = onOff(&F::ignoreAlphanumericWords, true),
         .preferences = {"WordMatch_ForceAlphaNumeric", S::CheckBox, W::Always, WordsForceAlphaNumericLine},
         .setName = "WordMatch_IgnoreAlphaNumericWords",
         .control = "WordMatch_IgnoreAlphaNumericWords",
         .caption = "Word Match Ignore Alpha Numeric",
         .effect = "leave words with anything but the letters A to Z out of the word list"},
        {.value = onOff(&F::disablePartKeywordMatches, true),
         .setName = "KeyWordMatch_Disable_Part_Keyword_Matches",
         .control = "KeyWordMatch_Disable_Part_Keyword_Matches",
         .caption = "Disable Part KeyWord Matching",
         .effect = "kept for the window; changes no count"},
        {.value = onOff(&F::sortKeywords, true),
         .preferences = {"Keywords_Sorted", S::CheckBox, W::Always, SortedLine},
         .setName = "KeyWords_SortList",
         .control = "KeyWords_SortList",
         .caption = "Sort KeyWords",
         .effect = "sort the keywords by their body matches"},
        {.value = onOff(&F::removeDuplicateKeywords, true),
         .preferences = {"Keywords_RemoveDuplicates", S::CheckBox, W::Always, RemoveDuplicatesLine},
         .setName = "KeyWords_RemoveDoubleKeyWordListings",
         .control = "KeyWords_RemoveDoubleKeyWordListings",
         .caption = "Remove Duplicate Keywords",
         .effect = "list each keyword once"},
        {.value = onOff(&F::keywordsIgnoreCase, true),
         .preferences = {"Keywords_ForceSameCaseMatching", S::CheckBox, W::Always, ForceSameCaseMatchingLine},
         .setName = "KeyWords_ForceSameCaseMatching",
         .control = "KeyWords_ForceSameCaseMatching",
         .caption = "Keywords Match Case Insensitive",
         .effect = "match keywords without regard to letter case"},
        {.value = onOff(&F::removeRareKeywords, false),
         .preferences = {"Keywords_MinMatches", S::CheckBox, W::Always, MinMatchesLine},
         .setName = "KeyWords_MinKeyWordMatches",
         .control = "KeyWords_MinKeyWordMatches_Option",
         .caption = "Remove Keywords With Less Than",
         .effect = "remove keywords with fewer body matches than --min-matches"},
        {.value = onOff(&F::matchUniqueWords, true),
         .preferences = {"Keywords_MatchingType", S::CheckBox, W::Always, MatchingTypeLine},
         .setName = "KeyWords_MatchScanType",
         .control = "KeyWords_MatchScanType_CheckBOx",
         .caption = "Match KeyWords Against Unique Words",
         .effect = "match keywords against the word list instead of the page text"},
        {.value = onOff(&F::includeTitleWithBody, true),
         .setName = "HtmlDecodePref_IncludeTitleWithBody",
         .control = "HtmlDecodePref_IncludeTitleWithBody_CheckBox",
         .caption = "Include Title With Body",
         .effect = "count the title's words with the body"},
        {.value = onOff(&F::includeAltText, true),
         .setName = "HtmlDecodePref_IncludeALTTEXT",
         .control = "HtmlDecodePref_IncludeALTTEXT_CheckBox",
         .caption = "Include Alt Image Text",
         .effect = "count the ALT text of images with the body"},
        {.value = onOff(&F::includeBodyText, true),
         .setName = "HtmlDecodePref_IncludeBODYTEXT",
         .control = "HtmlDecodePref_IncludeBODYTEXT_CheckBox",
         .caption = "Include BODY",
         .effect = "count the text between tags"},
        {.value = onOff(&F::includeDescriptionWithBody, false),
         .preferences = {"IncludeMetaDizzy", S::LowestBit, W::Always, IncludeMetaDizzyLine},
         .setName = "HtmlDecodePref_IncludeMetaDizzyWithBody",
         .control = "HtmlDecodePref_IncludeMetaDizzyWithBody_CheckBox",
         .caption = "Include Meta Description With Body",
         .effect = "count the META description with the body"},
        {.value = onOff(&F::swapContentAndNameOrder, false),
         .preferences = {"SwapContentNameOrder", S::LowestBit, W::Always, SwapContentNameOrderLine},
         .setName = "MetaTagEncodePref_SwapContentAndNameOrder",
         .control = "MetaTagEncodePref_SwapContentAndNameOrder_CheckBox",
         .caption = "Swap Content & Name Order",
         .effect = "rebuild: 0 writes content= before name= (the classic order), 1 writes name= first",
         .stage = OptionStage::Rebuild},
        {.value = onOff(&F::separateKeywordsWithCommaSpace, true),
         .preferences = {"KeywordsComaSpace", S::LowestBit, W::Always, KeywordsComaSpaceLine},
         .setName = "MetaTagEncodePref_UseComaSpaceBetweenKeyWords",
         .control = "MetaTagEncodePref_UseComaSpaceBetweenKeyWords_CheckBox",
         .caption = "Separate Keywords by Comma/Space",
         .effect = "rebuild: separate keywords by a comma and a space"},
        {.value = onOff(&F::reportWordCount, false),
         .setName = "PageReport_Export_WordCount",
         .control = "PageReport_Export_WordCount_CheckBox",
         .caption = "Include Word Count",
         .effect = "add the unique word list to the report"},
        {.value = onOff(&F::showRawBody, false),
         .setName = "ViewBody_ShowRAWBODY",
         .control = "ViewBody_ShowRAWBODY_CHeckBox",
         .caption = "Show Raw Body",
         .effect = "kept for the window; changes no report"},
        {.value = onOff(&F::unicodeWords, false),
         .preferences = {"WordMatch_UnicodeWords", S::Digit, W::Changed, UnicodeWordsLine},
         .setName = "WordMatch_UnicodeWords",
         .control = "WordMatch_UnicodeWords_CheckBox",
         .caption = "Unicode Words",
         .effect = "read the page in its own character set: Unicode letters, case folding, character counts"},
        {.value = onOff(&F::includeAuditInReport, false),
         .preferences = {"PageReport_IncludeAudit", S::Digit, W::Changed, IncludeAuditLine},
         .setName = "PageReport_IncludeAudit",
         .control = "PageReport_IncludeAudit_CheckBox",
         .caption = "Include Audit In Report",
         .effect = "add the page audit's findings after the report"},
        {.value = onOff(&F::includeReadabilityInReport, false),
         .preferences = {"PageReport_IncludeReadability", S::Digit, W::Changed, IncludeReadabilityLine},
         .setName = "PageReport_IncludeReadability",
         .control = "PageReport_IncludeReadability_CheckBox",
         .caption = "Include Readability In Report",
         .effect = "add the readability score and findings in the page's language after the report"},
        {.value = onOff(&F::changeOnlyEditedTags, false),
         .preferences = {"MetaTagEncodePref_ChangeOnlyEditedTags", S::CheckBox, W::Changed, ChangeOnlyEditedTagsLine},
         .setName = "MetaTagEncodePref_ChangeOnlyEditedTags",
         .control = "MetaTagEncodePref_ChangeOnlyEditedTags_CheckBox",
         .caption = "Change Only Edited Tags",
         .effect = "a rebuild keeps the tags of the fields left as the page has them byte for byte",
         .stage = OptionStage::Rebuild},
        {.value = onOff(&F::writeTagsInPageCase, false),
         .preferences = {"MetaTagEncodePref_WriteTagsInPageCase", S::CheckBox, W::Changed, WriteTagsInPageCaseLine},
         .setName = "MetaTagEncodePref_WriteTagsInPageCase",
         .control = "MetaTagEncodePref_WriteTagsInPageCase_CheckBox",
         .caption = "Write Tags In The Page's Case",
         .effect = "a rebuild writes its tags in the letter case of the page's own tags",
         .stage = OptionStage::Rebuild},
        // The saving preferences: window check boxes the command line does not take.
        {.value = onOff(&F::showChangesBeforeSaving, true),
         .preferences = {"ShowChangesBeforeSaving", S::CheckBox, W::Changed, ShowChangesLine},
         .control = "SavePref_ShowChangesBeforeSaving_CheckBox",
         .caption = "Show Changes Before Saving",
         .effect = "a save over a file first shows the changed lines",
         .stage = OptionStage::Save},
        {.value = onOff(&F::keepBackupWhenSaving, false),
         .preferences = {"KeepBackupWhenSaving", S::CheckBox, W::Changed, KeepBackupLine},
         .control = "SavePref_KeepBackupWhenSaving_CheckBox",
         .caption = "Keep A Backup When Saving",
         .effect = "a save over a file keeps the old one as NAME.bak",
         .stage = OptionStage::Save},
        // The settings that are not on/off.
        {.value = OptionMember<std::int16_t>{&F::minimumKeywordMatches, 1},
         .preferences = {"Keywords_NumberOfMinMatches", S::Count, W::Always, NumberOfMinMatchesLine}},
        {.value = OptionMember<std::string>{&F::pageExtension, ".htm"},
         .preferences = {"FileType", S::Text, W::Always, FileTypeLine}},
        {.value = OptionMember<std::int32_t>{&F::pageExtensionIndex, 2},
         .preferences = {"FileTypeIndex", S::Number, W::Always, FileTypeIndexLine}},
        {.value = OptionMember<std::string>{&F::wordDelimiters, defaultWordDelimiters()},
         .preferences = {"StopWordChrs", S::EscapedCommas, W::Always, StopWordChrsLine}},
        {.value = OptionMember<std::string>{&F::defaultDictionaryFile, ""},
         .preferences = {"DefaultWordFilterDictionary", S::Text, W::Changed, DictionaryLine}},
        {.value = OptionMember<std::string>{&F::auditRules, ""},
         .preferences = {"Audit_Rules", S::Text, W::Changed, AuditRulesLine}},
    };
}

// The first row that `match` accepts wins, so a name given to two rows would leave the later one
// out of reach.
template <typename Match> const Option* findOption(Match match)
{
    // The loop variable has to be a reference: its address is returned, and a copy would be gone
    // by then.
    for (const Option& option : options())
        if (match(option))
            return &option;
    return nullptr;
}

} // namespace

// For a row of another type, such as minimumKeywordMatches with its 16-bit number, get_if yields
// null and so does this. A null member pointer tests as false, which is how flagOptions() filters.
bool OptionFlags::*Option::flag() const
{
    const auto* typed = std::get_if<OptionMember<bool>>(&value);
    return typed ? typed->member : nullptr;
}

// False has two meanings here: the flag is off by default, as for keepBackupWhenSaving, or the
// option is no flag at all, as for pageExtension. Ask flag() to tell them apart.
bool Option::defaultFlag() const
{
    const auto* typed = std::get_if<OptionMember<bool>>(&value);
    return typed && typed->defaultValue;
}

void Option::reset(OptionFlags& flags) const
{
    // The generic lambda is compiled once for each type in the variant, so the member and its
    // default have the same type and no number is narrowed. In `flags.*typed.member` the plain dot
    // binds first: the pointer is read from the row, then applied to `flags`.
    std::visit([&flags](const auto& typed) { flags.*typed.member = typed.defaultValue; }, value);
}

// The comparison is exact, also for text: the default delimiters in another order count as
// changed.
bool Option::isDefault(const OptionFlags& flags) const
{
    return std::visit([&flags](const auto& typed) { return flags.*typed.member == typed.defaultValue; }, value);
}

const std::vector<Option>& options()
{
    // Being local, the table is built when first needed, so an OptionFlags constructed before
    // main() in another source file still finds it complete.
    static const std::vector<Option> registry = makeOptions();
    return registry;
}

// Builds a new vector on each call, though its pointers lead to the shared rows. The two saving
// options are among them and have an empty setName, so a caller that prints --set names has to
// check for that.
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
    // Rows without a --set name hold "", so an empty name would otherwise match the first of them,
    // showChangesBeforeSaving.
    return name.empty() ? nullptr : findOption([name](const Option& option) { return option.setName == name; });
}

const Option* optionByControl(std::string_view control)
{
    // Without the check, an empty control would find minimumKeywordMatches, the first row that has
    // no check box.
    return control.empty() ? nullptr
                           : findOption([control](const Option& option) { return option.control == control; });
}

const Option* optionOfFlag(bool OptionFlags::*flag)
{
    // A null `flag` would equal the nullptr that flag() returns for rows that are not on/off, and
    // so wrongly find minimumKeywordMatches.
    return flag ? findOption([flag](const Option& option) { return option.flag() == flag; }) : nullptr;
}

} // namespace keyloom::base
