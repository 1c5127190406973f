/*
 * Runs whole user commands against the application and checks what a user would notice: window
 * title, fields, result boxes, editor text and files on disk. Each test builds its own fixture,
 * scripts the answers to the dialogs and messages a command will raise, and then sends the command
 * through f.run, whose callback receives the command groups. Answers have to be scripted first,
 * because the command asks for them while it runs. Steps within a test build on one another: page,
 * options and filter box stay as the previous command left them.
 */
#include "shell/Application.h"

#include "AppFixture.h"
#include "ScriptedProgress.h"
#include "shell/Messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using keyloom::base::Answer;
using keyloom::shell::Application;
using keyloom::testing::readFile;
namespace messages = keyloom::shell::messages;

namespace {

// Line ends are spelled out as CR LF because tests compare the editor, the cache and saved files
// with this text byte for byte. The title arrives in field 0 and the description in field 1.
const std::string kPage = "<html>\r\n<head>\r\n<title>Red Shoes</title>\r\n"
                          "<meta name=\"description\" content=\"Shoes for sale\">\r\n"
                          "<meta name=\"keywords\" content=\"red, shoes\">\r\n</head>\r\n"
                          "<body>\r\nred shoes and red socks\r\n</body>\r\n</html>\r\n";

using Fixture = keyloom::testing::AppFixture;

} // namespace

// The title is the file name followed by three spaces and the program name, so without a page it
// begins with the spaces. The two filter words come from the standard dictionary and are shown one
// per line.
TEST(Application, StartsWithDefaultsAndNoPage)
{
    Fixture f;
    EXPECT_EQ(f.app->windowTitle(), "   Keyloom V1.62");
    EXPECT_EQ(f.app->currentFileName(), "");
    EXPECT_FALSE(f.app->quickLoadMenu().separatorVisible);
    EXPECT_EQ(f.app->flags().sortKeywords, 1);
    EXPECT_EQ(f.app->minMatchesText(), " 1 Match");
    EXPECT_EQ(f.app->filterBoxText(), "and\r\nthe\r\n");
}

TEST(Application, LoadThroughTheDialogScansThePage)
{
    Fixture f;
    const std::string path = f.load("page.html", kPage, 2);
    EXPECT_EQ(f.app->windowTitle(), path + "   Keyloom V1.62");
    EXPECT_EQ(f.editor.text, kPage);
    // The load is scripted with 2 but 3 is stored. SaveAsKeepsTheLoadedName sees the same shift
    // for the save dialog.
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 3); // the text files filter
    // Only the number in front is compared.
    EXPECT_EQ(f.app->quickLoadMenu().caption[0].substr(0, 3), " 1:");
    EXPECT_EQ(f.app->fields().text[1], "Shoes for sale");
    EXPECT_NE(f.app->outputs().report.text().find("Keyloom Page Report"), std::string::npos);
    EXPECT_EQ(f.platform.busyCalls, 1); // one busy pointer for the load and its scan
    // A depth of zero shows that the busy pointer was released as often as it was set.
    EXPECT_EQ(f.platform.busyDepth, 0);
}

// An empty name from the dialog means the user cancelled. Opening then stores -1 as the extension
// index, while a cancelled save stores 0, as CancelledSaveDialogStoresZero checks.
TEST(Application, CancelledOpenDialogStoresMinusOne)
{
    Fixture f;
    f.platform.expectOpen("");
    f.run([&](auto& c) { c.pages.loadPage(); });
    EXPECT_EQ(f.app->flags().pageExtensionIndex, -1);
    EXPECT_EQ(f.app->currentFileName(), "");
}

// A load must not touch the current page until the new file has been read. Name, cache, report and
// editor are all compared with their state before the failed attempt.
TEST(Application, FailedLoadKeepsThePageShown)
{
    Fixture f;
    const std::string shown = f.load("page.html", kPage);
    const std::string report = f.app->outputs().report;
    // A directory with a page's name can be picked in the dialog but not read as a file, which
    // forces the read error.
    std::filesystem::create_directory(f.folder.path() / "folder.html");
    f.platform.expectOpen(f.folder.file("folder.html"));
    f.platform.expectMessage(std::string(messages::kReadError));
    f.run([&](auto& c) { c.pages.loadPage(); });
    EXPECT_EQ(f.app->currentFileName(), shown);
    EXPECT_EQ(f.app->page().cache.length(), static_cast<std::int64_t>(kPage.size()));
    EXPECT_EQ(f.app->outputs().report, report);
    EXPECT_EQ(f.editor.text, kPage);
}

