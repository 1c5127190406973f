#include "ScreenshotTour.h"

#include "MainForm.h"
#include "shell/Application.h"

#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>

namespace keyloom::gui {

int runScreenshotTour(MainForm& window, const QString& page, const QString& folder)
{
    if (!QDir().mkpath(folder))
        return 1;
    window.resize(1000, 760);
    window.show();
    std::int64_t length = -1;
    window.application().run([&](shell::Commands& c) {
        length = c.pages.loadAndScanPage(page.toStdString(), shell::PageCommands::QuickLoad::Keep);
    });
    if (length < 0)
        return 1;
    window.refresh();
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return 1;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString name = tabs->tabText(i).toLower().replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(i + 1).arg(name));
        if (!window.grab().save(file))
            return 1;
    }
    return 0;
}

} // namespace keyloom::gui
