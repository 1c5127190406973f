/*
 * Holds the FLAGS section of the manual page's template against the flags in the option registry.
 * A small line reader takes name and text pairs out of the roff source, and the test walks them
 * beside the registry's options by index. Since the pairing is by position, a flag that is left
 * out, repeated or moved in the manual fails. Captions, defaults and preferences keys are compared
 * as well, so a change to one of them in the registry needs the same change in the manual.
 */
#include "base/FileIO.h"
#include "base/OptionRegistry.h"

#include <gtest/gtest.h>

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
            // Each section heading sets this anew, so bold lines in other sections are not taken
            // for flags.
            inFlags = line == ".SH FLAGS";
            continue;
        }
        if (inFlags && line.starts_with(".B ")) {
            ManualFlag flag{line.substr(3), ""};
            // The text is just the one line after the name; a description broken over two lines
            // would lose its end. A name on the last line of the page leaves the text empty.
            std::getline(lines, flag.text);
            flags.push_back(flag);
        }
    }
    return flags;
}

// The roff page says "-" as "\-".
std::string roff(std::string_view text)
{
    std::string out;
    for (char c : text)
        out += c == '-' ? std::string("\\-") : std::string(1, c);
    return out;
}

TEST(ManualFlagsTest, TheManualListsEveryFlagOfTheRegistryOnceInItsOrder)
{
    const std::optional<std::string> page =
        base::readWholeFile(std::string(KEYLOOM_SOURCE_DIR) + "/man/keyloom-cli.1.in");
    ASSERT_TRUE(page);
    const std::vector<ManualFlag> manual = manualFlags(*page);

    std::vector<const base::Option*> registry;
    // Options without a set name are left out, so the manual must not list them among its flags.
    for (const base::Option* option : base::flagOptions())
        if (!option->setName.empty())
            registry.push_back(option);
    // Stops the test on a difference, because the loop indexes the registry by the manual's count.
    ASSERT_EQ(manual.size(), registry.size());
    for (std::size_t i = 0; i < manual.size(); ++i) {
        const base::Option& option = *registry[i];
        EXPECT_EQ(manual[i].name, option.setName);
        // A caption Sort-by that is on by default gives "Sort\-by" (default 1): with the quotes.
        const std::string start =
            "\"" + roff(option.caption) + "\" (default " + (option.defaultFlag() ? "1" : "0") + "): ";
        EXPECT_TRUE(manual[i].text.starts_with(start)) << manual[i].text << "\nshould start with " << start;
        const std::string key = std::string(option.preferences.key);
        const std::string keyNote = "(preferences key " + key + ").";
        // The note is wanted only where the preferences key differs from the flag's name;
        // otherwise it must not appear at all.
        if (!key.empty() && key != option.setName)
            EXPECT_TRUE(manual[i].text.ends_with(keyNote)) << manual[i].text;
        else
            EXPECT_EQ(manual[i].text.find("(preferences key"), std::string::npos) << manual[i].text;
    }
}

} // namespace
} // namespace keyloom::cli
