#include "QtPlatform.h"

#include "ByteCodec.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QUrl>

namespace keyloom::gui {

namespace {

bool isWebAddress(std::string_view text)
{
    return text.find("://") != std::string_view::npos || text.starts_with("mailto:");
}

} // namespace

QWidget* QtPlatform::dialogParent() const { return m_parent ? m_parent.data() : QApplication::activeWindow(); }

base::Answer QtPlatform::messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                                    std::string_view title)
{
    const bool yesNo = buttons == base::Buttons::YesNo;
    QMessageBox box(icon == base::Icon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                    ByteCodec::toText(title.empty() ? base::kProgramName : title), ByteCodec::toText(text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, dialogParent());
    // The texts name files and pages; they are shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    const int pressed = box.exec();
    if (!yesNo)
        return base::Answer::Ok;
    return pressed == QMessageBox::No ? base::Answer::No : base::Answer::Yes;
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
    if (isWebAddress(pathOrAddress))
        QDesktopServices::openUrl(QUrl(ByteCodec::toText(pathOrAddress)));
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(ByteCodec::fileNameToText(pathOrAddress)));
}

base::FileChoice QtPlatform::chooseOpenFile(const base::FileDialogRequest& request) { return runFileDialog(request); }

base::FileChoice QtPlatform::chooseSaveFile(const base::FileDialogRequest& request) { return runFileDialog(request); }

base::FileChoice QtPlatform::runFileDialog(const base::FileDialogRequest& request)
{
    const bool save = request.kind == base::FileDialogRequest::Kind::Save;
    QFileDialog dialog(dialogParent());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(!save && request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(save && request.overwritePrompt));

    QStringList filters;
    for (const std::string& filter : request.nameFilters())
        filters << ByteCodec::toText(filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(static_cast<qsizetype>(request.initialPair())));
    }
    QString suffix = ByteCodec::toText(request.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!request.fileName.empty())
        dialog.selectFile(ByteCodec::fileNameToText(request.fileName));

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const qsizetype filterIndex = filters.indexOf(dialog.selectedNameFilter());
    return {true, ByteCodec::fileNameToBytes(dialog.selectedFiles().constFirst()),
            static_cast<std::int32_t>(filterIndex < 0 ? 1 : filterIndex + 1)};
}

} // namespace keyloom::gui
