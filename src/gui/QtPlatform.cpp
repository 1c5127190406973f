/*
 * Turns the core's requests for message boxes, file dialogs and documents into Qt windows and maps
 * what the user did back to the core's answer types. Texts arrive as bytes and are decoded on the
 * way: messages and filters through the codec set for the window, file names through a conversion
 * of their own. Dialogs are modal and share one rule for their parent, while the guide window is
 * made on first use and then kept for later requests.
 */
#include "QtPlatform.h"

#include "ChangesDialog.h"

#include "ByteCodec.h"
#include "GuideWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace keyloom::gui {

namespace {

// Judges by form alone: "://" anywhere makes an address, and mailto: needs its own test because it
// has no slashes. The rest is taken for a local path.
bool isWebAddress(std::string_view text)
{
    return text.find("://") != std::string_view::npos || text.starts_with("mailto:");
}

} // namespace

QString QtPlatform::shownText(std::string_view bytes) const
{
    return m_codec ? m_codec->toText(bytes) : ByteCodec::programText(bytes);
}

// The QPointer turns null when the window that was set is destroyed, so the active window then
// takes over as the parent.
QWidget* QtPlatform::dialogParent() const { return m_parent ? m_parent.data() : QApplication::activeWindow(); }

base::Answer QtPlatform::messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                                    std::string_view title)
{
    const bool yesNo = buttons == base::Buttons::YesNo;
    const bool withCancel = buttons == base::Buttons::YesNoCancel;
    const QMessageBox::StandardButtons shown = withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                               : yesNo    ? QMessageBox::Yes | QMessageBox::No
                                                          : QMessageBox::Ok;
    QMessageBox box(icon == base::Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                    shownText(title.empty() ? base::kProgramName : title), shownText(text), shown, dialogParent());
    if (withCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    // The texts name files and pages; they are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (!yesNo && !withCancel)
        return base::Answer::Ok;
    if (pressed == QMessageBox::No)
        return base::Answer::No;
    // Where Cancel was offered, a result other than Yes or No counts as Cancel, so dismissing the
    // box is not taken for consent.
    if (withCancel && pressed != QMessageBox::Yes)
        return base::Answer::Cancel;
    return base::Answer::Yes;
}

bool QtPlatform::reviewChanges(base::ChangesReview& review)
{
    // The fallback codec is declared before the dialog because the dialog is given a reference to
    // it and must be destroyed first.
    const ByteCodec noPage;
    ChangesDialog dialog(review, m_codec ? *m_codec : noPage, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

void QtPlatform::setBusyPointer(bool on)
{
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void QtPlatform::openDocument(std::string_view pathOrAddress)
{
    if (isWebAddress(pathOrAddress)) {
        if (!QDesktopServices::openUrl(QUrl(shownText(pathOrAddress))))
            tell("No web browser could be started. The address is:\n" + std::string(pathOrAddress));
        return;
    }
    // Local documents (the guide) are shown in a window of the program.
    if (!m_guide)
        m_guide = new GuideWindow(dialogParent());
    // The page is loaded before the window is shown, so a failed read ends in a message and not in
    // an empty window. The close also covers a guide still open from an earlier request.
    if (!m_guide->showPage(ByteCodec::fileNameToText(pathOrAddress))) {
        m_guide->close();
        tell("This document could not be read:\n" + std::string(pathOrAddress));
        return;
    }
    m_guide->show();
    // For a guide that is already visible, show() changes nothing; these calls bring it to the
    // front.
    m_guide->raise();
    m_guide->activateWindow();
}

base::FileChoice QtPlatform::chooseOpenFile(const base::FileDialogRequest& request) { return runFileDialog(request); }

base::FileChoice QtPlatform::chooseSaveFile(const base::FileDialogRequest& request) { return runFileDialog(request); }

base::FileChoice QtPlatform::runFileDialog(const base::FileDialogRequest& request)
{
    const bool save = request.kind == base::FileDialogRequest::Kind::Save;
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The option is a negative one: Qt asks before overwriting only for a Save request that wants
    // the prompt.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.overwritePrompt));

    QStringList filters;
    for (const std::string& filter : request.nameFilters())
        filters << shownText(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // initialPair() counts from zero here and must lie within the filters, since at() requires
        // a valid index.
        dialog.selectNameFilter(filters.at(static_cast<qsizetype>(request.initialPair())));
    }
    QString suffix = shownText(request.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.empty())
        dialog.selectFile(ByteCodec::fileNameToText(request.fileName));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // The core counts filters from 1: the third filter has index 2 and is returned as 3. A filter
    // that isn't in the list gives -1 and is returned as 1.
    const qsizetype filterIndex = filters.indexOf(dialog.selectedNameFilter());
    return {true, ByteCodec::fileNameToBytes(dialog.selectedFiles().constFirst()),
            static_cast<std::int32_t>(filterIndex < 0 ? 1 : filterIndex + 1)};
}

} // namespace keyloom::gui