// The generation number tells whether the lists were refilled. It is compared only for change, not
// for a step of one, so a load may raise it more than once.
TEST(Application, OnlyASuccessfulLoadRefillsTheLists)
{
    Fixture f;
    const std::uint64_t atStart = f.app->dropDownsGeneration();
    f.load("page.html", kPage);
    const std::uint64_t afterLoad = f.app->dropDownsGeneration();
    EXPECT_NE(afterLoad, atStart);
    std::filesystem::create_directory(f.folder.path() / "folder.html");
    f.platform.expectOpen(f.folder.file("folder.html"));
    f.platform.expectMessage(std::string(messages::kReadError));
    f.run([&](auto& c) { c.pages.loadPage(); });
    EXPECT_EQ(f.app->dropDownsGeneration(), afterLoad);
}

// An empty file does replace the page, so title and cache change, but there is nothing to scan and
// the report of the previous page stays.
TEST(Application, EmptyFileLoadsWithoutAScan)
{
    Fixture f;
    f.load("page.html", kPage);
    const std::string report = f.app->outputs().report;
    const std::string empty = f.load("empty.html", "");
    EXPECT_EQ(f.app->page().cache.length(), 0);
    // The buffer holds one zero byte beyond the length of 0, so length() and bytes().size() differ
    // even for an empty page.
    EXPECT_EQ(f.app->page().cache.bytes(), std::string(1, '\0'));
    EXPECT_EQ(f.app->windowTitle(), empty + "   Keyloom V1.62");
    EXPECT_EQ(f.app->outputs().report, report);
}

// The buffer is larger than the text, by an amount that depends on where the text came from. An
// unedited page keeps the one extra byte of its load, while edited text gets five: the new title
// line has 19 characters plus CR LF, so length is 21 and the buffer 26.
TEST(Application, RescanUsesTheEditedTextWithFiveSpareBytes)
{
    Fixture f;
    f.load("page.html", kPage);
    f.run([&](auto& c) { c.pages.rescanPage(); });
    EXPECT_EQ(f.app->page().cache.bytes().size(), kPage.size() + 1);
    f.editor.type("<title>Blue</title>\r\n");
    f.run([&](auto& c) { c.pages.rescanPage(); });
    EXPECT_EQ(f.app->page().cache.length(), 21);
    EXPECT_EQ(f.app->page().cache.bytes().size(), 21u + 5u);
    EXPECT_EQ(f.app->fields().text[0], "Blue");
}

// The options in force are compared with those of the last scan, so the answer is false before the
// first scan, after a rescan, once an option is set back, and when the page is gone.
TEST(Application, OptionsChangedAfterAScanWaitForTheRescan)
{
    Fixture f;
    // Switching sorting off before the load makes the first entry of the list below, which
    // switches it on, a real change.
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, false); });
    EXPECT_FALSE(f.app->optionsChangedSinceScan()); // no page scanned yet
    f.load("page.html", kPage);
    EXPECT_FALSE(f.app->optionsChangedSinceScan());

    const std::function<void(keyloom::shell::OptionCommands&)> changes[] = {
        [](keyloom::shell::OptionCommands& o) { o.setFlag(&keyloom::base::OptionFlags::sortKeywords, true); },
        [](keyloom::shell::OptionCommands& o) { o.setFlag(&keyloom::base::OptionFlags::includeAltText, false); },
        [](keyloom::shell::OptionCommands& o) { o.setWordDelimiters(" ,"); },
        [](keyloom::shell::OptionCommands& o) { o.setMinMatchesText(" 3 Matches"); },
        [](keyloom::shell::OptionCommands& o) { o.setUserKeywords("boots"); },
    };
    for (const auto& change : changes) {
        f.run([&](auto& c) { change(c.options); });
        EXPECT_TRUE(f.app->optionsChangedSinceScan());
        // Rescanning after each change takes the current options as the new reference. Without it
        // the answer would stay true from the first change on, and the later entries would prove
        // nothing.
        f.run([&](auto& c) { c.pages.rescanPage(); });
        EXPECT_FALSE(f.app->optionsChangedSinceScan());
    }
    // Sorting is on after the loop, so off and then on again ends where the last scan was made.
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, false); });
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, true); });
    EXPECT_FALSE(f.app->optionsChangedSinceScan()); // back as scanned
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::swapContentAndNameOrder, true); });
    EXPECT_FALSE(f.app->optionsChangedSinceScan()); // applies when the page is rebuilt

    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, false); });
    // Sorting differs from the last scan at this point, so the false below comes from there being
    // no page any more.
    f.run([&](auto& c) { c.pages.newPage(); });
    EXPECT_FALSE(f.app->optionsChangedSinceScan());
}

