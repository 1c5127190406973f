#include "SiteTableWindow.h"

#include "base/FileIO.h"
#include "site/GraphCounts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>

namespace keyloom::gui {

namespace {

enum Column {
    File,
    Title,
    TitleChars,
    TitlePixels,
    DescriptionChars,
    Words,
    UniqueWords,
    Findings,
    Duplicates,
    Inlinks,
    Outlinks,
    Broken,
    Count
};

bool isBroken(graph::LinkStatus status)
{
    return status == graph::LinkStatus::Missing || status == graph::LinkStatus::FragmentMissing;
}

std::string brokenLinkText(const graph::PageLink& link, graph::LinkStatus status)
{
    return std::to_string(link.line) + ":" + std::to_string(link.column) + " " + link.address + " (" +
           std::string(graph::linkStatusName(status)) + ")";
}

QStandardItem* numberItem(std::int64_t value)
{
    auto* item = new QStandardItem;
    item->setData(static_cast<qlonglong>(value), Qt::DisplayRole);
    return item;
}

} // namespace

SiteTableWindow::SiteTableWindow(const std::string& folder, site::ScanSetup setup,
                                 std::function<void(const std::string&)> openPage, QWidget* parent)
    : QWidget(parent, Qt::Window), m_setup(std::move(setup)), m_openPage(std::move(openPage)),
      m_model(new QStandardItemModel(0, Count, this)), m_sorted(new QSortFilterProxyModel(this)),
      m_view(new QTableView), m_filter(new QLineEdit), m_progress(new QProgressBar),
      m_export(new QPushButton("Export CSV")), m_cancel(new QPushButton("Cancel")), m_broken(new QListWidget)
{
    setObjectName(QStringLiteral("SiteTable"));
    setWindowTitle(QStringLiteral("Keyloom - ") + QString::fromStdString(folder));
    setAttribute(Qt::WA_DeleteOnClose);
    m_model->setHorizontalHeaderLabels({"File", "Title", "Title Characters", "Title Pixels", "Description Characters",
                                        "Words", "Unique Words", "Findings", "Duplicates", "In", "Out", "Broken"});
    m_sorted->setSourceModel(m_model);
    m_sorted->setFilterKeyColumn(-1);
    m_sorted->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view->setObjectName(QStringLiteral("SiteTable_View"));
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->horizontalHeader()->setStretchLastSection(true);
    // A long path keeps its file name in sight.
    m_view->setTextElideMode(Qt::ElideMiddle);
    m_filter->setObjectName(QStringLiteral("SiteTable_Filter"));
    m_filter->setPlaceholderText(QStringLiteral("Filter"));
    m_filter->setClearButtonEnabled(true);
    m_progress->setObjectName(QStringLiteral("SiteTable_Progress"));
    m_export->setObjectName(QStringLiteral("SiteTable_ExportCsv"));
    m_export->setEnabled(false);
    m_cancel->setObjectName(QStringLiteral("SiteTable_Cancel"));
    m_broken->setObjectName(QStringLiteral("SiteTable_BrokenLinks"));
    m_broken->setMaximumHeight(120);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_filter, 1);
    bar->addWidget(m_progress);
    bar->addWidget(m_cancel);
    bar->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);
    layout->addWidget(new QLabel(QStringLiteral("Broken links of the selected page:")));
    layout->addWidget(m_broken);
    fitOnScreen();

    connect(m_filter, &QLineEdit::textChanged, m_sorted, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_export, &QPushButton::clicked, this, &SiteTableWindow::exportCsv);
    connect(m_cancel, &QPushButton::clicked, this, &SiteTableWindow::cancelScan);
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SiteTableWindow::showBrokenLinks);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        const QModelIndex file = m_sorted->index(index.row(), File);
        m_openPage(file.data(Qt::UserRole).toString().toStdString());
    });
    // A broken link double-clicked opens the page holding it.
    connect(m_broken, &QListWidget::itemDoubleClicked, this, [this] {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid())
            m_openPage(m_sorted->index(current.row(), File).data(Qt::UserRole).toString().toStdString());
    });
    startScan(folder);
}

// 1000x600 where the screen has room, else most of the screen's free area.
void SiteTableWindow::fitOnScreen()
{
    const QRect free = screen()->availableGeometry();
    resize(QSize(1000, 600).boundedTo(free.size() * 9 / 10));
    m_view->setColumnWidth(File, width() / 4);
    move(free.center() - rect().center());
}

// The rows found so far stay; no summary is made from part of the site.
void SiteTableWindow::cancelScan()
{
    m_stop.cancel();
    m_cancel->setEnabled(false);
    m_progress->setFormat(QStringLiteral("Cancelled at %v of %m"));
}

SiteTableWindow::~SiteTableWindow()
{
    m_stop.cancel();
    if (m_scan.valid())
        m_scan.wait();
}

