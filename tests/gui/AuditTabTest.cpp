// The Audit tab's wiring: filled at every scan, counts, the focus keyphrase box,
// sorting, a double-click selecting the finding's place in Edit Page, and the
// site's findings about a page opened from the Open Folder table.

#include "SiteTableWindow.h"
#include "WidgetLookup.h"
#include "WindowFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTextCursor>
#include <QTreeWidget>

namespace keyloom::testing {
namespace {

// The img tag without an alt text stands on the fourth line, which the first test expects as "4"
// in the list and as block 3 in the editor.
const std::string kPage = "<html>\r\n<head><title>Short</title></head>\r\n<body><h1>Oak</h1>\r\n"
                          "<img src=\"a.png\"></body></html>\r\n";

class AuditTab : public WindowFixture {
protected:
    // Column 3 holds the finding's code. The result is null when no row has it, so a test can also
    // check that a finding is absent.
    static QTreeWidgetItem* itemOfCode(QTreeWidget& list, const QString& code)
    {
        const auto found = list.findItems(code, Qt::MatchExactly, 3);
        return found.isEmpty() ? nullptr : found.front();
    }
};

TEST_F(AuditTab, FindingsOfTheScanWithCountsAndAPlaceInEditPage)
{
    auto window = start();
    auto& list = find<QTreeWidget>(*window, "Audit_Findings");
    EXPECT_EQ(list.topLevelItemCount(), 0);
    load(*window, kPage);
    EXPECT_EQ(list.topLevelItemCount(), 0); // the audit waits for its tab, so the results come first
    EXPECT_EQ(find<QLabel>(*window, "Audit_Counts").text(), "Auditing the page...");
    showTab(*window, "Audit");
    ASSERT_GT(list.topLevelItemCount(), 0);
    EXPECT_TRUE(find<QLabel>(*window, "Audit_Counts").text().contains(QRegularExpression("^1 error, \\d+ warnings?, ")))
        << find<QLabel>(*window, "Audit_Counts").text().toStdString();
    EXPECT_EQ(list.header()->sectionResizeMode(4), QHeaderView::Stretch); // the message takes the width

    QTreeWidgetItem* image = itemOfCode(list, "img-alt-missing");
    ASSERT_NE(image, nullptr);
    EXPECT_FALSE(image->icon(0).isNull());
    EXPECT_EQ(image->text(1), "4");
    EXPECT_EQ(image->toolTip(4), image->text(4));
    emit list.itemDoubleClicked(image, 0);
    auto& tabs = find<QTabWidget>(*window, "SSTab1");
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Edit Page");
    const QTextCursor cursor = find<QPlainTextEdit>(*window, "Html_Document_Editor").textCursor();
    EXPECT_EQ(cursor.selectedText(), "<");
    EXPECT_EQ(cursor.blockNumber(), 3);

    list.sortByColumn(0, Qt::AscendingOrder); // by severity: errors first
    EXPECT_EQ(list.topLevelItem(0)->text(0), "error");
}

TEST_F(AuditTab, FocusKeyphraseBoxAuditsAgain)
{
    auto window = start();
    load(*window, kPage);
    showTab(*window, "Audit");
    auto& list = find<QTreeWidget>(*window, "Audit_Findings");
    EXPECT_EQ(itemOfCode(list, "focus-not-in-title"), nullptr);
    auto& focus = find<QLineEdit>(*window, "Audit_FocusKeyphrase");
    focus.setText("oak chairs");
    emit focus.editingFinished(); // Enter, or leaving the box
    EXPECT_NE(itemOfCode(list, "focus-not-in-title"), nullptr);
}

// The folder's table opens its pages in the window: a link at its place in Edit
// Page, and the site's findings about the page in its Audit tab until another page is loaded.
TEST_F(AuditTab, SiteFindingsOfAPageOpenedFromTheFolderTable)
{
    auto window = start();
    const std::string site = fixturePath("site-graph/faults");
    window->openFolderWindow(site);
    auto* table = window->findChild<gui::SiteTableWindow*>(QStringLiteral("SiteTable"));
    ASSERT_NE(table, nullptr);
    table->waitForScan();
    auto& rows = find<QTableView>(*table, "SiteTable_View");
    const auto openRow = [&](const std::string& file) {
        const auto found = rows.model()->match(rows.model()->index(0, 0), Qt::DisplayRole,
                                               QString::fromStdString(site + "/" + file), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        rows.setCurrentIndex(found.front());
        emit rows.doubleClicked(found.front());
    };

    openRow("index.html");
    auto& broken = find<QTreeWidget>(*table, "SiteTable_BrokenLinks");
    ASSERT_GT(broken.topLevelItemCount(), 0);
    emit broken.itemDoubleClicked(broken.topLevelItem(0), 0); // missing.html, line 9
    auto& tabs = find<QTabWidget>(*window, "SSTab1");
    EXPECT_EQ(tabs.tabText(tabs.currentIndex()), "Edit Page");
    const QTextCursor cursor = find<QPlainTextEdit>(*window, "Html_Document_Editor").textCursor();
    EXPECT_EQ(cursor.selectedText(), "missing.html");
    EXPECT_EQ(cursor.blockNumber(), 8);

    showTab(*window, "Audit");
    auto& list = find<QTreeWidget>(*window, "Audit_Findings");
    QTreeWidgetItem* link = itemOfCode(list, "link-broken");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->text(1), "9");
    EXPECT_NE(itemOfCode(list, "asset-missing"), nullptr);
    emit list.itemDoubleClicked(link, 0); // its place, as a finding of the page's own
    EXPECT_EQ(find<QPlainTextEdit>(*window, "Html_Document_Editor").textCursor().blockNumber(), 8);

    openRow("orphan.html");
    showTab(*window, "Audit");
    EXPECT_NE(itemOfCode(list, "page-orphan"), nullptr);
    EXPECT_EQ(itemOfCode(list, "link-broken"), nullptr);
    load(*window, kPage); // a page of no folder
    showTab(*window, "Audit");
    EXPECT_EQ(itemOfCode(list, "page-orphan"), nullptr);
}

} // namespace
} // namespace keyloom::testing
