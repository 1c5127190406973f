/*
 * Holds the manual page and the bash and zsh completions to the flags that base::flagOptions()
 * returns. Small text parsers cut the flag names out of files read under KEYLOOM_SOURCE_DIR, and
 * the tests compare them with the options whose setName is not empty. The manual must match in
 * order and wording, while the completion lists are sorted first, so their order is free.
 */
#include "base/FileIO.h"
#include "base/OptionRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace keyloom::cli {
namespace {

struct ManualFlag {
    std::string name;
    std::string text; // the paragraph under the name, roff as written
};

// The entries of the manual page's FLAGS section: ".TP", ".B NAME", one line.
std::vector<ManualFlag> manualFlags(const std::string& page)
{
    std::vector<ManualFlag> flags;
    std::istringstream lines(page);
    std::string line;
    bool inFlags = false;
    while (std::getline(lines, line)) {
        if (line.starts_with(".SH ")) {
            // Each new heading sets this afresh, so ".B " lines of other sections are not taken
            // for flags. The whole line has to match.
            inFlags = line == ".SH FLAGS";
            continue;
        }
        if (inFlags && line.starts_with(".B ")) {
            ManualFlag flag{line.substr(3), ""};
            // Reading the text here keeps the loop from seeing that line. At the end of the page
            // the text stays empty.
            std::getline(lines, flag.text);
            flags.push_back(flag);
        }
    }
    return flags;
}

std::vector<std::string> setNames()
{
    std::vector<std::string> names;
    for (const base::Option* option : base::flagOptions())
        if (!option->setName.empty())
            names.emplace_back(option->setName);
    return names;
}

std::string sourceFile(const std::string& path)
{
    const std::optional<std::string> text = base::readWholeFile(std::string(KEYLOOM_SOURCE_DIR) + "/" + path);
    // An ASSERT needs a void function, so a missing file is reported here and then parsed as empty
    // text.
    EXPECT_TRUE(text) << path;
    return text.value_or("");
}

// The words of `text` between `start` and the next `end`.
std::vector<std::string> wordsBetween(const std::string& text, const std::string& start, const std::string& end)
{
    const std::size_t from = text.find(start);
    if (from == std::string::npos)
        return {};
    const std::size_t begin = from + start.size();
    // Without an `end`, the count is larger than the text and substr stops at its last character.
    std::istringstream words(text.substr(begin, text.find(end, begin) - begin));
    std::vector<std::string> list;
    for (std::string word; words >> word;)
        list.push_back(word);
    return list;
}

// The roff page says "-" as "\-".
std::string roff(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(FlagListingsTest, TheManualListsEveryFlagOfTheRegistryOnceInItsOrder)
{
    const std::optional<std::string> page =
        base::readWholeFile(std::string(KEYLOOM_SOURCE_DIR) + "/man/keyloom-cli.1.in");
    ASSERT_TRUE(page);
    const std::vector<ManualFlag> manual = manualFlags(*page);

    std::vector<const base::Option*> registry;
    for (const base::Option* option : base::flagOptions())
        if (!option->setName.empty())
            registry.push_back(option);
    // The loop below indexes both lists with one `i`, so unequal sizes have to stop the test.
    ASSERT_EQ(manual.size(), registry.size());
    for (std::size_t i = 0; i < manual.size(); ++i) {
        const base::Option& option = *registry[i];
        EXPECT_EQ(manual[i].name, option.setName);
        // A caption "Keep-alive" that is on by default gives: "Keep\-alive" (default 1):
        const std::string start =
            "\"" + roff(option.caption) + "\" (default " + (option.defaultFlag() ? "1" : "0") + "): ";
        EXPECT_TRUE(manual[i].text.starts_with(start)) << manual[i].text << "\nshould start with " << start;
        const std::string key = std::string(option.preferences.key);
        const std::string keyNote = "(preferences key " + key + ").";
        // The key is noted just where it differs from the set name; elsewhere the note must be
        // absent.
        if (!key.empty() && key != option.setName)
            EXPECT_TRUE(manual[i].text.ends_with(keyNote)) << manual[i].text;
        else
            EXPECT_EQ(manual[i].text.find("(preferences key"), std::string::npos) << manual[i].text;
    }
}

TEST(FlagListingsTest, TheShellCompletionsOfferEveryFlagOfTheRegistry)
{
    std::vector<std::string> expected = setNames();
    std::sort(expected.begin(), expected.end());

    std::vector<std::string> bash =
        wordsBetween(sourceFile("data/completion/keyloom-cli.bash"), "local flags=\"", "\"");
    std::sort(bash.begin(), bash.end());
    // Sorting keeps duplicates, so a flag offered twice fails too.
    EXPECT_EQ(bash, expected);

    std::vector<std::string> zsh;
    for (const std::string& word : wordsBetween(sourceFile("data/completion/_keyloom-cli"), "flags=(", ")"))
        if (word.ends_with("=0"))
            zsh.push_back(word.substr(0, word.size() - 2));
        else
            EXPECT_TRUE(word.ends_with("=1")) << word;
    std::sort(zsh.begin(), zsh.end());
    EXPECT_EQ(zsh, expected);
}

} // namespace
} // namespace keyloom::cli
