#include "SiteTableWindow.h"

#include "TempFolder.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace keyloom::gui {
namespace {

TEST(SiteTableWindow, FillsSortsFiltersAndOpensThePageDoubleClicked)
{
    testing::TempFolder folder;
    folder.write("b.html", "<html><head><title>Same</title></head><body>one two three</body></html>");
    folder.write("a.html", "<html><head><title>Same</title></head><body>one</body></html>");
    folder.write("c.htm", "<html><head><title>Other page</title></head><body>four five</body></html>");
    std::vector<std::string> opened;
    SiteTableWindow window(folder.path().string(), site::ScanSetup{},
                           [&](const std::string& page) { opened.push_back(page); });
    window.waitForScan();

    auto* view = window.findChild<QTableView*>(QStringLiteral("SiteTable_View"));
    ASSERT_NE(view, nullptr);
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(window.findChild<QProgressBar*>(QStringLiteral("SiteTable_Progress"))->value(), 3);
    EXPECT_TRUE(window.findChild<QPushButton*>(QStringLiteral("SiteTable_ExportCsv"))->isEnabled());
    EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("SiteTable_Cancel"))->isEnabled());
    // A long path shows its file name: elided in the middle, whole in the tooltip.
    EXPECT_EQ(view->textElideMode(), Qt::ElideMiddle);
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole), model->index(0, 0).data());
    EXPECT_LE(window.height(), window.screen()->availableGeometry().height());

    // The pages sharing a title are marked.
    int marked = 0;
    for (int row = 0; row < 3; ++row)
        marked += model->index(row, 8).data().toString().contains(QStringLiteral("site-duplicate-title"));
    EXPECT_EQ(marked, 2);

    // Sorting by words puts the page with most words last.
    view->sortByColumn(5, Qt::AscendingOrder);
    EXPECT_TRUE(model->index(2, 0).data().toString().endsWith(QStringLiteral("b.html")));

    window.findChild<QLineEdit*>(QStringLiteral("SiteTable_Filter"))->setText(QStringLiteral("other"));
    ASSERT_EQ(model->rowCount(), 1);
    emit view->doubleClicked(model->index(0, 1));
    EXPECT_EQ(opened, std::vector<std::string>{folder.file("c.htm")});
}

// In, Out and Broken come from the site's graph; the panel lists the selected
// page's broken links, and double-clicking one opens the page holding it.
TEST(SiteTableWindow, ShowsEachPagesLinksAndListsItsBrokenOnes)
{
    testing::TempFolder folder;
    folder.write("index.html", "<html><head><title>Home</title></head><body>\n"
                               "<a href=\"a.html\">a</a>\n<a href=\"gone.html\">gone</a>\n"
                               "<a href=\"a.html#nowhere\">a</a></body></html>");
    folder.write("a.html", "<html><head><title>A</title></head><body><a href=\"index.html\">home</a></body></html>");
    folder.write("lone.html", "<html><head><title>Lone</title></head><body>no links</body></html>");
    std::vector<std::string> opened;
    SiteTableWindow window(folder.path().string(), site::ScanSetup{},
                           [&](const std::string& page) { opened.push_back(page); });
    window.waitForScan();

    auto* view = window.findChild<QTableView*>(QStringLiteral("SiteTable_View"));
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 3);
    auto column = [&](const QString& name) {
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString() == name)
                return c;
        return -1;
    };
    const int in = column("In"), out = column("Out"), broken = column("Broken");
    ASSERT_GE(std::min({in, out, broken}), 0);
    std::map<QString, std::tuple<qlonglong, qlonglong, qlonglong>> rows;
    int indexRow = -1;
    for (int row = 0; row < 3; ++row) {
        const QString file = model->index(row, 0).data().toString().section('/', -1);
        rows[file] = {model->index(row, in).data().toLongLong(), model->index(row, out).data().toLongLong(),
                      model->index(row, broken).data().toLongLong()};
        if (file == "index.html")
            indexRow = row;
    }
    EXPECT_EQ(rows["index.html"], std::make_tuple(1LL, 2LL, 2LL)); // as the summary CSV counts them
    EXPECT_EQ(rows["a.html"], std::make_tuple(1LL, 1LL, 0LL));
    EXPECT_EQ(rows["lone.html"], std::make_tuple(0LL, 0LL, 0LL));
    EXPECT_TRUE(model->index(indexRow, broken).data(Qt::ToolTipRole).toString().contains("gone.html"));

    auto* panel = window.findChild<QListWidget*>(QStringLiteral("SiteTable_BrokenLinks"));
    ASSERT_NE(panel, nullptr);
    view->setCurrentIndex(model->index(indexRow, 0));
    ASSERT_EQ(panel->count(), 2);
    EXPECT_EQ(panel->item(0)->text(), "3:10 gone.html (missing)");
    EXPECT_TRUE(panel->item(1)->text().contains("a.html#nowhere")) << panel->item(1)->text().toStdString();
    emit panel->itemDoubleClicked(panel->item(0));
    EXPECT_EQ(opened, std::vector<std::string>{folder.file("index.html")});
    view->setCurrentIndex(model->index(indexRow == 0 ? 1 : 0, 0));
    EXPECT_EQ(panel->count(), 0);
}

// Cancel beside the progress bar stops the scan: the rows found stay, no
// summary is made from part of the site.
TEST(SiteTableWindow, CancelStopsTheScan)
{
    testing::TempFolder folder;
    const std::string page =
        "<html><head><title>Page</title></head><body>" + std::string(20'000, 'x') + "</body></html>";
    for (int i = 0; i < 300; ++i)
        folder.write("p" + std::to_string(i) + ".html", page);
    SiteTableWindow window(folder.path().string(), site::ScanSetup{}, [](const std::string&) {});
    auto* cancel = window.findChild<QPushButton*>(QStringLiteral("SiteTable_Cancel"));
    ASSERT_TRUE(cancel->isEnabled());
    cancel->click();
    window.waitForScan();
    EXPECT_FALSE(cancel->isEnabled());
    auto* progress = window.findChild<QProgressBar*>(QStringLiteral("SiteTable_Progress"));
    EXPECT_TRUE(progress->format().startsWith("Cancelled"));
    if (progress->value() < progress->maximum()) { // the scan had not ended before the click
        EXPECT_FALSE(window.findChild<QPushButton*>(QStringLiteral("SiteTable_ExportCsv"))->isEnabled());
    }
}

// Closed while its scan runs: the scan stops, the window waits for the pages
// being scanned, and no row reaches the window once it is gone.
TEST(SiteTableWindow, ClosingTheWindowStopsItsScan)
{
    testing::TempFolder folder;
    const std::string page =
        "<html><head><title>Page</title></head><body>" + std::string(20'000, 'x') + "</body></html>";
    for (int i = 0; i < 300; ++i)
        folder.write("p" + std::to_string(i) + ".html", page);
    for (int round = 0; round < 3; ++round) {
        auto* window = new SiteTableWindow(folder.path().string(), site::ScanSetup{}, [](const std::string&) {});
        QCoreApplication::processEvents();
        delete window;
        QCoreApplication::processEvents();
    }
}

} // namespace
} // namespace keyloom::gui