// Rescanning must cope with an empty editor and leave the cache empty.
TEST(Application, RescanWithoutAPageRuns)
{
    Fixture f;
    f.run([&](auto& c) { c.pages.rescanPage(); });
    EXPECT_EQ(f.app->page().cache.length(), 0);
}

// Both commands have to give up before they reach a dialog or message, so the platform has
// recorded neither.
TEST(Application, SaveWithoutAPageDoesNothing)
{
    Fixture f;
    f.run([&](auto& c) { c.pages.savePage(); });
    f.run([&](auto& c) { c.pages.savePageAs(); });
    EXPECT_TRUE(f.platform.messages.empty());
    EXPECT_TRUE(f.platform.dialogs.empty());
}

// Saving rebuilds the page but may change only the tags it manages. The body mixes a lone CR, CR
// LF and a lone LF, and the page ends without a line break, so any normalising of line ends would
// show.
TEST(Application, SaveKeepsEveryOtherByteOfThePage)
{
    Fixture f;
    const std::string page =
        "<html>\r\n<head>\r\n<title>T</title>\r\n</head>\r\n<body>\rone\r\ntwo\n</body>\r\n</html>";
    const std::string path = f.load("page.html", page);
    f.run([&](auto& c) { c.pages.rescanPage(); });
    f.run([&](auto& c) { c.pages.savePage(); });
    // The title is written afresh in upper case directly after the opening head tag and the old
    // one is taken out, which leaves two line breaks before the closing head tag.
    const std::string expected =
        "<html>\r\n<head><TITLE>T</TITLE>\r\n\r\n</head>\r\n<body>\rone\r\ntwo\n</body>\r\n</html>";
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(f.editor.text, expected);
    EXPECT_EQ(f.app->currentFileName(), path);
}

// Save As writes a copy and keeps working on the original. The field is changed only after the
// copy is written, so the next plain save shows which file it goes to: the original gets the new
// text and the copy does not.
TEST(Application, SaveAsKeepsTheLoadedName)
{
    Fixture f;
    const std::string original = f.load("page.html", kPage);
    const std::string copy = f.folder.file("copy.html");
    f.platform.expectSave(copy, 2);
    f.run([&](auto& c) { c.pages.savePageAs(); });
    EXPECT_TRUE(std::filesystem::exists(copy));
    EXPECT_EQ(f.app->currentFileName(), original);
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 3); // the text files filter
    f.run([&](auto& c) { c.metaFields.setFieldText(1, "Changed"); });
    f.run([&](auto& c) { c.pages.savePage(); });
    EXPECT_NE(readFile(original).find("content=\"Changed\""), std::string::npos);
    EXPECT_EQ(readFile(copy).find("Changed"), std::string::npos);
}

TEST(Application, CancelledSaveDialogStoresZero)
{
    Fixture f;
    f.load("page.html", kPage);
    // An empty name plays the cancelled dialog.
    f.platform.expectSave("");
    f.run([&](auto& c) { c.pages.savePageAs(); });
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 0);
}

