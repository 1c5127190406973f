#pragma once

#include "base/Progress.h"
#include "base/WorkPool.h"
#include "graph/SiteGraph.h"
#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include <QWidget>

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace keyloom::gui {

// File > Open Folder...: the pages below a folder in a sortable, filterable
// table, filled by the threads of its pool while a progress bar moves. Double-clicking
// a row opens that page in the main window; Export CSV writes the summary.
// The site's graph, collected from the audit's parse of each page, gives each
// page's links in and out and its broken links, which the panel below lists.
class SiteTableWindow : public QWidget {
    Q_OBJECT
public:
    SiteTableWindow(const std::string& folder, site::ScanSetup setup, std::function<void(const std::string&)> openPage,
                    QWidget* parent = nullptr);
    ~SiteTableWindow() override;

    // Waits for the scan to finish (tests).
    void waitForScan();

private:
    void startScan(const std::string& folder);
    void addRow(const site::PageSummary& page);
    // Broken links of each page, "LINE:COLUMN ADDRESS (STATUS)", by its file.
    using BrokenLinks = std::map<std::string, std::vector<std::string>>;
    void scanFinished(std::vector<site::PageSummary> pages, BrokenLinks broken);
    BrokenLinks checkLinks(std::vector<site::PageSummary>& pages);
    void showBrokenLinks();
    void exportCsv();
    void cancelScan();
    void fitOnScreen();

    site::ScanSetup m_setup;
    std::function<void(const std::string&)> m_openPage;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QLineEdit* m_filter;
    QProgressBar* m_progress;
    QPushButton* m_export;
    QPushButton* m_cancel;
    QListWidget* m_broken;
    BrokenLinks m_brokenLinks;
    site::SiteSummary m_summary;
    std::unique_ptr<graph::SiteGraph> m_graph; // filled by the scan's audits
    base::CancelToken m_stop;
    std::future<void> m_scan;
    base::WorkPool m_pool; // last, so that it ends first: its work reads the members above
};

} // namespace keyloom::gui
