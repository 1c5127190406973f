#include "SiteTableWindow.h"

#include "TempFolder.h"
#include "WindowFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <tuple>

namespace keyloom::gui {
namespace {

// A link list's row, its shown columns joined by spaces.
std::string rowText(const QTreeWidgetItem& item)
{
    QStringList cells;
    for (int column = 0; column < item.columnCount(); ++column)
        if (!item.treeWidget()->isColumnHidden(column))
            cells << item.text(column);
    return cells.join(QLatin1Char(' ')).toStdString();
}

TEST(SiteTableWindow, FillsSortsFiltersAndOpensThePageDoubleClicked)
{
    base::WorkPool pool; // as the window's, outliving the table
    testing::TempFolder folder;
    folder.write("b.html", "<html><head><title>Same</title></head><body>one two three six seven</body></html>");
    folder.write("a.html", "<html><head><title>Same</title></head><body>one</body></html>");
    folder.write("c.htm", "<html><head><title>Other page</title></head><body>four five</body></html>");
    std::vector<std::string> opened;
    SiteTableWindow window(pool, folder.path().string(), site::ScanSetup{},
                           [&](const shell::ListedPage& page) { opened.push_back(page.path); });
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

// A finding across pages opens with its page as one of the page's own, its
// hint naming the other pages as the summary's cell does.
TEST(SiteTableWindow, AFindingAcrossPagesNamesTheOthersInItsHint)
{
    base::WorkPool pool;
    testing::TempFolder folder;
    for (int page = 0; page < 5; ++page)
        folder.write("p" + std::to_string(page) + ".html",
                     "<html><head><title>Same</title></head><body>x</body></html>");
    std::vector<shell::ListedPage> opened;
    SiteTableWindow window(pool, folder.path().string(), site::ScanSetup{},
                           [&](const shell::ListedPage& page) { opened.push_back(page); });
    window.waitForScan();

    QAbstractItemModel* model = window.findChild<QTableView*>(QStringLiteral("SiteTable_View"))->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString().endsWith(QStringLiteral("p2.html")))
            emit window.findChild<QTableView*>(QStringLiteral("SiteTable_View"))->doubleClicked(model->index(row, 1));
    ASSERT_EQ(opened.size(), 1U);
    const auto& findings = opened[0].siteFindings;
    const auto duplicate = std::find_if(findings.begin(), findings.end(),
                                        [](const audit::Finding& f) { return f.code == "site-duplicate-title"; });
    ASSERT_NE(duplicate, findings.end());
    EXPECT_EQ(duplicate->hint, "The others: " + folder.file("p0.html") + ", " + folder.file("p1.html") + ", " +
                                   folder.file("p3.html") + " and 1 more");
}

// In, Out and Broken come from the site's graph; the panel lists the selected
// page's broken links, and double-clicking one opens the page holding it.
TEST(SiteTableWindow, ShowsEachPagesLinksAndListsItsBrokenOnes)
{
    base::WorkPool pool; // as the window's, outliving the table
    testing::TempFolder folder;
    folder.write("index.html", "<html><head><title>Home</title></head><body>\n"
                               "<a href=\"a.html\">a</a>\n<a href=\"gone.html\">gone</a>\n"
                               "<a href=\"a.html#nowhere\">a</a></body></html>");
    folder.write("a.html", "<html><head><title>A</title></head><body><a href=\"index.html\">home</a></body></html>");
    folder.write("lone.html", "<html><head><title>Lone</title></head><body>no links</body></html>");
    std::vector<std::string> opened;
    SiteTableWindow window(pool, folder.path().string(), site::ScanSetup{},
                           [&](const shell::ListedPage& page) { opened.push_back(page.path); });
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

    auto* panel = window.findChild<QTreeWidget*>(QStringLiteral("SiteTable_BrokenLinks"));
    ASSERT_NE(panel, nullptr);
    view->setCurrentIndex(model->index(indexRow, 0));
    ASSERT_EQ(panel->topLevelItemCount(), 2);
    EXPECT_EQ(rowText(*panel->topLevelItem(0)), "gone.html link 3:10 missing");
    EXPECT_EQ(rowText(*panel->topLevelItem(1)), "a.html#nowhere link 4:10 fragment-missing");
    view->setCurrentIndex(model->index(indexRow == 0 ? 1 : 0, 0));
    EXPECT_EQ(panel->topLevelItemCount(), 0);
}

// The site graph's fixture: the panel's three lists for the home page, a link
// double-clicked opening the page holding it at the link, and a page opened
// from the table bringing the findings of the checks across the site about it.
TEST(SiteTableWindow, ListsAPagesLinksAndOpensThePageAtOne)
{
    base::WorkPool pool; // as the window's, outliving the table
    const std::string folder = testing::fixturePath("site-graph/faults");
    std::vector<shell::ListedPage> opened;
    SiteTableWindow window(pool, folder, site::ScanSetup{},
                           [&](const shell::ListedPage& page) { opened.push_back(page); });
    window.waitForScan();
    auto* view = window.findChild<QTableView*>(QStringLiteral("SiteTable_View"));
    QAbstractItemModel* model = view->model();
    const auto rowOf = [&](const QString& file) {
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data().toString() == QString::fromStdString(folder + "/") + file)
                return row;
        return -1;
    };
    ASSERT_GE(rowOf("index.html"), 0);
    view->setCurrentIndex(model->index(rowOf("index.html"), 0));

