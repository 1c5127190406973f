/*
 * Starts page loads from the window's own button and checks what is refused while they run, what a
 * cancel leaves untouched and what the status bar says. The click returns only when the load has
 * ended, but the load lets timers fire meanwhile, so onceWorkShows has to be set up before the
 * click and its action runs inside it. File dialogs are answered from the scripted platform, whose
 * answer must be queued before the click that asks for it.
 */
#include "ByteCodec.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "WorkIndicator.h"
#include "shell/Application.h"

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace keyloom::testing {
namespace {

const std::string kPage = "<html><head><title>Small</title></head><body>red shoes</body></html>\r\n";

// A page whose load and scan take long enough to act while they run.
std::string largePage()
{
    // Grows by 45 bytes a line until it reaches 40 million bytes, which takes close to 890,000
    // lines.
    std::string page = "<html><head><title>Large</title></head><body>\r\n";
    const std::string line = "<p>red shoes and blue boots for walking</p>\r\n";
    while (page.size() < 40'000'000)
        page += line;
    return page + "</body></html>\r\n";
}

class LongWork : public WindowFixture {
protected:
    // Calls `action` once, as soon as the work's progress bar shows.
    void onceWorkShows(gui::MainForm& window, std::function<void()> action)
    {
        // Looks for the bar every millisecond. The window owns the timer, so it goes with the
        // window if the bar never shows.
        auto* timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, &window, [&window, timer, action = std::move(action)] {
            if (!find<QProgressBar>(window, "WorkProgress").isVisible())
                return;
            // Stopped before the action runs, so an action that lets events through cannot be
            // started twice. deleteLater is used because the timer is still inside its own signal
            // here.
            timer->stop();
            timer->deleteLater();
            action();
        });
        timer->start(1);
    }
};

TEST_F(LongWork, ProgressShowsCommandsAreRefusedAndCancelKeepsThePage)
{
    auto window = start();
    window->show();
    // No delay before the bar appears; otherwise a quick load could end before there is anything
    // to act on.
    find<gui::WorkIndicator>(*window, "WorkIndicator").setRevealDelay(0);
    const std::string small = folder.write("small.html", kPage);
    platform.expectOpen(small);
    find<QPushButton>(*window, "Command1").click();
    showTab(*window, "Edit Page");
    // Taken with the small page loaded, to be compared after the cancel.
    const QString title = window->windowTitle();
    const QString editor = find<QPlainTextEdit>(*window, "Html_Document_Editor").toPlainText();
    const QString report = find<QPlainTextEdit>(*window, "ReportTextBox").toPlainText();

    platform.expectOpen(folder.write("large.html", largePage()));
    bool acted = false;
    onceWorkShows(*window, [&] {
        acted = true;
        EXPECT_FALSE(find<QPushButton>(*window, "Command1").isEnabled());
        // Neither may run while the load does: the load would ask for a dialog
        // the script does not expect.
        find<QAction>(*window, "mnu_file_Load").trigger();
        find<QAction>(*window, "Mnu_File_new").trigger();
        find<QPushButton>(*window, "WorkCancel").click();
    });
    find<QPushButton>(*window, "Command1").click();

    // Without this the test would pass with nothing tried if the bar never showed.
    EXPECT_TRUE(acted);
    EXPECT_TRUE(platform.allConsumed());
    EXPECT_FALSE(find<QProgressBar>(*window, "WorkProgress").isVisible());
    EXPECT_TRUE(find<QPushButton>(*window, "Command1").isEnabled());
    EXPECT_EQ(window->windowTitle(), title);
    EXPECT_EQ(window->application().currentFileName(), small);
    EXPECT_EQ(find<QPlainTextEdit>(*window, "Html_Document_Editor").toPlainText(), editor);
    EXPECT_EQ(find<QPlainTextEdit>(*window, "ReportTextBox").toPlainText(), report);
    // The cancelled page must not join the quick-load entries.
    EXPECT_FALSE(find<QAction>(*window, "mnu_file_QuickLoadFile2").isVisible());
    // The status bar says the load ended without a change; the next command takes that back.
    EXPECT_TRUE(find<QLabel>(*window, "StatusHint").text().startsWith("Cancelled"));
    find<QPushButton>(*window, "Command2").click();
    EXPECT_FALSE(find<QLabel>(*window, "StatusHint").text().startsWith("Cancelled"));
}

TEST_F(LongWork, ClosingTheWindowDuringWorkCancelsItFirst)
{
    auto window = start();
    window->show();
    find<gui::WorkIndicator>(*window, "WorkIndicator").setRevealDelay(0);
    bool ended = false;
    QObject::connect(window.get(), &gui::MainForm::programEnded, [&] { ended = true; });
    platform.expectOpen(folder.write("large.html", largePage()));
    onceWorkShows(*window, [&] {
        window->close();
        // close() has returned, yet the program's end is held back; it is reported by the time the
        // click below returns.
        EXPECT_FALSE(ended); // not before the work has stopped
    });
    find<QPushButton>(*window, "Command1").click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->application().currentFileName(), "");
}

TEST_F(LongWork, StatusBarShowsThePageAndTheLastSave)
{
    auto window = start();
    const std::string page = "<html><head></head><body>\nx\n</body></html>\n";
    const std::string path = folder.write("page.html", page);
    // For this page "43 bytes, LF", and with an edit "43 bytes, LF, edited".
    const QString size = QString::number(page.size()) + " bytes, LF";
    platform.expectOpen(path);
    find<QPushButton>(*window, "Command1").click();
    EXPECT_EQ(find<QLabel>(*window, "PageStatus").text(), size);
    showTab(*window, "Edit Page");
    find<QPlainTextEdit>(*window, "Html_Document_Editor").appendPlainText("y");
    EXPECT_EQ(find<QLabel>(*window, "PageStatus").text(), size + ", edited");
    find<QAction>(*window, "mnu_File_SAVE").trigger();
    // Only the ending is compared, as the saved page has a new size; it also shows that "edited"
    // is gone.
    EXPECT_TRUE(find<QLabel>(*window, "PageStatus").text().endsWith(", LF"));
    EXPECT_TRUE(find<QLabel>(*window, "SaveStatus").text().startsWith("Saved "));
    EXPECT_TRUE(find<QLabel>(*window, "SaveStatus").text().endsWith(QString::fromStdString(" bytes to " + path)));
}

} // namespace
} // namespace keyloom::testing