// After a failed save the editor and cache must still hold the page as loaded, not the rebuilt
// text that a successful save puts into the editor.
TEST(Application, FailedSaveShowsTheMessageAndKeepsEverything)
{
    Fixture f;
    const std::string path = f.load("page.html", kPage);
    // Makes "plain" an ordinary file, so the path chosen below, which uses it as a folder, cannot
    // be created.
    f.folder.write("plain", "x");
    f.platform.expectSave(f.folder.file("plain/page.html"));
    f.platform.expectMessage(std::string(messages::kWriteError));
    f.run([&](auto& c) { c.pages.savePageAs(); });
    EXPECT_EQ(f.editor.text, kPage);
    EXPECT_EQ(f.app->page().cache.text(), kPage);
    EXPECT_EQ(readFile(path), kPage);
    // The busy pointer has to be released on the error path too.
    EXPECT_EQ(f.platform.busyDepth, 0);
}

// The page has no opening html tag, so a rebuild asks first. No leaves the editor text untouched.
// Yes rebuilds anyway, and the changed description field gives the test something to find in the
// result.
TEST(Application, RebuildAsksAboutABrokenOutline)
{
    Fixture f;
    const std::string page = "<head><title>x</title></head><body>text</body>";
    f.load("page.html", page);
    f.platform.expectMessage("WARNING - Page Is Missing Opening <HTML> TAG - IGNORE this ERROR and REBUILD ANYWAY ? ",
                             Answer::No);
    f.run([&](auto& c) { c.pages.rebuildPage(); });
    EXPECT_EQ(f.editor.text, page);
    f.platform.expectMessage("WARNING - Page Is Missing Opening <HTML> TAG - IGNORE this ERROR and REBUILD ANYWAY ? ",
                             Answer::Yes);
    f.run([&](auto& c) { c.metaFields.setFieldText(1, "About x"); });
    f.run([&](auto& c) { c.pages.rebuildPage(); });
    EXPECT_NE(f.editor.text.find("<META content=\"About x\" name=\"description\">"), std::string::npos);
    EXPECT_EQ(f.platform.messages.back().title, "WARNING");
}

// The load recorded where each tag lies in the text. The edit shortens the page after that and no
// rescan follows, so those positions no longer fit. The checks look at the text behind the removed
// tag, where clearing an old position would do damage.
TEST(Application, RebuildRemovesOnlyTagsStillInThePage)
{
    Fixture f;
    f.load("page.html", kPage);
    // The user removes the description tag in the page editor; its old span must not be cleared.
    std::string edited = kPage;
    const std::string tag = "<meta name=\"description\" content=\"Shoes for sale\">\r\n";
    edited.erase(edited.find(tag), tag.size());
    f.editor.type(edited);
    f.run([&](auto& c) { c.pages.rebuildPage(); });
    EXPECT_NE(f.editor.text.find("<body>\r\nred shoes and red socks\r\n</body>"), std::string::npos);
    EXPECT_NE(f.editor.text.find("</head>\r\n"), std::string::npos);
}

// Title, editor, report, keyword matches and fields are emptied. The word count label is read
// before the command because it is meant to stay as the last scan left it.
TEST(Application, NewClearsThePageButKeepsTheCountLabels)
{
    Fixture f;
    f.load("page.html", kPage);
    const std::string label = f.app->outputs().uniqueWordCountLabel;
    f.run([&](auto& c) { c.pages.newPage(); });
    EXPECT_EQ(f.app->windowTitle(), "   Keyloom V1.62");
    EXPECT_EQ(f.editor.text, "");
    EXPECT_EQ(f.app->outputs().report, "");
    EXPECT_EQ(f.app->outputs().keywordMatches, "");
    EXPECT_EQ(f.app->fields().text[1], "");
    EXPECT_EQ(f.app->outputs().uniqueWordCountLabel, label);
}

// The next search starts one position after the start of the last match, not after its end. In
// "aaa" the matches for "aa" are therefore at 0 and 1. From position 2 only one letter is left, so
// the search wraps and finds 0 again.
TEST(Application, SearchFindsOverlappingMatchesAndWraps)
{
    Fixture f;
    f.load("page.html", "aaa");
    f.run([&](auto& c) { c.pages.findInPage("aa"); });
    EXPECT_EQ(f.editor.selectionStart, 0);
    EXPECT_EQ(f.editor.selectionLength, 2);
    f.run([&](auto& c) { c.pages.findNextInPage("aa"); });
    EXPECT_EQ(f.editor.selectionStart, 1);
    f.run([&](auto& c) { c.pages.findNextInPage("aa"); });
    EXPECT_EQ(f.editor.selectionStart, 0);
    EXPECT_EQ(f.app->searchNextPosition(), 1);
}

