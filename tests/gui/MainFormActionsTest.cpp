/*
 * Checks that a command of the main window is one QAction, whichever menu entry, picture button,
 * push button or shortcut sets it off. The fixture counts an action's triggered signal, so clicks
 * on different controls must add up in one counter. Tests that press keys first need a shown,
 * active window, while the others work on a window that may stay hidden. Pages are written to the
 * test's folder, and the platform's queued answers stand in for the file dialogs.
 */
#include "AboutForm.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "keyloom/Version.h"
#include "shell/Application.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <map>

namespace keyloom::testing {
namespace {

const std::string kPage = "<html><head><title>Red Shoes</title></head><body>red shoes</body></html>";

class MainFormActions : public WindowFixture {
protected:
    // Counts every trigger of the action, whatever control or key triggered it.
    int& countTriggers(QAction& action)
    {
        // A new entry starts at 0, and references into a std::map stay valid as others are added,
        // so the caller can keep this one. Call it once for an action: a second call would connect
        // again and count each trigger twice.
        int& count = m_triggers[&action];
        QObject::connect(&action, &QAction::triggered, &action, [&count] { ++count; });
        return count;
    }

    // A window on screen and active, so that its shortcuts take key presses.
    std::unique_ptr<gui::MainForm> startActive()
    {
        auto window = start();
        window->show();
        window->activateWindow();
        // EXPECT, because ASSERT returns without a value and cannot be used in a function that
        // returns one.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return window;
    }

private:
    std::map<QAction*, int> m_triggers;
};

TEST_F(MainFormActions, EachPictureButtonShowsTheActionOfItsMenuEntry)
{
    auto window = start();
    struct Picture {
        const char* button;
        const char* action;
        const char* menu; // null: the command has no menu entry
        const char* toolTip;
    };
    const Picture pictures[] = {
        {"LoadIcon", "mnu_file_Load", "mnu_file", "Load Page"}, {"Picture1", "RescanPage", nullptr, "Rescan"},
        {"Picture2", "mnu_File_SAVE", "mnu_file", "Save Page"}, {"Picture3", "mnu_File_Quit", "mnu_file", "Quit"},
        {"Picture4", "mnu_help_About", "mnu_Help", "About"},
    };
    for (const Picture& picture : pictures) {
        auto& button = find<QToolButton>(*window, picture.button);
        auto& action = find<QAction>(*window, picture.action);
        // The very same action object, not one with an equal caption.
        EXPECT_EQ(button.defaultAction(), &action) << picture.button;
        EXPECT_EQ(button.toolTip(), picture.toolTip) << picture.button;
        EXPECT_FALSE(button.icon().isNull()) << picture.button;
        EXPECT_EQ(button.iconSize(), QSize(32, 32)) << picture.button;
        // The menus show captions only, and keep their width.
        EXPECT_TRUE(action.icon().isNull()) << picture.action;
        if (picture.menu) {
            EXPECT_TRUE(find<QMenu>(*window, picture.menu).actions().contains(&action)) << picture.action;
        }
    }

    // A change of the action reaches its button, which keeps its picture.
    auto& save = find<QAction>(*window, "mnu_File_SAVE");
    auto& button = find<QToolButton>(*window, "Picture2");
    // A QToolButton takes its properties from its default action again when that action changes.
    // The action has no icon, so the button's own picture could be lost here.
    save.setEnabled(false);
    EXPECT_FALSE(button.isEnabled());
    EXPECT_FALSE(button.icon().isNull());
    save.setEnabled(true);
    EXPECT_TRUE(button.isEnabled());
}

TEST_F(MainFormActions, ButtonsOfOneCommandTriggerItsOneAction)
{
    const std::string path = folder.write("page.html", kPage);
    auto window = start();
    int& loads = countTriggers(find<QAction>(*window, "mnu_file_Load"));
    int& rescans = countTriggers(find<QAction>(*window, "RescanPage"));
    int& saves = countTriggers(find<QAction>(*window, "mnu_File_SAVE"));
    int& abouts = countTriggers(find<QAction>(*window, "mnu_help_About"));

    // A load asks for one file, so an answer is queued ahead of each of the two clicks.
    platform.expectOpen("");
    find<QPushButton>(*window, "Command1").click();
    platform.expectOpen(path);
    find<QToolButton>(*window, "LoadIcon").click();
    // One click on the push button and one on the picture, counted by a single action.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(window->application().currentFileName(), path);

    find<QPushButton>(*window, "Command2").click();
    find<QToolButton>(*window, "Picture1").click();
    EXPECT_EQ(rescans, 2);

    find<QToolButton>(*window, "Picture2").click();
    EXPECT_EQ(saves, 1);

    find<QToolButton>(*window, "Picture4").click();
    EXPECT_EQ(abouts, 1);
    EXPECT_EQ(window->findChildren<gui::AboutForm*>().size(), 1);
    EXPECT_TRUE(platform.allConsumed());
}

TEST_F(MainFormActions, QuitFromItsPictureEndsTheProgram)
{
    auto window = start();
    window->show();
    bool ended = false;
    QObject::connect(window.get(), &gui::MainForm::programEnded, [&ended] { ended = true; });
    find<QToolButton>(*window, "Picture3").click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(MainFormActions, ShortcutsRunTheirCommands)
{
    const std::string path = folder.write("page.html", kPage);
    auto window = startActive();

    platform.expectOpen(path);
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_L));
    // The window title is the path, three spaces, the program's name and its version.
    EXPECT_EQ(window->windowTitle().toStdString(), path + "   Keyloom " + kVersionText);

