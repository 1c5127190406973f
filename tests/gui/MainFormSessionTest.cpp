/*
 * Works the main window through its named widgets as a user would, then checks the outcome in
 * other widgets, in the Application object behind the window and in files on disk. A typical test
 * starts a window, loads a page through the open dialog, acts on a control and compares. Dialog
 * answers are queued on the platform object before the step that asks for them. Reading the editor
 * means showing its tab first, because a loaded page goes in there only then. Pages are compared
 * as bytes where they must survive unchanged, and with plain line feeds where the editor's text is
 * meant.
 */
#include "ByteCodec.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "keyloom/Version.h"
#include "shell/Application.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>

#include <filesystem>

namespace keyloom::testing {
namespace {

// Several tests depend on the exact words and their order: "Red" in the title comes before the
// lower-case "red" in the keywords, and each line ends in CR LF, so a break in another style would
// show up in a byte comparison.
const std::string kPage = "<html>\r\n<head>\r\n<title>Red Shoes</title>\r\n"
                          "<meta name=\"description\" content=\"Shoes for sale\">\r\n"
                          "<meta name=\"keywords\" content=\"red, shoes\">\r\n</head>\r\n"
                          "<body>\r\nred shoes and red socks\r\n</body>\r\n</html>\r\n";

class MainFormSession : public WindowFixture {
protected:
    // Loads a page of the program folder with "Load Page", through the dialog.
    std::string load(gui::MainForm& window, const std::string& name, const std::string& bytes)
    {
        // The answer to the open dialog has to be queued before the click, which returns with the
        // page loaded. The path is handed back for checks on the window title and on the saved
        // file.
        const std::string path = folder.write(name, bytes);
        platform.expectOpen(path);
        find<QPushButton>(window, "Command1").click();
        return path;
    }

    static void replaceText(QLineEdit& box, const QString& text)
    {
        // With the old content selected, the typed text takes its place instead of being added to
        // it.
        box.selectAll();
        typeText(box, text);
    }

    static QString editorText(gui::MainForm& window)
    {
        // Showing the tab is what fills the editor; without it a freshly loaded page would read as
        // an empty string. The text comes back with "\n" for each break, whatever the page uses.
        showTab(window, "Edit Page");
        return find<QPlainTextEdit>(window, "Html_Document_Editor").toPlainText();
    }

