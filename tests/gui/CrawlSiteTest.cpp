// File > Crawl Site... against the test site on 127.0.0.1: the dialog answered
// through its widgets, the Open Folder table filled with the crawl's status
// columns, Cancel ending a crawl, a double-click opening a page from its
// mapped file or as it was fetched, and the More limits group's answers
// reaching the crawl and the next dialog.

#include "CrawlDialog.h"
#include "SiteTableWindow.h"
#include "TestWebServers.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "shell/Application.h"

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace keyloom::testing {
namespace {

// Each test gets its own server, started by SetUp before the test body runs, so no crawl sees what
// another test left behind. The bodies use `site->` without a check, which relies on
// startNginxTestSite having filled the optional; a fatal GoogleTest failure in SetUp keeps the
// body from running.
class CrawlSite : public WindowFixture {
protected:
    void SetUp() override { startNginxTestSite(work, site); }

    // The column of the table whose header is this.
    static int column(const QTableView& view, const QString& header)
    {
        // Looked up by caption at run time, so the tests do not depend on where the model puts a
        // column. The first match wins.
        for (int c = 0; c < view.model()->columnCount(); ++c)
            if (view.model()->headerData(c, Qt::Horizontal) == header)
                return c;
        // No such header. The tests stop on this with ASSERT_GE before they use the status column
        // as an index.
        return -1;
    }
    // The row whose File cell is this, -1 for none.
    static int row(const QTableView& view, const std::string& name)
    {
        // The start index is row 0, column 0, and match() stays in the column of its start index,
        // so only that column is searched. The limit of 1 stops it at the first hit.
        const QModelIndexList found = view.model()->match(view.model()->index(0, 0), Qt::DisplayRole,
                                                          QString::fromStdString(name), 1, Qt::MatchExactly);
        return found.isEmpty() ? -1 : found.front().row();
    }

    // Members are destroyed in reverse order, so the server object goes before the folder it was
    // started with. Keep `site` below `work`.
    TempFolder work;
    std::optional<NginxTestSite> site;
};

TEST_F(CrawlSite, TheDialogRefusesAnotherSchemeThenFillsTheTableAndOpensTheMappedFile)
{
    auto window = start();
    // trigger() returns while the dialog stays open, so the test can fill in its widgets and press
    // its button directly.
    find<QAction>(*window, "mnu_File_CrawlSite").trigger();
    auto& dialog = find<gui::CrawlDialog>(*window, "CrawlDialog");
    EXPECT_TRUE(find<QCheckBox>(dialog, "CrawlDialog_ObeyRobots").isChecked());
    EXPECT_FALSE(find<QCheckBox>(dialog, "CrawlDialog_AcceptCertificate").isChecked());

    // Host and path are fine here; the scheme alone is what the dialog must refuse.
    find<QLineEdit>(dialog, "CrawlDialog_Start").setText("ftp://127.0.0.1/");
    find<QPushButton>(dialog, "CrawlDialog_Crawl").click();
    auto& problem = find<QLabel>(dialog, "CrawlDialog_Problem");
    EXPECT_TRUE(problem.isVisibleTo(&dialog));
    EXPECT_TRUE(problem.text().contains("http and https addresses only")) << problem.text().toStdString();
    EXPECT_TRUE(dialog.isVisible());
    // The refusal comes before any table is made, and the same dialog stays open for a corrected
    // answer.
    EXPECT_EQ(window->findChild<gui::SiteTableWindow*>("SiteTable"), nullptr);

    const std::string folder = fixturePath("crawl/site");
    find<QLineEdit>(dialog, "CrawlDialog_Start").setText(QString::fromStdString(site->url("/")));
    // One step from the start is enough: the rows checked below are the home page and pages it
    // links to.
    find<QSpinBox>(dialog, "CrawlDialog_MaxDepth").setValue(1);
    // A mapping line reads address=folder. With this one /about/ stands for the folder about under
    // crawl/site, so the crawled page /about/ is matched to about/index.html there.
    find<QPlainTextEdit>(dialog, "CrawlDialog_Mappings")
        .setPlainText(QString::fromStdString(site->url("/about/") + "=" + folder + "/about"));
    find<QPushButton>(dialog, "CrawlDialog_Crawl").click();

    auto* table = window->findChild<gui::SiteTableWindow*>("SiteTable");
    ASSERT_NE(table, nullptr);
    // The rows and the Broken counts are read only after this; before it the table may still be
    // filling.
    table->waitForScan();
    auto& view = find<QTableView>(*table, "SiteTable_View");
    const int status = column(view, "Status");
    ASSERT_GE(status, 0);
    ASSERT_GE(column(view, "Time (ms)"), 0);
    // Status and time show beside the page's name.
    EXPECT_EQ(view.horizontalHeader()->visualIndex(status), 1);
    // Pages that no mapping covers carry their address in the first column, so row() finds them by
    // URL.
    const int home = row(view, site->url("/"));
    const int missing = row(view, site->url("/missing.html"));
    ASSERT_GE(home, 0);
    ASSERT_GE(missing, 0);
    EXPECT_EQ(view.model()->index(home, status).data().toInt(), 200);
    EXPECT_EQ(view.model()->index(missing, status).data().toInt(), 404);
    const int moved = row(view, site->url("/moved-301.html"));
    ASSERT_GE(moved, 0);
    // A redirect shows its own status and the one it ended in, so this cell is compared as text,
    // not as a number.
    EXPECT_EQ(view.model()->index(moved, status).data().toString(), "301 > 200");
    // The home page's links that lead to an error count once the crawl is over.
    EXPECT_GE(view.model()->index(home, column(view, "Broken")).data().toInt(), 3);
    EXPECT_TRUE(find<QPushButton>(*table, "SiteTable_ExportCsv").isEnabled());

    // A mapped page is listed under its file, not its address. The path may be spelled differently
    // from aboutFile, so the files are compared instead of the strings.
    const std::string aboutFile = folder + "/about/index.html";
    int about = -1;
    for (int r = 0; r < view.model()->rowCount() && about < 0; ++r) {
        const std::filesystem::path name = view.model()->index(r, 0).data().toString().toStdString();
        // exists() has to come first: equivalent() throws for a path that does not exist, and the
        // rows named by an address are no files.
        if (std::filesystem::exists(name) && std::filesystem::equivalent(name, aboutFile))
            about = r;
    }
    ASSERT_GE(about, 0);
    // Emitting the signal runs the connected slots at once, without a mouse event or scrolling to
    // the row.
    emit view.doubleClicked(view.model()->index(about, 1));
    EXPECT_TRUE(std::filesystem::equivalent(window->application().currentFileName(), aboutFile));
    EXPECT_FALSE(window->application().shownPageFetched());
    EXPECT_FALSE(find<QPlainTextEdit>(*window, "Html_Document_Editor").isReadOnly());

    // A page no file makes shows as it was fetched, read-only.
    emit view.doubleClicked(view.model()->index(home, 1));
    EXPECT_EQ(window->application().currentFileName(), site->url("/"));
    EXPECT_TRUE(window->application().shownPageFetched());
    // The text shown must equal the file the server sent, not a version changed by the crawl.
    EXPECT_EQ(window->application().page().cache.text(), readFile(folder + "/index.html"));
    EXPECT_TRUE(find<QPlainTextEdit>(*window, "Html_Document_Editor").isReadOnly());
}

TEST_F(CrawlSite, MoreLimitsReachTheSettingsAndTheNextDialogStartsFromThem)
{
    auto window = start();
    find<QAction>(*window, "mnu_File_CrawlSite").trigger();
    // A pointer, not a reference, because it is set to the second dialog further down.
    auto* dialog = &find<gui::CrawlDialog>(*window, "CrawlDialog");
    // Empty and the command line's defaults at first.
    EXPECT_EQ(find<QSpinBox>(*dialog, "CrawlDialog_Timeout").value(), 30);
    EXPECT_EQ(find<QSpinBox>(*dialog, "CrawlDialog_MaxBytes").value(), 10 * 1024 * 1024);
    EXPECT_TRUE(find<QLineEdit>(*dialog, "CrawlDialog_UserAgent").text().isEmpty());

    const QString home = QString::fromStdString(site->url("/"));
    find<QLineEdit>(*dialog, "CrawlDialog_Start").setText(home);
    find<QSpinBox>(*dialog, "CrawlDialog_MaxDepth").setValue(1);
    // Holds a blank line and spaces around a pattern on purpose; the settings below must have
    // exactly two clean patterns.
    find<QPlainTextEdit>(*dialog, "CrawlDialog_Excludes").setPlainText("*/moved-*\n\n  */slow.html  \n");
    // Lets in the whole site, so a row missing later is the work of the excludes.
    find<QPlainTextEdit>(*dialog, "CrawlDialog_Includes").setPlainText(home + "*");
    find<QSpinBox>(*dialog, "CrawlDialog_Timeout").setValue(12);
    find<QSpinBox>(*dialog, "CrawlDialog_MaxBytes").setValue(200'000);
    auto& userAgent = find<QLineEdit>(*dialog, "CrawlDialog_UserAgent");
    // The tab makes the user agent unacceptable: the dialog names the field and stays open.
    userAgent.setText("Keyloom\tTest");
    find<QPushButton>(*dialog, "CrawlDialog_Crawl").click();
    EXPECT_TRUE(find<QLabel>(*dialog, "CrawlDialog_Problem").text().contains("User agent"));
    ASSERT_TRUE(dialog->isVisible());
    userAgent.setText("KeyloomTest/1");

    // Reads the answers straight from the widgets, before Crawl is pressed again, so the
    // conversion is checked apart from the crawl.
    const crawl::CrawlSettings settings = shell::crawlSettingsOf(dialog->request());
    EXPECT_EQ(settings.includes, std::vector<std::string>{home.toStdString() + "*"});
    EXPECT_EQ(settings.excludes, (std::vector<std::string>{"*/moved-*", "*/slow.html"}));
    EXPECT_EQ(settings.timeout, std::chrono::seconds(12));
    EXPECT_EQ(settings.maxBytes, 200'000u);
    EXPECT_EQ(settings.userAgent, "KeyloomTest/1");

    find<QPushButton>(*dialog, "CrawlDialog_Crawl").click();
    auto* table = window->findChild<gui::SiteTableWindow*>("SiteTable");
    ASSERT_NE(table, nullptr);
    table->waitForScan();
    auto& view = find<QTableView>(*table, "SiteTable_View");
    EXPECT_GE(row(view, site->url("/")), 0);
    EXPECT_GE(row(view, site->url("/missing.html")), 0);
    // The missing.html row above shows that links were followed, so these two are absent because
    // of their patterns.
    EXPECT_EQ(row(view, site->url("/moved-301.html")), -1);
    EXPECT_EQ(row(view, site->url("/slow.html")), -1);

    // The session's next dialog starts from these answers.
    find<QAction>(*window, "mnu_File_CrawlSite").trigger();
    dialog = nullptr;
    // The first dialog may still be a child of the window under the same name, so the visible one
    // is picked.
    for (auto* open : window->findChildren<gui::CrawlDialog*>("CrawlDialog"))
        if (open->isVisible())
            dialog = open;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(find<QLineEdit>(*dialog, "CrawlDialog_Start").text(), home);
    EXPECT_EQ(find<QSpinBox>(*dialog, "CrawlDialog_MaxDepth").value(), 1);
    // The list comes back as it was parsed, without the blank line and the spaces typed above.
    EXPECT_EQ(find<QPlainTextEdit>(*dialog, "CrawlDialog_Excludes").toPlainText(), "*/moved-*\n*/slow.html");
    EXPECT_EQ(find<QSpinBox>(*dialog, "CrawlDialog_Timeout").value(), 12);
    EXPECT_EQ(find<QLineEdit>(*dialog, "CrawlDialog_UserAgent").text(), "KeyloomTest/1");
}

TEST_F(CrawlSite, CancelEndsACrawlWithThePagesItHas)
{
    shell::CrawlRequest request;
    request.start = site->url("/");
    // With no robots.txt to ask for, the home page is the first request, and the delay falls on
    // the second.
    request.obeyRobots = false;
    request.concurrency = 1;
    request.delayMs = 3'600'000; // the second request would wait an hour
    std::vector<std::string> fetched;
    // Declared before the table, as is `fetched`, so both outlive the table that refers to them.
    base::WorkPool pool;
    gui::SiteTableWindow table(
        pool, request, site::ScanSetup{}, [](const shell::ListedPage&) {},
        [&](const shell::FetchedPageView& page) { fetched.push_back(page.body); });
    auto& view = find<QTableView>(table, "SiteTable_View");
    // Waits up to 400 x 50 ms = 20 seconds and stops at the first row. qWait keeps the event loop
    // running, which a plain sleep would not.
    for (int wait = 0; wait < 400 && view.model()->rowCount() == 0; ++wait)
        QTest::qWait(50);
    ASSERT_EQ(view.model()->rowCount(), 1);

    auto& cancel = find<QPushButton>(table, "SiteTable_Cancel");
    cancel.click();
    // Returns once the crawl has ended, which must not take the hour's delay.
    table.waitForScan();
    EXPECT_FALSE(cancel.isEnabled());
    EXPECT_TRUE(find<QProgressBar>(table, "SiteTable_Progress").format().startsWith("Stopped after"));
    EXPECT_EQ(view.model()->rowCount(), 1);

    // The page fetched before the cancel is still held, so it opens through the second callback
    // with its whole body.
    emit view.doubleClicked(view.model()->index(0, 1));
    ASSERT_EQ(fetched.size(), 1u);
    EXPECT_EQ(fetched[0], readFile(fixturePath("crawl/site/index.html")));
}

} // namespace
} // namespace keyloom::testing