    auto& tabs = *window.findChild<QTabWidget*>(QStringLiteral("SiteTable_Links"));
    const auto rowsOf = [&](const char* name) {
        auto* list = window.findChild<QTreeWidget*>(QString::fromLatin1(name));
        std::vector<std::string> shown;
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            shown.push_back(rowText(*list->topLevelItem(i)));
        EXPECT_TRUE(list && tabs.tabText(tabs.indexOf(list)).endsWith(QStringLiteral("(%1)").arg(shown.size())))
            << name;
        return shown;
    };
    EXPECT_EQ(rowsOf("SiteTable_BrokenLinks"),
              (std::vector<std::string>{"missing.html link 9:40 missing", "about/#team link 9:72 fragment-missing",
                                        "logo.png asset 10:14 missing"}));
    EXPECT_EQ(rowsOf("SiteTable_InboundLinks"),
              (std::vector<std::string>{"about/index.html ../ link 8:42 ok",
                                        "canon-next.html index.html canonical 5:29 ok"}));
    const std::vector<std::string> outbound = rowsOf("SiteTable_OutboundLinks");
    ASSERT_EQ(outbound.size(), 17U);
    EXPECT_EQ(outbound.front(), "style.css asset 5:30 ok");
    EXPECT_EQ(outbound[5], "old.html link 10:45 redirect");

    const auto hasCode = [](const shell::ListedPage& page, const std::string& code) {
        return std::any_of(page.siteFindings.begin(), page.siteFindings.end(),
                           [&](const audit::Finding& f) { return f.code == code; });
    };
    // A broken link opens its own page with the place of its address.
    auto& broken = *window.findChild<QTreeWidget*>(QStringLiteral("SiteTable_BrokenLinks"));
    emit broken.itemDoubleClicked(broken.topLevelItem(0), 0);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].path, folder + "/index.html");
    ASSERT_TRUE(opened[0].place);
    EXPECT_EQ(opened[0].place->text, "missing.html");
    EXPECT_EQ(testing::readFile(opened[0].path).substr(static_cast<std::size_t>(opened[0].place->offset), 12),
              "missing.html");
    EXPECT_TRUE(hasCode(opened[0], "link-broken"));
    // A link in: the page holding it opens.
    auto& inbound = *window.findChild<QTreeWidget*>(QStringLiteral("SiteTable_InboundLinks"));
    emit inbound.itemDoubleClicked(inbound.topLevelItem(0), 0);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_EQ(opened[1].path, folder + "/about/index.html");
    EXPECT_EQ(opened[1].place->text, "../");
    // A row: the page without a place, with what the site's checks found on it.
    emit view->doubleClicked(model->index(rowOf("orphan.html"), 1));
    ASSERT_EQ(opened.size(), 3U);
    EXPECT_FALSE(opened[2].place);
    EXPECT_TRUE(hasCode(opened[2], "page-orphan"));
}