void SiteTableWindow::startScan(const std::string& folder)
{
    site::PageWalk walk;
    walk.addPath(folder);
    auto pages = std::make_shared<std::vector<site::PageEntry>>(walk.pages());
    m_progress->setRange(0, static_cast<int>(pages->size()));
    m_progress->setValue(0);
    // The graph's links come from the audit's own parse of each page.
    m_graph = std::make_unique<graph::SiteGraph>(graph::AddressMap(folder, ""));
    if (!m_setup.audit) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        m_setup.audit =
            pipeline::AuditRequest{{}, "", std::chrono::duration_cast<std::chrono::seconds>(now).count(), nullptr, {}};
    }
    m_setup.audit->visitTree = m_graph->collector();
    m_scan = m_pool.start([this, pages] {
        std::vector<site::PageSummary> summaries;
        try {
            m_pool.runInOrder<site::PageResult>(
                pages->size(), [&](std::size_t i) { return site::scanOnePage((*pages)[i], i, m_setup, nullptr); },
                [&](std::size_t i, site::PageResult& result) {
                    if (!result.read)
                        return;
                    summaries.push_back(result.summary);
                    QMetaObject::invokeMethod(
                        this,
                        [this, page = result.summary, done = static_cast<int>(i + 1)] {
                            addRow(page);
                            m_progress->setValue(done);
                        },
                        Qt::QueuedConnection);
                },
                m_stop, base::HeldResults<site::PageResult>{site::heldBytesOf});
        } catch (const base::Cancelled&) {
            return;
        }
        BrokenLinks broken = checkLinks(summaries);
        QMetaObject::invokeMethod(
            this,
            [this, summaries = std::move(summaries), broken = std::move(broken)]() mutable {
                scanFinished(std::move(summaries), std::move(broken));
            },
            Qt::QueuedConnection);
    });
}

void SiteTableWindow::addRow(const site::PageSummary& page)
{
    auto* file = new QStandardItem(QString::fromStdString(page.file));
    file->setData(QString::fromStdString(page.file), Qt::UserRole);
    file->setToolTip(file->text());
    m_model->appendRow({file, new QStandardItem(QString::fromStdString(page.title)), numberItem(page.titleChars),
                        numberItem(page.titlePixels.value_or(0)), numberItem(page.descriptionChars),
                        numberItem(page.wordCount), numberItem(page.uniqueWordCount),
                        numberItem(page.errors + page.warnings + page.notices), new QStandardItem});
}

// On the scan's thread, once every page is in the graph: its checks count in each
// page's findings, and each page's links in, out and broken fill its row.
SiteTableWindow::BrokenLinks SiteTableWindow::checkLinks(std::vector<site::PageSummary>& pages)
{
    graph::GraphFindings found = m_graph->check(m_setup.audit->rules, {});
    BrokenLinks broken;
    site::addGraphCounts(*m_graph, found, pages);
    for (const site::PageSummary& page : pages) {
        if (const graph::PageLinks* links = m_graph->pageFor(page.file))
            for (const graph::PageLink& link : links->links)
                if (const graph::LinkStatus status = m_graph->statusOf(link); isBroken(status))
                    broken[page.file].push_back(brokenLinkText(link, status));
    }
    return broken;
}

void SiteTableWindow::scanFinished(std::vector<site::PageSummary> pages, BrokenLinks broken)
{
    m_brokenLinks = std::move(broken);
    std::map<std::string, const site::PageSummary*> pageOf;
    for (const site::PageSummary& page : pages)
        pageOf[page.file] = &page;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const std::string file = m_model->item(row, File)->data(Qt::UserRole).toString().toStdString();
        const auto page = pageOf.find(file);
        if (page == pageOf.end())
            continue;
        const site::PageSummary& summary = *page->second;
        m_model->setItem(row, Findings, numberItem(summary.errors + summary.warnings + summary.notices));
        m_model->setItem(row, Inlinks, numberItem(summary.inlinks.value_or(0)));
        m_model->setItem(row, Outlinks, numberItem(summary.outlinks.value_or(0)));
        QStandardItem* brokenItem = numberItem(summary.brokenLinks.value_or(0));
        if (const auto links = m_brokenLinks.find(file); links != m_brokenLinks.end()) {
            QStringList lines;
            for (const std::string& line : links->second)
                lines << QString::fromStdString(line);
            brokenItem->setToolTip(lines.join(QLatin1Char('\n')));
        }
        m_model->setItem(row, Broken, brokenItem);
    }
    m_summary = site::summariseSite(std::move(pages));
    std::map<std::string, QStringList> codesOfPage;
    for (const site::SiteFinding& finding : m_summary.findings)
        for (const std::string& page : finding.pages)
            codesOfPage[page] << QString::fromStdString(finding.code);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const std::string file = m_model->item(row, File)->data(Qt::UserRole).toString().toStdString();
        const auto found = codesOfPage.find(file);
        if (found == codesOfPage.end())
            continue;
        m_model->item(row, Duplicates)->setText(found->second.join(QStringLiteral(", ")));
        auto* findings = m_model->item(row, Findings);
        findings->setData(findings->data(Qt::DisplayRole).toLongLong() + found->second.size(), Qt::DisplayRole);
    }
    m_progress->setValue(m_progress->maximum());
    m_cancel->setEnabled(false);
    m_export->setEnabled(true);
    showBrokenLinks();
}

void SiteTableWindow::showBrokenLinks()
{
    m_broken->clear();
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid())
        return;
    const std::string file = m_sorted->index(current.row(), File).data(Qt::UserRole).toString().toStdString();
    if (const auto links = m_brokenLinks.find(file); links != m_brokenLinks.end())
        for (const std::string& line : links->second)
            m_broken->addItem(QString::fromStdString(line));
}

void SiteTableWindow::exportCsv()
{
    const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QStringLiteral("site.csv"),
                                                        QStringLiteral("CSV (*.csv)"));
    if (target.isEmpty())
        return;
    if (!base::FileWriter().write(target.toStdString(), site::summaryCsv(m_summary)))
        QMessageBox::warning(this, QStringLiteral("Export CSV"),
                             QStringLiteral("Error: Bad Folder or Drive Selection\n") + target);
}

void SiteTableWindow::waitForScan()
{
    if (m_scan.valid())
        m_scan.wait();
    QCoreApplication::processEvents();
}

} // namespace keyloom::gui
