/*
 * Pins down the main window's widgets by object name and class: captions, order, starting values,
 * limits and how they fit at given sizes. Most tests only start the window and read it; those
 * about size go through showAt, which shows, resizes and lets the layout settle before anything is
 * measured. The last two also trigger actions and read from the scripted platform what was opened.
 * A renamed widget or a changed caption is therefore expected to fail here.
 */
#include "AboutForm.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "base/OptionRegistry.h"
#include "keyloom/Version.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>

namespace keyloom::testing {
namespace {

using MainFormLayout = WindowFixture;

// An added, dropped or moved tab fails, and the window must start on the first one, centred on its
// screen and with no page in its title.
TEST_F(MainFormLayout, TabsInOrderTheAuditAndTheHeadTagsAfterPageReportTheFirstSelected)
{
    auto window = start();
    EXPECT_EQ(window->objectName(), "MainForm");
    auto& tabs = find<QTabWidget>(*window, "SSTab1");
    // the six classic tabs in their order; the audit, readability and the head tags after the report
    const QStringList captions = {"Scan Keywords", "Edit Meta Tags", "View Body", "Page Report", "Audit",
                                  "Readability",   "Social && Head", "Edit Page", "Prefs"};
    // Fatal, because the loop below indexes `captions` by the tab's number. "Social && Head" is
    // written with two ampersands since Qt takes a single one as the mark of a shortcut letter.
    ASSERT_EQ(tabs.count(), captions.size());
    for (int i = 0; i < tabs.count(); ++i)
        EXPECT_EQ(tabs.tabText(i), captions[i]);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("   Keyloom ") + kVersionText);
    const QPoint centre = window->screen()->availableGeometry().center();
    // Two pixels across and down together are allowed, for rounding when odd sizes are halved.
    EXPECT_LE((window->frameGeometry().center() - centre).manhattanLength(), 2);
}

TEST_F(MainFormLayout, MenusWithTheirEntriesAndShortcuts)
{
    auto window = start();
    struct Entry {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // An entry with {} must have no shortcut at all: it is compared with an empty key sequence, so
    // one added by mistake fails too.
    const Entry entries[] = {
        {"Mnu_File_new", "&New", QKeySequence("Ctrl+N")},
        {"mnu_file_Load", "&Load Page", QKeySequence("Ctrl+L")},
        {"mnu_File_OpenFolder", "Open &Folder...", {}},
        {"mnu_File_CrawlSite", "&Crawl Site...", QKeySequence("Ctrl+Shift+L")},
        {"mnu_File_SAVE", "&Save Page", QKeySequence("Ctrl+S")},
        {"mnu_File_SAVESA", "&Save Page As", {}},
        {"mnu_File_Quit", "&Quit", QKeySequence("Ctrl+Q")},
        {"mnu_Help_Show_Docs", "Docs", {}},
        {"mnu_help_About", "&About", {}},
    };
    for (const Entry& entry : entries) {
        auto& action = find<QAction>(*window, entry.name);
        EXPECT_EQ(action.text(), entry.caption);
        EXPECT_EQ(action.shortcut(), entry.shortcut) << entry.name;
    }
    EXPECT_EQ(find<QMenu>(*window, "mnu_file").title(), "&File");
    EXPECT_EQ(find<QMenu>(*window, "mnu_Help").title(), "&Help");

    // The whole list is compared at once, hidden entries included, so the five quick-load entries
    // hold their places even while they cannot be seen.
    QStringList fileOrder;
    for (const QAction* action : find<QMenu>(*window, "mnu_file").actions())
        fileOrder << action->objectName();
    EXPECT_EQ(
        fileOrder,
        QStringList({"Mnu_File_new", "mnu_file_Load", "mnu_File_OpenFolder", "mnu_File_CrawlSite", "mnu_File_nothing",
                     "mnu_File_SAVE", "mnu_File_SAVESA", "mnu_File_ReopenWithEncoding_Menu", "mnu_file_QuickLoadSlash",
                     "mnu_file_QuickLoadFile1", "mnu_file_QuickLoadFile2", "mnu_file_QuickLoadFile3",
                     "mnu_file_QuickLoadFile4", "mnu_file_QuickLoadFile5", "mnu_file_slash", "mnu_File_Quit"}));
    // Without a preferences file the quick-load part of the menu stays hidden.
    EXPECT_FALSE(find<QAction>(*window, "mnu_file_QuickLoadSlash").isVisible());
    for (int entry = 1; entry <= 5; ++entry)
        EXPECT_FALSE(find<QAction>(*window, QStringLiteral("mnu_file_QuickLoadFile%1").arg(entry)).isVisible());
}

TEST_F(MainFormLayout, CommandButtonsCarryTheirCaptions)
{
    auto window = start();
    const std::pair<const char*, const char*> buttons[] = {
        {"Command1", "Load Page"},
        {"Command2", "Rescan"},
        {"Users_METATAGS_Clear_Command", "clear"},
        {"MetaTagFunctions_ReThreadDocument", "Rebuild Page"},
        {"MetaTagFunctions_MArk_ALL_Checkboxes", "Mark ALL"},
        {"MetaTagFunctions_UnMArk_ALL_Checkboxes", "UnMark ALL"},
        {"MetaTagFunctions_LoadMarked", "Load Marked"},
        {"MetaTagFunctions_SaveMarked", "Save Marked"},
        {"MetaTagFunctions_ClearALL", "Clear ALL"},
        {"MetaTagFunctions_ClearMarked", "Clear Marked"},
        {"MetaTagFunctions_PasteClipToMarked", "Paste Clip To Marked"},
        {"MetaTagFunctions_CopyMarkedToClip", "Copy Marked To Clip"},
        {"PageMetaTags_Expires_SetDate", "Set Date"},
        {"ViewBody_SaveAs", "Save Body As"},
        {"PageReport_SAVEAS", "Save Report As"},
        {"Html_Document_Editor_Find", "Find First"},
        {"Html_Document_Editor_DOFindNext", "Find Next"},
        {"HtmlDecodePref_WordDecodeStopCHR_Button", "Defaults"},
        {"EditWordFilters_LoadDictionary", "Load"},
        {"EditWordFilters_SAVE", "Save"},
        {"EditWordFilters_SAVEAS", "Save As"},
        {"EditWordFilters_MergeDictionary", "Merge"},
        {"EditWordFilters_ClearDictionary", "Clear"},
        {"EditWordFilters_ResortUpdateFilters", "Resort"},
        {"Command9", "Defaults"},
        {"WordFiltersPage_SelectDefaultWordDictionary_Button", "Select Default"},
        {"WordFiltersPage_ResetDefaultWordDictionary_Button", "Reset Default"},
    };
    // Looked up as QPushButton, so the class counts as well as the name and the caption.
    for (const auto& [name, caption] : buttons)
        EXPECT_EQ(find<QPushButton>(*window, name).text(), caption) << name;

    for (const char* name : {"LoadIcon", "Picture1", "Picture2", "Picture3", "Picture4"}) {
        auto& picture = find<QToolButton>(*window, name);
        EXPECT_FALSE(picture.icon().isNull()) << name;
        EXPECT_FALSE(picture.toolTip().isEmpty()) << name;
    }
}

TEST_F(MainFormLayout, CheckBoxesShowTheirFlagsAndCaptions)
{
    auto window = start();
    // A default-made set of flags is the reference: the boxes must show the defaults before any
    // click.
    const base::OptionFlags defaults;
    for (const base::Option* option : base::flagOptions()) {
        // Built from pointer and length, so it does not count on a terminating zero after the
        // name.
        const QString name = QString::fromLatin1(option->control.data(), option->control.size());
        auto& box = find<QCheckBox>(*window, name);
        QString caption = box.text();
        // The box needs "&&" to show one ampersand, while the option's caption holds the plain
        // character.
        caption.replace("&&", "&");
        EXPECT_EQ(caption.toStdString(), option->caption);
        EXPECT_EQ(box.isChecked(), defaults.*option->flag()) << option->control;
    }
    EXPECT_EQ(find<QCheckBox>(*window, "EditHtml_SearchCaseFlag").text(), "Match Case");
    EXPECT_EQ(find<QCheckBox>(*window, "TagsOption_USE_META_TITLE").text(), "Include Optional META TITLE");
    EXPECT_EQ(find<QCheckBox>(*window, "MetaTagEncodePref_ReplaceKnownMetaTags_CheckBox").text(),
              "Replace Known META TAGS");

    auto& minimum = find<QComboBox>(*window, "KeyWords_MinKeyWordMatches_DropDown");
    EXPECT_TRUE(minimum.isEditable());
    ASSERT_EQ(minimum.count(), 99);
    // Entry n stands for n + 1 matches, so index 98 is the 99th and last. The text starts with a
    // space, and the first entry has the singular "Match".
    EXPECT_EQ(minimum.itemText(98), " 99 Matches");
    EXPECT_EQ(minimum.currentText(), " 1 Match");
}

TEST_F(MainFormLayout, ResultBoxesAreReadOnlyTextBoxes)
{
    auto window = start();
    for (const char* name :
         {"ScanKeyWords_DocumentWordCount_TextBox", "ScanKeyWords_KeyWordMatches_TextBox",
          "ScanKeyWords_KeyWordDensity_TextBox", "ScanKeyWords_StrippedHTMLDocument_TextBox", "ReportTextBox"})
        EXPECT_TRUE(find<QPlainTextEdit>(*window, name).isReadOnly()) << name;
    EXPECT_FALSE(find<QPlainTextEdit>(*window, "Html_Document_Editor").isReadOnly());
    // The results are dropped: these four lines only ask that a widget of this class and name is
    // there.
    find<QLabel>(*window, "Body_Word_Count_Label");
    find<QLabel>(*window, "Body_Word_Count_label2");
    find<QLineEdit>(*window, "Users_METATAGS_TextBox");
    find<QLineEdit>(*window, "Html_Document_Editor_SearchText");
}

TEST_F(MainFormLayout, MetaTagRowsWithPresetsAndDateLists)
{
    auto window = start();
    // Thirteen rows, 0 to 12, each with a text box and a check box of the same number.
    for (int field = 0; field < 13; ++field) {
        auto& box = find<QLineEdit>(*window, QStringLiteral("MetaTag_TextBox_%1").arg(field));
        find<QCheckBox>(*window, QStringLiteral("MetaTag_Selection_CheckBox_%1").arg(field));
        EXPECT_EQ(box.toolTip(), "") << field;
        // Rows 8 to 12 hold the short boxes, whose greatest width must stay below that of row 0.
        if (field >= 8) {
            EXPECT_LT(box.maximumWidth(), find<QLineEdit>(*window, "MetaTag_TextBox_0").maximumWidth()) << field;
        }
    }
    const std::pair<const char*, int> presets[] = {
        {"PageMetaTags_Rating_DropDown", 4},
        {"PageMetaTags_Robots_DropDown", 7},
        {"PageMetaTags_RevisitAfter_DropDown", 10},
        {"PageMetaTags_Distribution_DropDown", 3},
    };
    for (const auto& [name, entries] : presets) {
        auto& list = find<QComboBox>(*window, name);
        // "Select" is placeholder text and no entry, so it is not in the count. It can show only
        // while no entry is current, hence the -1 below.
        EXPECT_EQ(list.count(), entries) << name;
        EXPECT_EQ(list.placeholderText(), "Select") << name;
        EXPECT_EQ(list.currentIndex(), -1) << name;
    }
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Expires_Day").count(), 31);
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Expires_Month").count(), 12);
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Expires_Year").count(), 101);
    // The year starts empty, so no date is suggested before one is picked.
    EXPECT_EQ(find<QComboBox>(*window, "PageMetaTags_Expires_Year").currentText(), "");
    // The check-box columns are headed.
    for (const char* tab : {"MetaTag", "SocialHead"})
        EXPECT_EQ(find<QLabel>(*window, QStringLiteral("%1_Selection_Heading").arg(tab)).text(), "Mark");
}

TEST_F(MainFormLayout, PrefsFramesAndTheFilterDictionary)
{
    auto window = start();
    QStringList frames;
    // Searches the whole window, other tabs included, so a new group box anywhere must be added to
    // the list below.
    for (const QGroupBox* frame : window->findChildren<QGroupBox*>())
        frames << frame->title();
    // findChildren follows the object tree, not the screen; sorting makes the comparison
    // independent of the order the frames were made in.
    frames.sort();
    EXPECT_EQ(frames, QStringList({"Audit Rules", "Environment Prefs", "Filter Dictionary", "HTML Decoder Prefs",
                                   "HTML Encoder Prefs"}));
    EXPECT_EQ(find<QGroupBox>(*window, "Frame6").title(), "Filter Dictionary");

    auto& words = find<QPlainTextEdit>(*window, "WordFiltersPage_WordDictionary");
    EXPECT_EQ(words.toolTip(), "Enter your filter words within this text box, once your done, hit Resort");
    // One word to a line, with a line end after the last.
    EXPECT_EQ(words.toPlainText(), "and\nthe\n");
    EXPECT_EQ(find<QLabel>(*window, "Label6").text(), "Default Filter Dictionary");
    find<QLineEdit>(*window, "WordFiltersPage_CurrentWordDictionary_Text");
    find<QLineEdit>(*window, "WordFiltersPage_SelectDefaultWordDictionary_Text");
    // Only that there are delimiters is checked, not which ones.
    EXPECT_FALSE(find<QLineEdit>(*window, "HtmlDecodePref_WordDecodeStopCHR_TextBox").text().isEmpty());

    auto& extension = find<QComboBox>(*window, "Defaults_Users_FileExtend_DropDown");
    EXPECT_EQ(extension.count(), 3);
    EXPECT_EQ(extension.itemText(0), ".html");
    // The extension shown at the start is not the first of the list, so it has to be chosen and
    // not left to the combo box.
    EXPECT_EQ(extension.currentText(), ".htm");
}

// Shows the window at this size with the tab of this caption in front.
void showAt(gui::MainForm& window, QSize size, const QString& tab)
{
    // A shown window cannot be made smaller than its minimum, so a size below that comes out
    // larger; tests that depend on the exact size compare it afterwards.
    window.show();
    window.resize(size);
    auto& tabs = find<QTabWidget>(window, "SSTab1");
    // A caption that no tab has leaves the current tab in front, without a failure.
    for (int i = 0; i < tabs.count(); ++i)
        if (tabs.tabText(i) == tab)
            tabs.setCurrentIndex(i);
    // Resizing and changing tabs post layout events. Without this, widths and scroll bars read
    // next could still be the old ones.
    QCoreApplication::processEvents();
}

TEST_F(MainFormLayout, ResultsAndDelimitersFitAtTheSmallestSize)
{
    const std::string page = folder.write(
        "page.html", "<html><head><title>oak</title><meta name=\"keywords\" content=\"handmade tables\"></head>"
                     "<body>handmade tables handmade tables of oak</body></html>");
    auto window = start();
    platform.expectOpen(page);
    find<QPushButton>(*window, "Command1").click();
    // The loaded page repeats a two-word keyword, so both result boxes have a real line to fit.
    showAt(*window, window->minimumSizeHint(), "Scan Keywords");
    EXPECT_LE(window->width(), 1024);
    for (const char* name : {"ScanKeyWords_KeyWordMatches_TextBox", "ScanKeyWords_KeyWordDensity_TextBox"}) {
        auto& box = find<QPlainTextEdit>(*window, name);
        // Checked first, since an empty box would have nothing to scroll and would pass the next
        // line.
        ASSERT_TRUE(box.toPlainText().contains("handmade tables")) << name;
        // A greatest scroll position of 0 means that the longest line fits the box.
        EXPECT_EQ(box.horizontalScrollBar()->maximum(), 0) << name << ": a line does not fit";
    }

    showAt(*window, window->minimumSizeHint(), "Prefs");
    auto& delimiters = find<QLineEdit>(*window, "HtmlDecodePref_WordDecodeStopCHR_TextBox");
    // Compares the room inside the frame with the drawn width of the text in the box's own font.
    EXPECT_GT(delimiters.contentsRect().width(), delimiters.fontMetrics().horizontalAdvance(delimiters.text()));
    // Kept from the smallest size, to be compared after the window has grown.
    const int narrow = delimiters.width();
    showAt(*window, QSize(1400, 1000), "Prefs");
    EXPECT_GT(delimiters.width(), narrow); // it grows with the window
}

// An 800x600 screen holds the window with its title bar; the tall tabs scroll.
TEST_F(MainFormLayout, TheWindowFitsAnSvgaScreen)
{
    auto window = start();
    // Takes the larger width and the larger height of the two. A hint of 700x500 with a minimum of
    // 640x520 would give 700x520.
    const QSize smallest = window->minimumSizeHint().expandedTo(window->minimumSize());
    EXPECT_LE(smallest.width(), 800);
    // Leaves 40 of the screen's 600 pixels for the title bar.
    EXPECT_LE(smallest.height(), 560);
    showAt(*window, QSize(800, 560), "Prefs");
    // If the Prefs tab needed more room, the window would have come out larger than asked.
    EXPECT_EQ(window->size(), QSize(800, 560));
}

TEST_F(MainFormLayout, MetaTagRowsUseTheHeightOfALargeWindow)
{
    auto window = start();
    showAt(*window, QSize(1400, 1000), "Edit Meta Tags");
    const QWidget& tab = *find<QTabWidget>(*window, "SSTab1").currentWidget();
    const QWidget& lastRow = find<QLineEdit>(*window, "MetaTag_TextBox_12");
    // The bottom edge of the last row, turned from the box's own coordinates into those of the
    // tab, as the two may have other widgets between them.
    const int lastRowBottom = lastRow.mapTo(&tab, QPoint(0, lastRow.height())).y();
    // In a tab 900 pixels high the last row must end below 600, which fails if the rows stay
    // packed at the top.
    EXPECT_GT(lastRowBottom, tab.height() * 2 / 3);
}

TEST_F(MainFormLayout, OneAboutBoxAtATime)
{
    auto window = start();
    auto& about = find<QAction>(*window, "mnu_help_About");
    about.trigger();
    // The second way to the same command, while the first box is still open, must not make
    // another.
    find<QToolButton>(*window, "Picture4").click();
    const auto boxes = window->findChildren<gui::AboutForm*>();
    // Fatal, because front() on an empty list is undefined.
    ASSERT_EQ(boxes.size(), 1);
    gui::AboutForm& box = *boxes.front();
    EXPECT_EQ(box.objectName(), "frmAbout");
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(box.windowTitle().toStdString(), std::string("About Keyloom ") + kVersionText);
    EXPECT_EQ(find<QLabel>(box, "lblTitle").text(), "Keyloom");
    EXPECT_EQ(find<QLabel>(box, "lblVersion").text().toStdString(), kVersionText);
    EXPECT_FALSE(find<QLabel>(box, "picIcon").pixmap().isNull());
    const QString description = find<QLabel>(box, "lblDescription").text();
    EXPECT_TRUE(description.startsWith("\nProgramming And Design By:"));
    // A no-break space stands before the name, so an ordinary space there would fail.
    EXPECT_TRUE(description.contains(QChar(0xA0) + QStringLiteral("KEYLOOM is a META TAG Creation")));
    EXPECT_FALSE(description.contains('\r'));
    const QPoint centre = box.screen()->availableGeometry().center();
    EXPECT_LE((box.frameGeometry().center() - centre).manhattanLength(), 2);

    find<QPushButton>(box, "Command2").click();
    // The platform notes what it was asked to open, so no browser starts. Fatal because [0] is
    // read next.
    ASSERT_EQ(platform.opened.size(), 1u);
    // The address opened must be the one the box tells the user about.
    EXPECT_TRUE(find<QLabel>(box, "lblUpdatesNote").text().contains(QString::fromStdString(platform.opened[0])));
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // prefix.
    EXPECT_EQ(platform.opened[0].rfind("https://", 0), 0u);

    find<QPushButton>(box, "Command1").click();
    // The closed box is deleted through a posted event, and no event loop runs in the test to
    // deliver it. Without this line the box would still be among the window's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->findChildren<gui::AboutForm*>().isEmpty());
    about.trigger();
    // The command must make a fresh box after the old one is gone, not hold on to the deleted one.
    EXPECT_EQ(window->findChildren<gui::AboutForm*>().size(), 1);
}

TEST_F(MainFormLayout, DocsOpensTheDocumentationBesideTheProgram)
{
    // The folder and its page are in place before the window starts and the command looks for
    // them.
    std::filesystem::create_directories(folder.path() / "docs");
    folder.write("docs/index.htm", "<html></html>");
    auto window = start();
    find<QAction>(*window, "mnu_Help_Show_Docs").trigger();
    ASSERT_EQ(platform.opened.size(), 1u);
    // The full path in the test's folder is expected, so a relative one would fail.
    EXPECT_EQ(platform.opened[0], folder.file("docs/index.htm"));
}

} // namespace
} // namespace keyloom::testing
