/*
 * Adds the flags command, which prints an entry for each named option flag: its name and default,
 * the caption of its control, its effect, and its preferences key where it has one. Names and
 * captions come from tables in base, the effects from a map kept here. They are joined while
 * printing, by member pointer for captions and keys and by name for effects, so a flag without a
 * caption or effect still prints.
 */
#include "commands/Commands.h"

#include "base/OptionFlags.h"
#include "shell/Preferences.h"

#include <map>

namespace keyloom::cli {

namespace {

// What each --set flag does when it is 1.
const std::map<std::string_view, std::string_view>& flagEffects()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The views point at string literals and own nothing.
    static const std::map<std::string_view, std::string_view> effects = {
        {"WordMatch_ForceCase", "count words without regard to letter case"},
        {"WordMatch_IgnoreAlphaNumericWords", "leave words with anything but the letters A to Z out of the word list"},
        {"KeyWordMatch_Disable_Part_Keyword_Matches", "kept for the window; changes no count"},
        {"KeyWords_SortList", "sort the keywords by their body matches"},
        {"KeyWords_RemoveDoubleKeyWordListings", "list each keyword once"},
        {"KeyWords_ForceSameCaseMatching", "match keywords without regard to letter case"},
        {"KeyWords_MinKeyWordMatches", "remove keywords with fewer body matches than --min-matches"},
        {"KeyWords_MatchScanType", "match keywords against the word list instead of the page text"},
        {"HtmlDecodePref_IncludeTitleWithBody", "count the title's words with the body"},
        {"HtmlDecodePref_IncludeALTTEXT", "count the ALT text of images with the body"},
        {"HtmlDecodePref_IncludeBODYTEXT", "count the text between tags"},
        {"HtmlDecodePref_IncludeMetaDizzyWithBody", "count the META description with the body"},
        {"MetaTagEncodePref_SwapContentAndNameOrder", "rebuild: write content= before name="},
        {"MetaTagEncodePref_UseComaSpaceBetweenKeyWords", "rebuild: separate keywords by a comma and a space"},
        {"PageReport_Export_WordCount", "add the unique word list to the report"},
        {"ViewBody_ShowRAWBODY", "kept for the window; changes no report"},
        {"PageReport_IncludeAudit", "add the page audit's findings after the report"},
        {"WordMatch_UnicodeWords",
         "read the page in its own character set: Unicode letters, case folding, character counts"},
        {"PageReport_IncludeAudit", "append the page audit's findings to the report"},
    };
    return effects;
}

// A flag added without an entry above still lists, instead of ending the program.
std::string_view effectOf(std::string_view name)
{
    const auto found = flagEffects().find(name);
    return found == flagEffects().end() ? std::string_view("(no description)") : found->second;
}

// Compares pointers to members, so a flag is known by its place in OptionFlags and not by its
// name. The first control with that flag wins; a flag with no control gives an empty view, printed
// as two quotes with nothing between them.
std::string_view captionOf(std::int16_t base::OptionFlags::*flag)
{
    for (const base::FlagControl& control : base::flagControls())
        if (control.flag == flag)
            return control.caption;
    return "";
}

} // namespace

void registerFlagsCommand(CommandLine& line)
{
    line.addCommand("flags", "list every --set NAME with its caption, default and effect",
                    [](const CliContext& context) {
                        // A fresh object and not the flags of this run, so the values listed are
                        // the defaults whatever --set was given.
                        const base::OptionFlags defaults;
                        for (const base::NamedFlag& entry : base::namedFlags()) {
                            context.out << entry.name << '=' << defaults.*entry.flag << "\n    \""
                                        << captionOf(entry.flag) << "\": " << effectOf(entry.name);
                            const std::string_view key = shell::preferencesKeyOf(entry.flag);
                            if (!key.empty())
                                context.out << " (preferences key " << key << ')';
                            context.out << '\n';
                        }
                        // Flushed before the test below, since a failed write may show in the
                        // stream's state only once the buffer is emptied.
                        context.out.flush();
                        return context.out ? kDone : kFileError;
                    });
}

} // namespace keyloom::cli
