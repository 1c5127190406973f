#pragma once

#include "base/Progress.h"
#include "base/WorkPool.h"
#include "graph/SiteGraph.h"
#include "shell/PageCommands.h"
#include "shell/SiteCrawl.h"
#include "site/GraphCounts.h"
#include "site/PageLinkLists.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

namespace keyloom::gui {

// File > Open Folder...: the pages below a folder in a sortable, filterable
// table, filled by the threads of the window's pool while a progress bar moves. Double-clicking
// a row opens that page in the main window; Export CSV writes the summary.
// The site's graph, collected from the audit's parse of each page, gives each
// page's links in and out and its broken links, which the panel below the
// table lists for the selected page; double-clicking a link opens the page
// holding it at the link. A page opened from here brings the findings of the
// checks across the site about it.
// File > Crawl Site... fills the same table from a live site, page by page as
// the crawl's thread fetches them, with each page's status and time to its
// first byte; a page opens from its mapped file, else as it was fetched.
// The pool is shared with the window's other work and must outlive the table:
// the table's destructor stops its scan and waits for it, so no work of the
// table is left on the pool once it is gone.
class SiteTableWindow : public QWidget {
    Q_OBJECT
public:
    using OpenPage = std::function<void(const shell::ListedPage&)>;
    using OpenFetched = std::function<void(const shell::FetchedPageView&)>;
    SiteTableWindow(base::WorkPool& pool, const std::string& folder, site::ScanSetup setup, OpenPage openPage,
                    QWidget* parent = nullptr);
    // `request` is one shell::crawlRequestProblem finds nothing wrong with.
    SiteTableWindow(base::WorkPool& pool, const shell::CrawlRequest& request, site::ScanSetup setup, OpenPage openPage,
                    OpenFetched openFetched, QWidget* parent = nullptr);
    ~SiteTableWindow() override;

    // Waits for the scan or the crawl to finish (tests).
    void waitForScan();

private:
    // What both kinds of table share: the widgets, `columns` wide.
    SiteTableWindow(base::WorkPool& pool, site::ScanSetup setup, OpenPage openPage, OpenFetched openFetched,
                    int columns, const QString& title, QWidget* parent);
    void buildWindow(const QString& title);
    void startScan(const std::string& folder);
    void startCrawl(const shell::CrawlRequest& request);
    void addRow(const site::PageSummary& page);
    void addCrawlRow(const shell::CrawlRow& row);
    void showCrawlProgress(const crawl::CrawlProgress& progress);
    void showNotice(const QString& text);
    void crawlFinished(shell::CrawlResults& results);
    void showCrawlCounts();
    void rowActivated(const QModelIndex& index);
    // What the scan's thread made of the whole site once every page was in.
    struct SiteResults {
        site::SiteSummary summary;
        site::PageGraphFindings pageFindings;
        std::unique_ptr<site::PageLinkLists> links;
    };
    SiteResults checkSite(std::vector<site::PageSummary> pages);
    void scanFinished(SiteResults& results);
    void showLinkCounts();
    void showSiteCodes();
    void showLinks();
    void fillLinkList(QTreeWidget& list, const std::vector<site::ListedLink>& links, bool fromOtherPages);
    void linkActivated(QTreeWidgetItem* item);
    void openPage(const std::string& file, std::optional<shell::ListedPage::Place> place);
    std::vector<audit::Finding> siteFindingsOf(const std::string& file) const;
    std::string selectedFile() const;
    void exportCsv();
    void cancelScan();
    void fitOnScreen();

    base::WorkPool& m_pool;
    site::ScanSetup m_setup;
    OpenPage m_openPage;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QLineEdit* m_filter;
    QProgressBar* m_progress;
    QPushButton* m_export;
    QPushButton* m_cancel;
    QTabWidget* m_linkTabs;
    QTreeWidget* m_broken;
    QTreeWidget* m_inbound;
    QTreeWidget* m_outbound;
    QLabel* m_notice;
    OpenFetched m_openFetched;
    site::SiteSummary m_summary;
    site::PageGraphFindings m_pageFindings;
    std::unique_ptr<graph::SiteGraph> m_graph;    // filled by the scan's audits
    std::unique_ptr<site::PageLinkLists> m_links; // once the scan has ended; reads m_graph
    base::CancelToken m_stop;
    std::atomic<bool> m_crawlStop{false};
    std::unique_ptr<shell::SiteCrawl> m_crawl; // a crawl's window only
    bool m_crawlDone = false;
    std::future<void> m_scan; // the scan or the crawl, which reads the members above
};

} // namespace keyloom::gui