// Cancel beside the progress bar stops the scan: the rows found stay, no
// summary is made from part of the site.
TEST(SiteTableWindow, CancelStopsTheScan)
{
    base::WorkPool pool; // as the window's, outliving the table
    testing::TempFolder folder;
    const std::string page =
        "<html><head><title>Page</title></head><body>" + std::string(20'000, 'x') + "</body></html>";
    for (int i = 0; i < 300; ++i)
        folder.write("p" + std::to_string(i) + ".html", page);
    SiteTableWindow window(pool, folder.path().string(), site::ScanSetup{}, [](const shell::ListedPage&) {});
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
    base::WorkPool pool; // as the window's, outliving the table
    testing::TempFolder folder;
    const std::string page =
        "<html><head><title>Page</title></head><body>" + std::string(20'000, 'x') + "</body></html>";
    for (int i = 0; i < 300; ++i)
        folder.write("p" + std::to_string(i) + ".html", page);
    for (int round = 0; round < 3; ++round) {
        auto* window =
            new SiteTableWindow(pool, folder.path().string(), site::ScanSetup{}, [](const shell::ListedPage&) {});
        QCoreApplication::processEvents();
        delete window;
        QCoreApplication::processEvents();
    }
}

// On a pool it shares with other work, a table closed mid-scan leaves no work
// of its own behind: none runs once it is gone, and none starts later.
TEST(SiteTableWindow, ClosedMidScanItLeavesNoWorkOnTheSharedPool)
{
    testing::TempFolder folder;
    for (int i = 0; i < 200; ++i)
        folder.write("p" + std::to_string(i) + ".html", "<html><head><title>Page</title></head><body>x</body></html>");
    base::WorkPool pool;
    std::atomic<bool> release{false};
    std::atomic<int> running{0};
    std::atomic<int> started{0};
    struct LetGo { // before the pool ends, should the test stop early
        std::atomic<bool>& release;
        ~LetGo() { release.store(true); }
    } letGo{release};
    // Each page's audit waits until the test lets the pages go.
    const auto waitingAudit = [&](const html::DocumentCache&, const text::Encoding&, const audit::TreeVisitor&,
                                  base::Progress&) {
        ++running;
        ++started;
        while (!release.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --running;
        return audit::AuditResult{};
    };
    site::ScanSetup setup;
    setup.audit = pipeline::AuditRequest{{}, "", 0, waitingAudit};
    auto* window = new SiteTableWindow(pool, folder.path().string(), setup, [](const shell::ListedPage&) {});
    window->setAttribute(Qt::WA_DeleteOnClose);
    for (int wait = 0; wait < 2000 && started.load() == 0; ++wait) // until its first pages wait in their audits
        QTest::qWait(5);
    ASSERT_GT(started.load(), 0);
    const QPointer<SiteTableWindow> table(window);
    release.store(true);
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(table.isNull());
    EXPECT_EQ(running.load(), 0);
    const int atClose = started.load();
    pool.start([] {}).wait(); // the pool serves other work as before
    QCoreApplication::processEvents();
    EXPECT_EQ(started.load(), atClose);
}

class OpenFolderWindow : public testing::WindowFixture {};

// The main window's tables scan on its work pool: ending the window mid-scan
// ends its tables first, while the pool they work on is still there.
TEST_F(OpenFolderWindow, TheMainWindowEndsWithATableMidScan)
{
    const std::string page =
        "<html><head><title>Page</title></head><body>" + std::string(20'000, 'x') + "</body></html>";
    std::filesystem::create_directories(folder.path() / "site");
    for (int i = 0; i < 200; ++i)
        folder.write("site/p" + std::to_string(i) + ".html", page);
    auto window = start();
    window->openFolderWindow(folder.file("site"));
    const QPointer<SiteTableWindow> table(window->findChild<SiteTableWindow*>(QStringLiteral("SiteTable")));
    ASSERT_FALSE(table.isNull());
    QCoreApplication::processEvents();
    window.reset();
    EXPECT_TRUE(table.isNull());
}

} // namespace
} // namespace keyloom::gui
