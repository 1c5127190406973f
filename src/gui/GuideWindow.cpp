/*
 * Shows local guide pages in a browser widget, inside a dialog that deletes itself when it is
 * closed.
 */
#include "GuideWindow.h"

#include "base/Platform.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace keyloom::gui {

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GuideWindow"));
    setWindowTitle(
        QStringLiteral("%1 Guide")
            .arg(QLatin1String(base::kProgramName.data(), static_cast<qsizetype>(base::kProgramName.size()))));
    // Closing destroys the object, so it must be created with new, and a pointer kept to it is
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("GuideBrowser"));
    m_browser->setOpenExternalLinks(true);
    layout->addWidget(m_browser);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Close has the reject role, so its click arrives as rejected; close() then also brings the
    // deletion.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    resize(760, 640);
}

bool GuideWindow::showPage(const QString& path)
{
    // A missing file, a folder or an unreadable file is turned down before the browser is touched,
    // so the page shown earlier stays.
    const QFileInfo file(path);
    if (!file.isFile() || !file.isReadable())
        return false;
    // The absolute path gives relative links in the page a full address to start from.
    m_browser->setSource(QUrl::fromLocalFile(file.absoluteFilePath()));
    return true;
}

} // namespace keyloom::gui
