/*
 * Runs the Qt platform layer against real dialogs and checks both what they are set up with and
 * what the calls return. Since a dialog call blocks until the dialog closes, each test first
 * schedules a callback that inspects the dialog and then answers it from within. The schedule
 * therefore has to come directly before the call that opens the dialog.
 */
#include "QtPlatform.h"

#include "TempFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace keyloom::gui {
namespace {

// Acts on the modal dialog a call opens, from inside that dialog's own loop.
template <typename Dialog> void whenShown(std::function<void(Dialog&)> act)
{
    // A zero timer fires only once an event loop runs, and the next one to run is the dialog's.
    // Callers may capture locals by reference because the blocking call returns before those
    // locals go out of scope.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            act(*dialog);
            return;
        }
        ADD_FAILURE() << "the expected dialog is not shown";
        if (modal)
            modal->close(); // never leave the test waiting on a dialog
    });
}

// Pairs of label and pattern, all separated by bars and closed by a last one: four filters in
// total.
const char* kPageFilter = "(*.html)|*.html|(*.htm)|*.htm|(*.txt)|*.txt|(*.*)|*.*|";

TEST(QtPlatform, QuestionsAreAnsweredWithTheButtonPressed)
{
    QtPlatform platform;
    QString title;
    QMessageBox::Icon icon{};
    Qt::TextFormat format{};
    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        icon = box.icon();
        format = box.textFormat();
        box.button(QMessageBox::No)->click();
    });
    // The tags in the text are deliberate: Qt's default format guesses and would render them as
    // bold, so the message box has to be set to plain text for them to appear as typed.
    EXPECT_EQ(platform.messageBox("<b>Sure?</b>", base::Buttons::YesNo, base::Icon::Question, "WARNING"),
              base::Answer::No);
    EXPECT_EQ(title, "WARNING");
    EXPECT_EQ(icon, QMessageBox::Question);
    EXPECT_EQ(format, Qt::PlainText);

    whenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(platform.messageBox("Sure?", base::Buttons::YesNo, base::Icon::Question, "WARNING"), base::Answer::Yes);

    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform.messageBox("Done", base::Buttons::Ok, base::Icon::None, ""), base::Answer::Ok);
    // An empty title is replaced by the program's name.
    EXPECT_EQ(title, "Keyloom");
}

TEST(QtPlatform, OpenDialogFollowsTheRequest)
{
    testing::TempFolder folder;
    const std::string page = folder.write("page.htm", "<html></html>");
    QtPlatform platform;
    base::FileDialogRequest request;
    request.filter = kPageFilter;
    // Filter numbers count from 1, so 2 means the *.htm pair; the returned choice uses the same
    // counting.
    request.filterIndex = 2;
    request.defaultExtension = ".htm";
    request.fileMustExist = true;

    QStringList filters;
    QString selected;
    QFileDialog::FileMode mode{};
    QString suffix;
    whenShown<QFileDialog>([&](QFileDialog& dialog) {
        filters = dialog.nameFilters();
        selected = dialog.selectedNameFilter();
        mode = dialog.fileMode();
        suffix = dialog.defaultSuffix();
        // The dialog accepts existing files only, which is why the page was written to the folder
        // beforehand.
        dialog.selectFile(QString::fromStdString(page));
        // QFileDialog declares accept() as protected while QDialog has it public, so the call goes
        // through the base class; being virtual, it still runs the file dialog's version.
        static_cast<QDialog&>(dialog).accept();
    });
    const base::FileChoice choice = platform.chooseOpenFile(request);
    EXPECT_EQ(filters, QStringList({"(*.html) (*.html)", "(*.htm) (*.htm)", "(*.txt) (*.txt)", "(*.*) (*.*)"}));
    EXPECT_EQ(selected, "(*.htm) (*.htm)");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    // Qt's default suffix carries no dot, so the dot of the requested extension is removed.
    EXPECT_EQ(suffix, "htm");
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.path, page);
    EXPECT_EQ(choice.filterIndex, 2);
}

TEST(QtPlatform, SaveDialogAsksBeforeOverwritingOnlyWhenTold)
{
    QtPlatform platform;
    base::FileDialogRequest request;
    request.kind = base::FileDialogRequest::Kind::Save;
    request.filter = "(*.txt)|*.txt|";
    for (const bool prompt : {true, false}) {
        request.overwritePrompt = prompt;
        bool confirms = false;
        // Starts as AcceptOpen, the zero value, so finding AcceptSave afterwards also proves that
        // the callback ran.
        QFileDialog::AcceptMode accept{};
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            accept = dialog.acceptMode();
            // Cancelling the dialog has to come back as an unconfirmed choice, whatever the
            // overwrite setting.
            dialog.reject();
        });
        const base::FileChoice choice = platform.chooseSaveFile(request);
        EXPECT_EQ(confirms, prompt);
        EXPECT_EQ(accept, QFileDialog::AcceptSave);
        EXPECT_FALSE(choice.confirmed);
    }
}

TEST(QtPlatform, BusyPointerOverTheWholeProgram)
{
    QtPlatform platform;
    platform.setBusyPointer(true);
    // Stops the test here on null, as the next line dereferences the pointer.
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.setBusyPointer(false);
    // Qt keeps override cursors on a stack, so null means that the one pushed above was popped and
    // nothing is left behind.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace keyloom::gui