// Case is ignored until the check is set, so "head" matches the upper-case tag at position 1,
// after the bracket. With the check set nothing matches, and both the selection and the next
// search position go back to 0.
TEST(Application, SearchCaseRule)
{
    Fixture f;
    f.load("page.html", "<HEAD>x</HEAD>");
    f.run([&](auto& c) { c.pages.findInPage("head"); });
    EXPECT_EQ(f.editor.selectionStart, 1);
    EXPECT_EQ(f.editor.selectionLength, 4);
    f.run([&](auto& c) { c.options.setCheck(&keyloom::shell::WindowChecks::searchMatchCase, true); });
    f.run([&](auto& c) { c.pages.findInPage("head"); });
    EXPECT_EQ(f.editor.selectionStart, 0);
    EXPECT_EQ(f.editor.selectionLength, 0);
    EXPECT_EQ(f.app->searchNextPosition(), 0);
}

// Position 4 exists only in the typed text; the loaded page would give 0. No rescan is needed
// before searching.
TEST(Application, SearchesTheEditedText)
{
    Fixture f;
    f.load("page.html", "abc");
    f.editor.type("xyz abc");
    f.run([&](auto& c) { c.pages.findInPage("abc"); });
    EXPECT_EQ(f.editor.selectionStart, 4);
}

// end() writes the preferences and f.start() starts the application again on them. The changed
// option and the quick load entry must both come back, and the entry must still lead to the file
// without a dialog.
TEST(Application, QuitWritesPreferencesThatTheNextStartReads)
{
    Fixture f;
    const std::string path = f.load("page.html", kPage);
    f.run([&](auto& c) { c.options.setFlag(&keyloom::base::OptionFlags::sortKeywords, false); });
    ASSERT_TRUE(f.app->end());
    f.start();
    EXPECT_EQ(f.app->flags().sortKeywords, 0);
    EXPECT_EQ(f.app->quickLoadMenu().visible[0], true);
    f.run([&](auto& c) { c.pages.loadQuickLoadEntry(0); });
    EXPECT_EQ(f.app->currentFileName(), path);
}

// One failed read does not drop the entry, so the file can be loaded from the menu again if it
// comes back.
TEST(Application, QuickLoadOfADeletedFileReportsAndKeepsTheEntry)
{
    Fixture f;
    const std::string path = f.load("page.html", kPage);
    std::filesystem::remove(path);
    f.platform.expectMessage(std::string(messages::kReadError));
    f.run([&](auto& c) { c.pages.loadQuickLoadEntry(0); });
    EXPECT_TRUE(f.app->quickLoadMenu().visible[0]);
}

// The progress callback plays a user who clicks while a scan is running. f.run returns false for a
// command it refuses, and the page text must be the same afterwards.
TEST(Application, CommandsArrivingDuringAScanAreIgnored)
{
    Fixture f;
    f.load("page.html", kPage);
    int refused = 0;
    keyloom::testing::ScriptedProgress progress;
    progress.onReport = [&] {
        // Tries the commands only while the application calls itself busy, as they would be
        // accepted at other times.
        if (f.app->busy()) {
            // Either would change the page; the load would also ask for a dialog the script does not expect.
            EXPECT_FALSE(f.run([&](auto& c) { c.pages.loadPage(); }));
            EXPECT_FALSE(f.run([&](auto& c) { c.pages.newPage(); }));
            ++refused;
        }
    };
    f.work.setProgress(progress);
    f.run([&](auto& c) { c.pages.rescanPage(); });
    // The scripted progress is a local object that is destroyed before the fixture, so the fixture
    // is switched back to reporting nowhere.
    f.work.setProgress(keyloom::base::noProgress());
    // Without this the test would pass even if no report arrived during the busy time and nothing
    // had been tried.
    EXPECT_GT(refused, 0);
    EXPECT_EQ(f.editor.text, kPage);
}

