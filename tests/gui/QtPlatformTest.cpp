/*
 * Drives the dialogs and windows that QtPlatform opens and checks both what they show and what
 * each call answers. A modal call does not return until its dialog ends, so a test queues a
 * callback with whenShown first and makes the call second. The callback copies the dialog's state
 * into the test's locals and then ends the dialog, and the expectations read those locals after
 * the call has returned. Guide windows are not waited on this way: they are looked up among the
 * application's top-level widgets.
 */
#include "QtPlatform.h"

#include "TempFolder.h"
#include "shell/PageFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QTextBrowser>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace keyloom::gui {
namespace {

// Acts on the modal dialog a call opens, from inside that dialog's own loop.
template <typename Dialog> void whenShown(std::function<void(Dialog&)> act)
{
    // The zero timer fires only once an event loop runs, which here is the dialog's own. The
    // lambda holds a copy of act because whenShown has returned by then, but locals that act
    // captures by reference must live until the platform call ends. One call serves one dialog.
    QTimer::singleShot(0, [act] {
        QWidget* modal = QApplication::activeModalWidget();
        // qobject_cast gives null for a null pointer as well as for another type, so no dialog and
        // the wrong dialog both reach the failure below.
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            act(*dialog);
            return;
        }
        ADD_FAILURE() << "the expected dialog is not shown";
        if (modal)
            modal->close(); // never leave the test waiting on a dialog
    });
}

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
    EXPECT_EQ(platform.messageBox("<b>Sure?</b>", base::Buttons::YesNo, base::Icon::Question, "WARNING"),
              base::Answer::No);
    EXPECT_EQ(title, "WARNING");
    EXPECT_EQ(icon, QMessageBox::Question);
    // The message holds a b tag: plain text format shows it as typed, where Qt's automatic format
    // would take it for markup.
    EXPECT_EQ(format, Qt::PlainText);

    whenShown<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(platform.messageBox("Sure?", base::Buttons::YesNo, base::Icon::Question, "WARNING"), base::Answer::Yes);

    whenShown<QMessageBox>([&](QMessageBox& box) {
        title = box.windowTitle();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(platform.messageBox("Done", base::Buttons::Ok, base::Icon::None, ""), base::Answer::Ok);
    // title still held WARNING from the first box, so this also proves that the third callback
    // ran.
    EXPECT_EQ(title, "Keyloom");
}

TEST(QtPlatform, OpenDialogFollowsTheRequest)
{
    testing::TempFolder folder;
    const std::string page = folder.write("page.html", "<html></html>");
    QtPlatform platform;
    base::FileDialogRequest request;
    request.filter = shell::kPageFileFilter;
    // Counted from one: 1 stands for the first filter, Web pages, both in the request and in the
    // choice that comes back.
    request.filterIndex = 1;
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
        dialog.selectFile(QString::fromStdString(page));
        // accept is protected in QFileDialog but public in QDialog, hence the cast; being virtual,
        // the call still runs the file dialog's own check that the selected file exists, which is
        // why the page is written to disk first.
        static_cast<QDialog&>(dialog).accept();
    });
    const base::FileChoice choice = platform.chooseOpenFile(request);
    EXPECT_EQ(filters, QStringList({"Web pages (*.html *.htm)", "Text files (*.txt)", "All files (*)"}));
    EXPECT_EQ(selected, "Web pages (*.html *.htm)");
    EXPECT_EQ(mode, QFileDialog::ExistingFile);
    EXPECT_EQ(suffix, "htm");
    EXPECT_TRUE(choice.confirmed);
    EXPECT_EQ(choice.path, page);
    EXPECT_EQ(choice.filterIndex, 1);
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
        // Starts as AcceptOpen, the zero value, so the AcceptSave check below fails if the
        // callback never ran. confirms could not show that when prompt is false.
        QFileDialog::AcceptMode accept{};
        whenShown<QFileDialog>([&](QFileDialog& dialog) {
            // Qt's option is the negative one, so it is inverted to compare with prompt.
            confirms = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
            accept = dialog.acceptMode();
            dialog.reject();
        });
        const base::FileChoice choice = platform.chooseSaveFile(request);
        EXPECT_EQ(confirms, prompt);
        EXPECT_EQ(accept, QFileDialog::AcceptSave);
        EXPECT_FALSE(choice.confirmed);
    }
}