    static QString selection(gui::MainForm& window)
    {
        // The tab is shown first so that the editor holds the page when its cursor is read.
        showTab(window, "Edit Page");
        return find<QPlainTextEdit>(window, "Html_Document_Editor").textCursor().selectedText();
    }
};

TEST_F(MainFormSession, LoadPageShowsThePageAndItsAnalysis)
{
    auto window = start();
    const std::string path = load(*window, "page.html", kPage);

    EXPECT_EQ(window->windowTitle().toStdString(), path + "   Keyloom " + kVersionText);
    // The editor hands its lines back joined by "\n", so the CR LF pairs of the page are reduced
    // before comparing.
    EXPECT_EQ(editorText(*window), window->codec().toText(kPage).replace("\r\n", "\n"));
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_0").text(), "Red Shoes");
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_1").text(), "Shoes for sale");
    // "Shoes for sale" is 5 + 1 + 3 + 1 + 4 = 14 characters.
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_1").toolTip(), "This Field is 14 Characters Long");
    EXPECT_TRUE(find<QPlainTextEdit>(*window, "ReportTextBox").toPlainText().contains("Keyloom Page Report"));
    EXPECT_FALSE(find<QPlainTextEdit>(*window, "ScanKeyWords_KeyWordMatches_TextBox").toPlainText().isEmpty());
    EXPECT_TRUE(find<QLabel>(*window, "Body_Word_Count_label2").text().startsWith("Word Count="));
    EXPECT_TRUE(find<QAction>(*window, "mnu_file_QuickLoadFile1").isVisible());
    EXPECT_TRUE(find<QAction>(*window, "mnu_file_QuickLoadSlash").isVisible());
    // A depth other than zero would mean that the load entered a busy state and did not leave it.
    EXPECT_EQ(platform.busyDepth, 0);
}

TEST_F(MainFormSession, AnEditedFieldGoesIntoTheRebuiltPage)
{
    auto window = start();
    load(*window, "page.html", kPage);

    auto& description = find<QLineEdit>(*window, "MetaTag_TextBox_1");
    replaceText(description, "Blue boots");
    // Typing alone carries the text into the application's fields; no button is pressed first. The
    // number in the box's name is the index into the text array.
    EXPECT_EQ(window->application().fields().text[1], "Blue boots");
    // "Blue boots" is 4 + 1 + 5 = 10 characters, so the tip follows the typing as well.
    EXPECT_EQ(description.toolTip(), "This Field is 10 Characters Long");

    // The rebuild puts the field values into the page text. The old description must be gone
    // afterwards, which shows that its tag was replaced and not joined by a second one.
    find<QPushButton>(*window, "MetaTagFunctions_ReThreadDocument").click();
    const QString page = editorText(*window);
    EXPECT_TRUE(page.contains("content=\"Blue boots\"")) << page.toStdString();
    EXPECT_FALSE(page.contains("Shoes for sale"));
}

TEST_F(MainFormSession, SavePageWritesOverTheLoadedFileOnlyWhenThereIsOne)
{
    auto window = start();
    find<QAction>(*window, "mnu_File_SAVE").trigger(); // no page: nothing written, nothing asked

    // From here on there is a loaded file. No save dialog is queued, so the button has to write
    // straight to this path.
    const std::string path = load(*window, "page.html", kPage);
    replaceText(find<QLineEdit>(*window, "MetaTag_TextBox_6"), "Ann Smith");
    find<QToolButton>(*window, "Picture2").click();
    EXPECT_NE(readFile(path).find("content=\"Ann Smith\""), std::string::npos);
    // The editor must show the page as it was saved, new author included. Turning its line feeds
    // back into CR LF gives the bytes of the file.
    EXPECT_EQ(window->codec().toBytes(editorText(*window), "\r\n"), readFile(path));
}

TEST_F(MainFormSession, PresetsAndTheDateFillTheirFields)
{
    auto window = start();
    auto& robots = find<QComboBox>(*window, "PageMetaTags_Robots_DropDown");
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user. The test emits it by hand, otherwise the field would stay as it was.
    robots.setCurrentIndex(3);
    emit robots.activated(3);
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_9").text(), "index,follow");

    auto& revisit = find<QComboBox>(*window, "PageMetaTags_RevisitAfter_DropDown");
    revisit.setCurrentIndex(9);
    emit revisit.activated(9);
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_10").text(), "100 days");

    // The three date lists need no activated() signal: their choices are read when the button is
    // pressed. Index 0 is day 1, index 2 is March and index 4 is 2005.
    find<QComboBox>(*window, "PageMetaTags_Expires_Day").setCurrentIndex(0);
    find<QComboBox>(*window, "PageMetaTags_Expires_Month").setCurrentIndex(2);
    find<QComboBox>(*window, "PageMetaTags_Expires_Year").setCurrentIndex(4);
    find<QPushButton>(*window, "PageMetaTags_Expires_SetDate").click();
    EXPECT_EQ(find<QLineEdit>(*window, "MetaTag_TextBox_12").text(), "1 March 2005");

    // "&New" fills the lists again: they show no choice. The edited fields are not kept.
    platform.expectMessage("Save changes to the page?", base::Answer::No);
    find<QAction>(*window, "Mnu_File_new").trigger();
    // An index of -1 is Qt's value for a combo box without a choice.
    EXPECT_EQ(robots.currentIndex(), -1);
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Expires_Year").currentIndex(), -1);
}

TEST_F(MainFormSession, LoadingAnotherPageShowsSelectInThePresetLists)
{
    auto window = start();
    load(*window, "first.html", kPage);
    const char* lists[] = {"PageMetaTags_Rating_DropDown", "PageMetaTags_Robots_DropDown",
                           "PageMetaTags_RevisitAfter_DropDown", "PageMetaTags_Distribution_DropDown",
                           "PageMetaTags_Expires_Day"};
    // Each list gets a real choice first, so that the -1 found after the second load is a reset
    // and not the state it started in.
    for (const char* name : lists) {
        auto& list = find<QComboBox>(*window, name);
        list.setCurrentIndex(1);
        emit list.activated(1);
    }
    // The choices above changed the fields, so the next load asks about unsaved changes. The
    // answer must be queued before load() clicks the button.
    platform.expectMessage("Save changes to the page?", base::Answer::No);
    load(*window, "second.html", kPage);
    for (const char* name : lists)
        EXPECT_EQ(find<QComboBox>(*window, name).currentIndex(), -1) << name;
    // Qt draws the placeholder text while the index is -1, which is how "Select" can appear
    // without being an entry of the list.
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Robots_DropDown").placeholderText(), "Select");
}

TEST_F(MainFormSession, AnUneditedPageKeepsItsBytesThroughRescanAndFind)
{
    // Mixed line ends, a lone CR, a no-break space and a NUL byte.
    using namespace std::string_literals;
    // The s suffix covers the joined literal and keeps its full length; a plain C string would end
    // at the zero byte after "one". The escape \xA0 stops before the "t" because that is no
    // hexadecimal digit.
    const std::string page = "<html>\r\n<head>\r<title>T\xA0t</title>\n</head>\r\n<body>\r\n"
                             "one\0two\rred shoes\r\n</body>\r\n</html>"s;
    auto window = start();
    load(*window, "mixed.html", page);
    // The editor tab has not been shown yet, so the editor is still empty. The rescan must go on
    // working from the loaded bytes and not take that empty box for the page.
    find<QPushButton>(*window, "Command2").click();
    EXPECT_EQ(window->application().page().cache.text(), page);

    replaceText(find<QLineEdit>(*window, "Html_Document_Editor_SearchText"), "shoes");
    find<QPushButton>(*window, "Html_Document_Editor_Find").click();
    // The match lies behind mixed line ends and the zero byte, so the selection is right only if
    // page positions are mapped correctly to editor positions.
    EXPECT_EQ(selection(*window), "shoes");
    // Showing and searching the page is no edit. Had the text been read back from the editor, the
    // lone CR and LF would have come out in a single style.
    EXPECT_EQ(window->application().page().cache.text(), page);

    // Saving rebuilds the head; the rest keeps its bytes (a zero byte counts as
    // a cleared one and is left out of the page written).
    find<QAction>(*window, "mnu_File_SAVE").trigger();
    const std::string saved = readFile(folder.file("mixed.html"));
    EXPECT_NE(saved.find("T\xA0t"), std::string::npos);
    // The body is checked in two pieces, up to "one" and from "two" on, because the zero byte
    // between them is not written.
    EXPECT_NE(saved.find("<body>\r\none"), std::string::npos);
    EXPECT_NE(saved.find("two\rred shoes\r\n</body>\r\n</html>"), std::string::npos);
}

// The editor and the body box of a loaded page are filled when their tab first
// shows, not before the results; what they then show is the page and its words.
TEST_F(MainFormSession, EditPageAndViewBodyAreFilledWhenTheirTabShows)
{
    auto window = start();
    load(*window, "page.html", kPage);
    auto& editor = find<QPlainTextEdit>(*window, "Html_Document_Editor");
    auto& body = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    // The results are there at once while both boxes wait for their tabs. The report check below
    // confirms that the page was in fact loaded and scanned.
    EXPECT_EQ(editor.toPlainText(), "");
    EXPECT_EQ(body.toPlainText(), "");
    EXPECT_NE(find<QPlainTextEdit>(*window, "ReportTextBox").toPlainText(), "");

    showTab(*window, "View Body");
    // The two title words come first, then the five words of the body. The description and the
    // keywords add nothing here.
    EXPECT_EQ(body.toPlainText(), "Red, Shoes, red, shoes, and, red, socks");
    showTab(*window, "Edit Page");
    EXPECT_EQ(editor.toPlainText(), window->codec().toText(kPage).replace("\r\n", "\n"));
    // Filling the editor must not count as a change by the user, or an untouched page would be
    // treated as edited.
    EXPECT_FALSE(editor.document()->isModified());

    // A page loaded while the tab shows goes into the editor at once.
    load(*window, "second.html", "<html><body>x</body></html>");
    EXPECT_EQ(editor.toPlainText(), "<html><body>x</body></html>");
}

TEST_F(MainFormSession, TypingInTheEditorWritesBreaksInThePagesStyle)
{
    auto window = start();
    load(*window, "page.html", kPage);
    showTab(*window, "Edit Page");
    auto& editor = find<QPlainTextEdit>(*window, "Html_Document_Editor");
    // The cursor goes behind the final line break, so the typed text is appended and the expected
    // result is simply the page plus the addition.
    editor.moveCursor(QTextCursor::End);
    typeText(editor, "<!-- added -->\n");
    find<QPushButton>(*window, "Command2").click();
    // The typed "\n" is stored as CR LF because that is the break this page uses. The rescan is
    // the step that takes the edited text over from the editor.
    EXPECT_EQ(window->application().page().cache.text(), kPage + "<!-- added -->\r\n");
}

TEST_F(MainFormSession, ARunOfTheProgramAndTheNextStart)
{
    // Without a preferences file the first run starts from the defaults, which the check on the
    // sort box below relies on.
    ASSERT_FALSE(std::filesystem::exists(paths().preferencesFile));
    std::string path;
    {
        // The inner block is the first run of the program. Its window is destroyed at the closing
        // brace, before the second start reads what was written.
        auto window = start();
        path = load(*window, "page.html", kPage);

        auto& sort = find<QCheckBox>(*window, "KeyWords_SortList");
        ASSERT_TRUE(sort.isChecked());
        sort.click();
        EXPECT_EQ(window->application().flags().sortKeywords, 0);
        find<QToolButton>(*window, "Picture1").click();

        // The search ignores case unless told otherwise: "red" first meets "Red" in the title, and
        // the next hit is the lower-case word in the keywords.
        replaceText(find<QLineEdit>(*window, "Html_Document_Editor_SearchText"), "red");
        find<QPushButton>(*window, "Html_Document_Editor_Find").click();
        EXPECT_EQ(selection(*window), "Red");
        find<QPushButton>(*window, "Html_Document_Editor_DOFindNext").click();
        EXPECT_EQ(selection(*window), "red");

        find<QAction>(*window, "mnu_File_Quit").trigger();
        EXPECT_FALSE(window->isVisible());
        EXPECT_TRUE(std::filesystem::exists(paths().preferencesFile));
    }

    // The second run has to find the cleared sort option and the loaded file in the preferences,
    // as nothing is set again here.
    auto window = start();
    EXPECT_FALSE(find<QCheckBox>(*window, "KeyWords_SortList").isChecked());
    auto& entry = find<QAction>(*window, "mnu_file_QuickLoadFile1");
    EXPECT_TRUE(entry.isVisible());
    EXPECT_TRUE(entry.text().startsWith(" 1:"));
    // With no page loaded the title has nothing before its three spaces.
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("   Keyloom ") + kVersionText);

