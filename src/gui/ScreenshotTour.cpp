#include "ScreenshotTour.h"

#include "MainForm.h"
#include "SiteTableWindow.h"
#include "shell/Application.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QTabWidget>
#include <QTableView>

namespace keyloom::gui {

namespace {

QSize tourSize(const MainForm& window, const QString& size)
{
    // Takes the larger width and the larger height of the layout's hint and the explicit minimum.
    if (size == QLatin1String("min"))
        return window.minimumSizeHint().expandedTo(window.minimumSize());
    const QStringList parts = size.split(QLatin1Char('x'));
    if (parts.size() == 2 && parts[0].toInt() > 0 && parts[1].toInt() > 0)
        return {parts[0].toInt(), parts[1].toInt()};
    // Also the answer for malformed sizes: "1280x800" is used as given, but "0x800" and "1280" end
    // up here.
    return {1000, 760};
}

} // namespace

int runScreenshotTour(MainForm& window, const QString& page, const QString& folder, const QString& size)
{
    if (!QDir().mkpath(folder))
        return 1;
    window.show();
    std::int64_t length = -1;
    window.application().run([&](shell::Commands& c) {
        length = c.pages.loadAndScanPage(page.toStdString(), shell::PageCommands::QuickLoad::Keep);
    });
    if (length < 0)
        return 1;
    window.refresh();
    // View Body shows where readability found long and passive sentences.
    if (auto* highlight = window.findChild<QCheckBox*>(QStringLiteral("ViewBody_HighlightReadability")))
        highlight->setChecked(true);
    QCoreApplication::processEvents();
    window.resize(tourSize(window, size));
    auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    if (!tabs)
        return 1;
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        const QString name = tabs->tabText(i)
                                 .toLower()
                                 .replace(QStringLiteral("&&"), QStringLiteral("and"))
                                 .replace(QLatin1Char(' '), QLatin1Char('-'));
        const QString file = QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(i + 1).arg(name));
        if (!window.grab().save(file))
            return 1;
    }
    return 0;
}

namespace {

// The site table the window has just opened, once its scan has ended (null when there is none).
SiteTableWindow* scannedSiteTable(MainForm& window)
{
    auto* table = window.findChild<SiteTableWindow*>(QStringLiteral("SiteTable"));
    if (table)
        table->waitForScan();
    return table;
}

} // namespace

int runFolderScreenshot(MainForm& window, const QString& site, const QString& file)
{
    window.openFolderWindow(site.toStdString());
    SiteTableWindow* table = scannedSiteTable(window);
    auto* view = table ? table->findChild<QTableView*>(QStringLiteral("SiteTable_View")) : nullptr;
    if (!view)
        return 1;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        if (view->model()->index(row, 0).data().toString() == QDir(site).filePath(QStringLiteral("index.html"))) {
            view->setCurrentIndex(view->model()->index(row, 0));
            break;
        }
    // Wide enough for every column, the site's own In, Out and Broken among them.
    table->resize(1270, 640);
    view->resizeColumnsToContents();
    view->setColumnWidth(8, 80); // Duplicates: the codes are long, the picture shows their start
    QCoreApplication::processEvents();
    return table->grab().save(file) ? 0 : 1;
}

int runCrawlScreenshot(MainForm& window, const QString& start, const QStringList& mappings, const QString& file)
{
    shell::CrawlRequest request;
    request.start = start.toStdString();
    for (const QString& mapping : mappings)
        request.mappings.push_back(mapping.toStdString());
    if (!shell::crawlRequestProblem(request).empty())
        return 1;
    window.openCrawlWindow(request);
    SiteTableWindow* table = scannedSiteTable(window);
    auto* view = table ? table->findChild<QTableView*>(QStringLiteral("SiteTable_View")) : nullptr;
    if (!view)
        return 1;
    table->resize(1270, 640);
    view->resizeColumnsToContents();
    // The addresses, the statuses and the findings in sight; the counts of words narrow.
    view->setWordWrap(false);
    view->setColumnWidth(0, 300);
    view->setColumnWidth(1, 280);
    for (const int column : {2, 3, 4, 5, 6, 7, 9, 10, 11})
        view->setColumnWidth(column, 55);
    view->setColumnWidth(8, 90); // Duplicates: the codes are long, the picture shows their start
    QCoreApplication::processEvents();
    return table->grab().save(file) ? 0 : 1;
}

} // namespace keyloom::gui
