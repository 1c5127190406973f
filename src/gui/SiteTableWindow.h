#pragma once

#include "site/PageScan.h"
#include "site/SiteSummary.h"

#include <QWidget>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

class QLineEdit;
class QProgressBar;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace keyloom::gui {

// File > Open Folder...: the pages below a folder in a sortable, filterable
// table, filled by worker threads while a progress bar moves. Double-clicking
// a row opens that page in the main window; Export CSV writes the summary.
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
    void scanFinished(std::vector<site::PageSummary> pages);
    void exportCsv();

    site::ScanSetup m_setup;
    std::function<void(const std::string&)> m_openPage;
    QStandardItemModel* m_model;
    QSortFilterProxyModel* m_sorted;
    QTableView* m_view;
    QLineEdit* m_filter;
    QProgressBar* m_progress;
    QPushButton* m_export;
    site::SiteSummary m_summary;
    std::atomic<bool> m_stop{false};
    std::thread m_worker;
};

} // namespace keyloom::gui
