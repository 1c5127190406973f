/*
 * Registers the analysis options with CLI11 and turns what the user gives into an AnalysisOptions.
 * Most options append a SettingOption from a callback that runs during parsing, so the list keeps
 * command-line order; the preferences file and the encoding go into fields of their own. Bad flag
 * names, flag values and encodings are reported by throwing CLI::ValidationError from the
 * callback. The callbacks hold a reference to the target, which must therefore outlive the parse.
 */
#include "AnalysisOptions.h"

#include "NearestName.h"
#include "NumberArgument.h"

#include "base/OptionFlags.h"
#include "base/OptionRegistry.h"
#include "text/Encoding.h"

#include <CLI/CLI.hpp>

namespace keyloom::cli {

namespace {

// Candidates for the spelling suggestion; a flag with an empty set name cannot be given to --set
// and is left out.
std::vector<std::string> flagNames()
{
    std::vector<std::string> names;
    for (const base::Option* option : base::flagOptions())
        if (!option->setName.empty())
            names.emplace_back(option->setName);
    return names;
}

// The flag whose preferences key is `key` (the names differ, e.g. Keywords_Sorted
// is KeyWords_SortList), or "".
std::string flagOfPreferencesKey(std::string_view key)
{
    // The test for an empty key keeps a nameless argument such as "=1" from matching a flag that
    // has no preferences key.
    for (const base::Option* option : base::flagOptions())
        if (!key.empty() && !option->setName.empty() && option->preferences.key == key)
            return std::string(option->setName);
    return "";
}

// A preferences key is answered with its flag's name; only other names get a spelling suggestion.
std::string unknownFlag(const std::string& name)
{
    const std::string flag = flagOfPreferencesKey(name);
    const std::string hint =
        flag.empty() ? suggestion(name, flagNames()) : " (that is the preferences key of " + flag + ")";
    return "unknown option flag: " + name + hint + "; 'keyloom-cli flags' lists them";
}

// Splits at the first equals sign: "KeyWords_SortList=0" gives that name and false. Without an
// equals sign the whole text is the name and the value is empty, which is refused below, as is
// "1=0" from a second sign.
SettingOption parseSet(const std::string& text)
{
    const std::size_t equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const base::Option* option = base::optionBySetName(name);
    // An option that is registered but is not a flag is refused like an unknown name.
    if (!option || !option->flag())
        throw CLI::ValidationError("--set", unknownFlag(name));
    const std::string value = equals == std::string::npos ? "" : text.substr(equals + 1);
    if (value != "0" && value != "1")
        throw CLI::ValidationError("--set", name + " takes 0 or 1, as in --set " + name + "=0");
    return {SettingOption::Kind::Set, name, option->flag(), value == "1"};
}

// Several --keywords add up: their lists are joined into one.
void addKeywords(AnalysisOptions& into, const std::string& text)
{
    for (SettingOption& setting : into.settings)
        if (setting.kind == SettingOption::Kind::Keywords) {
            // The joined list keeps the place of the first --keywords: oak, then a --dictionary,
            // then elm leaves "oak, elm" ahead of the dictionary.
            setting.value += ", " + text;
            return;
        }
    into.settings.push_back({SettingOption::Kind::Keywords, text});
}

std::string delimitersHelp()
{
    std::string defaults = base::defaultWordDelimiters();
    if (!defaults.empty() && defaults.front() == '"')
        defaults = "a double quote and " + defaults.substr(1);
    return "the characters that end a word, replacing the default set: " + defaults;
}

} // namespace

void addAnalysisOptions(CLI::App& app, AnalysisOptions& into)
{
    using Kind = SettingOption::Kind;
    // trigger_on_parse runs the callback as each option is met; otherwise callbacks would wait for
    // the end of parsing and the command-line order would be lost. The inner lambda copies kind,
    // because it runs after this function has returned.
    const auto add = [&](const char* name, Kind kind, const char* help) {
        return app
            .add_option_function<std::string>(
                name,
                [&into, kind](const std::string& value) {
                    into.settings.push_back({kind, value});
                },
                help)
            ->trigger_on_parse()
            ->group("Analysis options");
    };
    const auto addFlag = [&](const char* name, Kind kind, const char* help) {
        return app
            .add_flag_callback(
                name,
                [&into, kind] {
                    into.settings.push_back({kind, ""});
                },
                help)
            ->trigger_on_parse()
            ->group("Analysis options");
    };

    // Bound straight to its field, so its position among the other options has no effect.
    app.add_option("--prefs", into.prefsFile, "read the settings from a preferences file")
        ->type_name("FILE")
        ->group("Analysis options");
    add("--dictionary", Kind::Dictionary, "use the words of FILE as the filter dictionary")->type_name("FILE");
    app.add_option_function<std::string>(
           "--keywords", [&into](const std::string& value) { addKeywords(into, value); },
           "additional keywords, separated by commas; several --keywords add up")
        ->type_name("TEXT")
        ->trigger_on_parse()
        ->group("Analysis options");
    addFlag("--include-word-count", Kind::IncludeWordCount, "add the unique word list to the report");
    app.add_option_function<int>(
           "--min-matches",
           [&into](int value) {
               // The range check runs before this callback, so only 1 to 99 is stored, as text
               // like the other values.
               into.settings.push_back({Kind::MinMatches, std::to_string(value)});
           },
           "remove keywords with fewer than N body matches (1 to 99)")
        ->type_name("N")
        ->check(wholeNumber(1, 99))
        ->trigger_on_parse()
        ->group("Analysis options");
    add("--delimiters", Kind::Delimiters, delimitersHelp().c_str())->type_name("TEXT");
    addFlag("--meta-title", Kind::MetaTitle,
            "rebuild: also write a META tag named title (report takes it and is not changed)");
    app.add_option_function<std::string>(
           "--encoding",
           [&into](const std::string& name) {
               // The name is looked up here only to refuse an unknown one during parsing; the text
               // is what is kept, and a later --encoding replaces an earlier one.
               if (!text::Encoding::byName(name))
                   throw CLI::ValidationError("--encoding", "unknown character set: " + name +
                                                                " (for example UTF-8, windows-1252, ISO-8859-5)");
               into.encoding = name;
           },
           "read the page in this character set instead of the one it declares")
        ->type_name("NAME")
        ->trigger_on_parse()
        ->group("Analysis options");
    app.add_option_function<std::string>(
           "--set", [&into](const std::string& value) { into.settings.push_back(parseSet(value)); },
           "set an option flag, e.g. KeyWords_SortList=0; 'keyloom-cli flags' lists them")
        ->type_name("NAME=0|1")
        ->trigger_on_parse()
        ->group("Analysis options");
}

} // namespace keyloom::cli
