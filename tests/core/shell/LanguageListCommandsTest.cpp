/*
 * Loads a German page with a German word list in the folder, then a page that names no language,
 * and checks which filter words were in use. GermanFixture writes the list and turns Unicode Words
 * on before a page loads; the tests then compare the language reported, the filter box and the
 * distinct word counts.
 */
#include "AppFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using keyloom::testing::AppFixture;

constexpr const char* kGermanPage = "<html lang=\"de\"><head><title>Holz</title></head>"
                                    "<body> der Stuhl und die Bank aus Holz</body></html>";
// Without a lang attribute no list applies; "and" and "the" give the user's own words something to
// filter.
constexpr const char* kPlainPage = "<html><head><title>Holz</title></head>"
                                   "<body> der Stuhl und die Bank aus Holz and the wood</body></html>";

// An application with Unicode Words on and a German list of common words.
struct GermanFixture : AppFixture {
    GermanFixture()
    {
        std::filesystem::create_directories(folder.path() / "dictionary" / "languages");
        folder.write("dictionary/languages/de.txt", "der\r\ndie\r\nund\r\naus\r\n");
        run([](keyloom::shell::Commands& c) { c.options.setFlag(&keyloom::base::OptionFlags::unicodeWords, true); });
    }
};

TEST(LanguageListCommands, TheListServesItsPageOnlyAndTheUsersWordsStayInUse)
{
    GermanFixture shown;
    shown.load("de.htm", kGermanPage);
    EXPECT_EQ(shown.app->outputs().filterLanguage, "de");
    EXPECT_EQ(shown.app->page().words.distinctWordCount(), 3); // Holz, Stuhl, Bank
    EXPECT_EQ(shown.app->filterBoxText(), "and\r\nthe\r\n");

    // The next page, in no language, is filtered with the user's words as in a fresh program.
    shown.load("plain.htm", kPlainPage);
    // This program has not seen the German page, so a difference in the counts is something that
    // page left behind.
    GermanFixture fresh;
    fresh.load("plain.htm", kPlainPage);
    EXPECT_EQ(shown.app->outputs().filterLanguage, "");
    EXPECT_EQ(shown.app->page().words.distinctWordCount(), fresh.app->page().words.distinctWordCount());
    EXPECT_EQ(shown.app->outputs().wordCounts, fresh.app->outputs().wordCounts);
}

TEST(LanguageListCommands, ANamedDictionaryWinsOverTheListEvenWhenItHoldsNoWord)
{
    GermanFixture f;
    // A file with no words still counts as the named dictionary, so der, die, und and aus are
    // counted with Holz, Stuhl and Bank: 7.
    const std::string empty = f.folder.write("empty.txt", "");
    f.run([&](keyloom::shell::Commands& c) { EXPECT_TRUE(c.filterPage.loadDictionaryFile(empty)); });
    f.load("de.htm", kGermanPage);
    EXPECT_EQ(f.app->outputs().filterLanguage, "");
    EXPECT_EQ(f.app->page().words.distinctWordCount(), 7); // the German words too
}

} // namespace