    auto& title = find<QLineEdit>(*window, "MetaTag_TextBox_0");
    title.setText("Blue Boots");
    // setText() does not emit textEdited, which Qt keeps for changes by the user, so the signal is
    // sent by hand to pass the new title on as typed.
    emit title.textEdited(title.text());
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    // The saved title has upper-case tags where the loaded page had lower-case ones, so this also
    // shows that the tag was written anew.
    EXPECT_NE(readFile(path).find("<TITLE>Blue Boots</TITLE>"), std::string::npos) << readFile(path);

    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(window->application().currentFileName(), "");
    // With no file the title starts at the three spaces.
    EXPECT_EQ(window->windowTitle().toStdString(), std::string("   Keyloom ") + kVersionText);
    EXPECT_TRUE(platform.allConsumed());
}

// With Unicode Words off, the words with letters outside A-Z are counted
// apart, and one click counts them.
TEST_F(MainFormActions, UncountedWordsAreSaidAndCountedWithOneClick)
{
    const std::string path =
        folder.write("fr.html", "<html><head><meta charset=\"utf-8\"><title>Caf\xc3\xa9</title></head>"
                                "<body>caf\xc3\xa9 cr\xc3\xa8me br\xc3\xbbl\xc3\xa9\"\"e au lait</body></html>");
    auto window = start();
    platform.expectOpen(path);
    find<QPushButton>(*window, "Command1").click();
    auto& note = find<QLabel>(*window, "ScanKeyWords_UncountedWords_Label");
    // The window is never shown in this test, so isVisible() would be false either way; isHidden()
    // tells whether the note's row itself was hidden.
    EXPECT_FALSE(note.parentWidget()->isHidden());
    // The body has three accented words and the title repeats one of them; the number stays 3.
    EXPECT_EQ(note.text(), "3 words with accented or non-Latin letters were not counted.");

    find<QPushButton>(*window, "ScanKeyWords_CountUnicodeWords").click();
    EXPECT_TRUE(window->application().flags().unicodeWords);
    EXPECT_TRUE(note.parentWidget()->isHidden());
    // The list is filled again by the click alone, with no second load.
    EXPECT_TRUE(find<QPlainTextEdit>(*window, "ScanKeyWords_DocumentWordCount_TextBox")
                    .toPlainText()
                    .contains(QStringLiteral("cr\u00e8me")));
}

// Ctrl+S with no page loaded: nothing to save is said; a typed page asks for a file name.
TEST_F(MainFormActions, SaveWithoutALoadedPageSaysWhyOrAsksWhere)
{
    auto window = startActive();
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(find<QLabel>(*window, "StatusHint").text().startsWith("Nothing to save"));
    // The shortcut must end in the message, without asking for a file name.
    EXPECT_TRUE(platform.dialogs.empty());

    const std::string target = (folder.path() / "typed.html").string();
    // Sends real key events, so the text reaches the page the way a user's typing does.
    QTest::keyClicks(&find<QPlainTextEdit>(*window, "Html_Document_Editor"),
                     "<html><head></head><body>typed</body></html>");
    // Queued only now, since the first Ctrl+S must not ask for a file.
    platform.expectSave(target);
    QTest::keySequence(window.get(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_TRUE(platform.allConsumed());
    EXPECT_NE(readFile(target).find("typed"), std::string::npos);
}

} // namespace
} // namespace keyloom::testing