// Clearing the filters and overwriting the standard dictionary need a Yes. With No the filter box
// keeps its words, and after the refused save the current dictionary name stays empty.
TEST(Application, FilterPageQuestions)
{
    Fixture f;
    f.platform.expectMessage("WARNING - Clear Filters ? Are you sure ?", Answer::No);
    f.run([&](auto& c) { c.filterPage.clearDictionary(); });
    EXPECT_EQ(f.app->filterBoxText(), "and\r\nthe\r\n");
    f.platform.expectMessage("WARNING - Clear Filters ? Are you sure ?", Answer::Yes);
    f.run([&](auto& c) { c.filterPage.clearDictionary(); });
    EXPECT_EQ(f.app->filterBoxText(), "");

    f.run([&](auto& c) { c.filterPage.setDictionaryText("cat\r\ndog"); });
    f.run([&](auto& c) { c.filterPage.saveDictionary(); }); // current name empty: no question
    // With no current name the standard dictionary file is written. The text had no line break
    // after "dog"; the file ends with two.
    EXPECT_EQ(readFile(f.folder.file("dictionary/Keyloom_Standard.txt")), "cat\r\ndog\r\n\r\n");

    const std::string standard = f.folder.file("dictionary/Keyloom_Standard.txt");
    // Choosing the standard file in the dialog is what triggers the overwrite question, so the
    // dialog is answered first and the question second.
    f.platform.expectSave(standard);
    f.platform.expectMessage("WARNING - Overwrite Keyloom Default Filter Dictionary ? Are you sure ?", Answer::No);
    f.run([&](auto& c) { c.filterPage.saveDictionaryAs(); });
    EXPECT_EQ(f.app->currentDictionaryName(), "");
}

// Merging adds the words of a file to those in the box, sorts them and keeps a duplicate once:
// "the" is in both sources and appears one time. The current name stays as it was, since the box
// no longer matches a single file. Loading replaces the words and takes over the name.
TEST(Application, MergeAndLoadDictionaries)
{
    Fixture f;
    const std::string merge = f.folder.write("merge.txt", "and, the");
    f.run([&](auto& c) { c.filterPage.setDictionaryText("the\r\ncat\r\n"); });
    f.platform.expectOpen(merge);
    f.run([&](auto& c) { c.filterPage.mergeDictionary(); });
    EXPECT_EQ(f.app->filterBoxText(), "and\r\ncat\r\nthe\r\n");
    EXPECT_EQ(f.app->currentDictionaryName(), "");

    const std::string other = f.folder.write("other.txt", "dog");
    f.platform.expectOpen(other);
    f.run([&](auto& c) { c.filterPage.loadDictionary(); });
    EXPECT_EQ(f.app->filterBoxText(), "dog\r\n");
    EXPECT_EQ(f.app->currentDictionaryName(), other);
}

TEST(Application, ReportAndBodySaveThroughTheDialog)
{
    Fixture f;
    f.platform.expectSave(f.folder.file("unused.txt"));
    f.run([&](auto& c) { c.results.saveBodyText(); }); // empty body box: an empty file
    f.run([&](auto& c) { c.results.saveReport(); });   // no report: no dialog
    f.load("page.html", kPage);
    // The name is given without an extension, and the file is then read back as report.txt, so
    // saving adds it.
    f.platform.expectSave(f.folder.file("report"));
    f.run([&](auto& c) { c.results.saveReport(); });
    EXPECT_EQ(readFile(f.folder.file("report.txt")), f.app->outputs().report);
    EXPECT_EQ(f.platform.dialogs.back().filter, "Text files (*.txt)|*.txt|");
    EXPECT_EQ(f.platform.dialogs.back().filterIndex, 1);

    f.platform.expectSave(f.folder.file("body.txt"));
    f.run([&](auto& c) { c.results.saveBodyText(); });
    EXPECT_EQ(readFile(f.folder.file("body.txt")), f.app->outputs().bodyText);
}