// The program's guide windows now on screen.
QList<QWidget*> guideWindows()
{
    QList<QWidget*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == QLatin1String("GuideWindow") && widget->isVisible())
            found << widget;
    return found;
}

// The review's dialog: a choice clicked there drafts the page again, and Save
// answers with the page as last drafted.
TEST(QtPlatform, AChoiceInTheReviewRedraftsAndSaveKeepsTheNewPage)
{
    QtPlatform platform;
    base::ChangesReview review("<TITLE>a</TITLE>\n", "<TITLE>b</TITLE>\n", "page.html", /*askToSave=*/true);
    base::OptionFlags flags;
    // The review keeps the choices in the order offered: index 0 is changeOnlyEditedTags, index 1
    // writeTagsInPageCase. The callback stands in for drafting and looks only at the new state,
    // giving lower-case tags for on.
    review.offerChoices({&base::OptionFlags::changeOnlyEditedTags, &base::OptionFlags::writeTagsInPageCase}, flags,
                        [](bool base::OptionFlags::*, bool on) -> std::optional<std::string> {
                            return std::string(on ? "<title>b</title>\n" : "<TITLE>b</TITLE>\n");
                        });
    QString shown;
    whenShown<QDialog>([&](QDialog& dialog) {
        auto* box =
            dialog.findChild<QAbstractButton*>(QStringLiteral("ChangesDialog_MetaTagEncodePref_WriteTagsInPageCase"));
        ASSERT_NE(box, nullptr);
        box->click();
        // Read between the two clicks: after the choice has drafted the page again, before Save
        // ends the dialog.
        shown = dialog.findChild<QTextBrowser*>(QStringLiteral("ChangesDialog_Lines"))->toPlainText();
        dialog.findChild<QAbstractButton*>(QStringLiteral("ChangesDialog_Save"))->click();
    });
    EXPECT_TRUE(platform.reviewChanges(review));
    EXPECT_TRUE(shown.contains(QStringLiteral("<title>b</title>"))) << shown.toStdString();
    EXPECT_EQ(review.newPage(), "<title>b</title>\n");
    EXPECT_TRUE(review.choices()[1].on);
    EXPECT_FALSE(review.choices()[0].on);
}

TEST(QtPlatform, LocalDocumentsAreShownInOneGuideWindow)
{
    testing::TempFolder folder;
    const std::string guide = folder.write("index.htm", "<html><body><h1>Using the tool</h1></body></html>");
    QtPlatform platform;
    platform.openDocument(guide);
    platform.openDocument(guide);
    const QList<QWidget*> windows = guideWindows();
    ASSERT_EQ(windows.size(), 1);
    auto* browser = windows.front()->findChild<QTextBrowser*>(QStringLiteral("GuideBrowser"));
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains("Using the tool"));
    windows.front()->close();
    // Carries out deletions left posted by the close, since no event loop is running here to do
    // it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QString text;
    whenShown<QMessageBox>([&](QMessageBox& box) {
        text = box.text();
        box.button(QMessageBox::Ok)->click();
    });
    // This file was never written, so a message box naming its path is expected in place of a
    // guide window.
    platform.openDocument(folder.file("gone.htm"));
    EXPECT_TRUE(text.contains(QString::fromStdString(folder.file("gone.htm"))));
    EXPECT_TRUE(guideWindows().isEmpty());
}

TEST(QtPlatform, BusyPointerOverTheWholeProgram)
{
    QtPlatform platform;
    platform.setBusyPointer(true);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    platform.setBusyPointer(false);
    // Override cursors stack in Qt, so null means that no busy pointer is left over.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace keyloom::gui