    // The entry knows its path and loads without a dialog, so no answer is queued for it.
    entry.trigger();
    EXPECT_EQ(window->windowTitle().toStdString(), path + "   Keyloom " + kVersionText);
}

TEST_F(MainFormSession, EveryWayOfQuittingWritesThePreferencesOnce)
{
    // The value 0 quits from the menu, 1 with the toolbar button and 2 by closing the window.
    const auto quitBy = [](gui::MainForm& window, int way) {
        if (way == 0)
            find<QAction>(window, "mnu_File_Quit").trigger();
        else if (way == 1)
            find<QToolButton>(window, "Picture3").click();
        else
            window.close();
    };
    for (int way = 0; way < 3; ++way) {
        const std::string preferences = paths().preferencesFile;
        // The file left by the previous round is removed, so finding one later proves that this
        // way of quitting wrote it.
        std::filesystem::remove(preferences);
        auto window = start();
        window->show();
        bool ended = false;
        // Connected before quitting, since the signal may come while quitBy() is still running.
        QObject::connect(window.get(), &gui::MainForm::programEnded, [&ended] { ended = true; });
        quitBy(*window, way);
        EXPECT_TRUE(ended) << way;
        EXPECT_FALSE(window->isVisible()) << way;
        ASSERT_TRUE(std::filesystem::exists(preferences)) << way;

        // With the file gone, a second write on closing the window again would bring it back and
        // be noticed.
        std::filesystem::remove(preferences);
        window->close();
        EXPECT_FALSE(std::filesystem::exists(preferences)) << way;
    }
}

TEST_F(MainFormSession, AnOptionChangedAfterAScanAsksForARescan)
{
    auto window = start();
    auto& hint = find<QLabel>(find<QStatusBar>(*window, "StatusBar"), "StatusHint");
    auto& sort = find<QCheckBox>(*window, "KeyWords_SortList");
    sort.click();
    EXPECT_EQ(hint.text(), ""); // nothing scanned yet
    load(*window, "page.html", kPage);
    // The second click switches sorting back on, but the page was scanned with it off, so the
    // results no longer match the options.
    sort.click();
    EXPECT_EQ(hint.text(), "Options changed: press Rescan to apply them");
    find<QPushButton>(*window, "Command2").click();
    EXPECT_EQ(hint.text(), "");
    // A typed option raises the hint just as a check box does.
    replaceText(find<QLineEdit>(*window, "HtmlDecodePref_WordDecodeStopCHR_TextBox"), " ,");
    EXPECT_EQ(hint.text(), "Options changed: press Rescan to apply them");
    // This button clears the hint too, as the rescan button did above.
    find<QToolButton>(*window, "Picture1").click();
    EXPECT_EQ(hint.text(), "");
}

TEST_F(MainFormSession, OptionControlsReachTheApplication)
{
    auto window = start();
    shell::Application& app = window->application();

    replaceText(find<QLineEdit>(*window, "Users_METATAGS_TextBox"), "boots");
    EXPECT_EQ(app.userKeywords(), "boots");
    find<QPushButton>(*window, "Users_METATAGS_Clear_Command").click();
    EXPECT_EQ(app.userKeywords(), "");
    EXPECT_EQ(find<QLineEdit>(*window, "Users_METATAGS_TextBox").text(), "");

    auto& minimum = find<QComboBox>(*window, "KeyWords_MinKeyWordMatches_DropDown");
    // The lists start at one match, so index 4 stands for five. The leading space belongs to the
    // text.
    minimum.setCurrentIndex(4);
    emit minimum.activated(4);
    EXPECT_EQ(app.minMatchesText(), " 5 Matches");

    auto& delimiters = find<QLineEdit>(*window, "HtmlDecodePref_WordDecodeStopCHR_TextBox");
    // Kept as a copy, because the next step overwrites the delimiters and the button has to bring
    // these back.
    const std::string standard = app.flags().wordDelimiters;
    replaceText(delimiters, " ,");
    EXPECT_EQ(app.flags().wordDelimiters, " ,");
    find<QPushButton>(*window, "HtmlDecodePref_WordDecodeStopCHR_Button").click();
    EXPECT_EQ(app.flags().wordDelimiters, standard);
    EXPECT_EQ(delimiters.text().toStdString(), standard);

    auto& extension = find<QComboBox>(*window, "Defaults_Users_FileExtend_DropDown");
    extension.setCurrentIndex(2);
    emit extension.activated(2);
    EXPECT_EQ(app.flags().pageExtension, ".txt");
    // The stored number is one higher than the list index: entry 2 is kept as 3.
    EXPECT_EQ(app.flags().pageExtensionIndex, 3);

    find<QCheckBox>(*window, "TagsOption_USE_META_TITLE").click();
    find<QCheckBox>(*window, "EditHtml_SearchCaseFlag").click();
    EXPECT_TRUE(app.checks().includeMetaTitle);
    EXPECT_TRUE(app.checks().searchMatchCase);

    find<QCheckBox>(*window, "MetaTag_Selection_CheckBox_4").click();
    EXPECT_TRUE(app.fields().marked[4]);
    find<QPushButton>(*window, "MetaTagFunctions_MArk_ALL_Checkboxes").click();
    // Box 12 was not touched before, so its mark can only come from the button.
    EXPECT_TRUE(find<QCheckBox>(*window, "MetaTag_Selection_CheckBox_12").isChecked());
}

TEST_F(MainFormSession, TypedFilterWordsCountAfterResort)
{
    auto window = start();
    auto& words = find<QPlainTextEdit>(*window, "WordFiltersPage_WordDictionary");
    words.moveCursor(QTextCursor::End);
    typeText(words, "shoes\n");
    // The application keeps the list with CR LF, although the box works with "\n". At this point
    // the new word is still last.
    EXPECT_EQ(window->application().filterBoxText(), "and\r\nthe\r\nshoes\r\n");
    // The cursor stays where the user typed: the box is not set again.
    EXPECT_EQ(words.textCursor().position(), words.document()->characterCount() - 1);

    // Sorting happens only on request: "shoes" now moves between "and" and "the", and the box is
    // filled anew.
    find<QPushButton>(*window, "EditWordFilters_ResortUpdateFilters").click();
    EXPECT_EQ(words.toPlainText(), "and\nshoes\nthe\n");
}

TEST_F(MainFormSession, ALongBodyIsShownInLinesAndSavedAsItIs)
{
    std::string body;
    // This gives 1200 words on a single line.
    for (int i = 0; i < 400; ++i)
        body += "oak table chair ";
    auto window = start();
    load(*window, "long.html", "<html><head><title>T</title></head><body>" + body + "</body></html>");
    const std::string& words = window->application().outputs().bodyText;
    // The stored text must have no line break of its own, otherwise the comparison with the box
    // below would prove nothing.
    ASSERT_EQ(words.find('\n'), std::string::npos);

    auto& box = find<QPlainTextEdit>(*window, "ScanKeyWords_StrippedHTMLDocument_TextBox");
    showTab(*window, "View Body");
    EXPECT_GT(box.document()->blockCount(), 5);
    // Each break in the box stands in place of a space, so putting the spaces back gives the
    // stored text.
    EXPECT_EQ(box.toPlainText().replace('\n', ' ').toStdString(), words);

    const std::string target = folder.file("body.txt");
    platform.expectSave(target);
    find<QPushButton>(*window, "ViewBody_SaveAs").click();
    // The file gets the stored text, without the breaks that were added for display.
    EXPECT_EQ(readFile(target), words);
}

TEST_F(MainFormSession, SaveReportWritesTheReportShown)
{
    auto window = start();
    load(*window, "page.html", kPage);
    const std::string target = folder.file("report.txt");
    platform.expectSave(target);
    find<QPushButton>(*window, "PageReport_SAVEAS").click();
    EXPECT_EQ(readFile(target), window->application().outputs().report);
    // The box must show the same report as the file; its line feeds become CR LF again for the
    // comparison.
    EXPECT_EQ(window->codec().toBytes(find<QPlainTextEdit>(*window, "ReportTextBox").toPlainText(), "\r\n"),
              readFile(target));
}

} // namespace
} // namespace keyloom::testing