// A list file has a line of name, colon and value. A comma in the value is written as &coma& and
// turned back when the list is loaded.
TEST(Application, MetaTagListRoundTrip)
{
    Fixture f;
    f.run([&](auto& c) { c.metaFields.setFieldText(1, "one, two"); });
    f.run([&](auto& c) { c.metaFields.setFieldMarked(1, true); });
    const std::string list = f.folder.file("list.tag");
    f.platform.expectSave(f.folder.file("list"));
    f.run([&](auto& c) { c.metaFields.saveList(); });
    EXPECT_EQ(readFile(list), "description:one&coma& two\r\n");
    // Empties the field first, so the text checked at the end can only have come from the file.
    f.run([&](auto& c) { c.metaFields.clearAll(); });
    f.platform.expectOpen(list);
    f.run([&](auto& c) { c.metaFields.loadList(); });
    EXPECT_EQ(f.app->fields().text[1], "one, two");
}

// The choices carry a leading space, as in " 1", which is trimmed before the value goes into the
// field. The date parts are then joined with single spaces, giving "1 March 2005".
TEST(Application, PresetsAndDateFillTheirFields)
{
    Fixture f;
    f.run([&](auto& c) { c.metaFields.choosePreset(keyloom::shell::PresetList::RevisitAfter, " 100 days"); });
    EXPECT_EQ(f.app->fields().text[10], "100 days");
    f.run([&](auto& c) { c.metaFields.setExpiryDate(" 1", "March", " 2005"); });
    EXPECT_EQ(f.app->fields().text[12], "1 March 2005");
    f.run([&](auto& c) { c.options.chooseFileExtension(".html"); });
    EXPECT_EQ(f.app->flags().pageExtensionIndex, 1);
    EXPECT_EQ(f.app->flags().pageExtension, ".html");
}

// The first call finds no guide, so it names the expected path in a message and opens nothing.
// Once the file exists, the same call opens it without a message.
TEST(Application, DocsOpenTheGuideBesideTheProgramOrSayWhereItBelongs)
{
    Fixture f;
    const std::string guide = f.folder.file("docs/index.htm");
    f.platform.expectMessage(messages::guideMissing(guide));
    f.app->showDocs();
    EXPECT_TRUE(f.platform.opened.empty());
    EXPECT_NE(f.platform.messages.at(0).text.find(guide), std::string::npos);

    std::filesystem::create_directory(f.folder.path() / "docs");
    f.folder.write("docs/index.htm", "<html></html>");
    f.app->showDocs();
    ASSERT_EQ(f.platform.opened.size(), 1u);
    EXPECT_EQ(f.platform.opened[0], guide);
}

// The file exists and is readable, so the refusal is due to its name alone. The name holds a
// quote, commas and pairs of key and value like those in the preferences, which could be read back
// as separate settings. Neither the stored name nor the filter words may change.
TEST(Application, ADefaultDictionaryWhoseNameThePreferencesCannotKeepIsRefused)
{
    Fixture f;
    const std::string name = f.folder.write("x\",Audit_Rules:title-missing=off,Keywords_Sorted: 0,.txt", "oak\r\n");
    f.platform.expectOpen(name);
    f.platform.expectMessage(messages::defaultDictionaryNotKept(name));
    f.run([](keyloom::shell::Commands& c) { c.filterPage.chooseDefaultDictionary(); });
    EXPECT_EQ(f.app->flags().defaultDictionaryFile, "");
    EXPECT_EQ(f.app->filterBoxText(), "and\r\nthe\r\n") << "the standard dictionary stays";
}

// The device can be opened but delivers zero bytes without end, so reading it like a dictionary
// would not finish. Start has to notice that it is not an ordinary file, report it and go on with
// the standard words.
TEST(Application, DefaultDictionaryThatIsNotAFileIsSkippedAtStart)
{
    Fixture f;
    const std::string prefs = f.folder.write("prefs.txt", "DefaultWordFilterDictionary:/dev/zero\r\n");
    f.platform.expectMessage(messages::defaultDictionarySkipped("/dev/zero"));
    f.start(prefs);
    EXPECT_EQ(f.app->filterBoxText(), "and\r\nthe\r\n") << "the standard dictionary stays";
    // Skipping the file does not erase the user's setting.
    EXPECT_EQ(f.app->flags().defaultDictionaryFile, "/dev/zero");
}
