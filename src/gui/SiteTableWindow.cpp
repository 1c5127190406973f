/*
 * Shows a row for each page of a folder scan or a web crawl while the work runs on the pool. The
 * public constructors build the widgets through a shared one and then call startScan or
 * startCrawl. Workers never touch a widget: they post queued calls, which run on the window's
 * thread. Rows arrive first; at the end scanFinished or crawlFinished takes over the summary,
 * fills in the counts and the codes across pages, and enables the export. Source model rows are
 * matched to summaries by the name stored on their File cell.
 */
#include "SiteTableWindow.h"

#include "base/FileIO.h"
#include "shell/Messages.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace keyloom::gui {

namespace {

// The values are column numbers of the source model, so their order must match the header labels
// in buildWindow and the items in addRow. A folder's table has Count = 12 columns. A crawl's has
// 14, with Status at 12 and TimeMs at 13.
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
    Count,
    // A crawl's only, shown after File.
    Status = Count,
    TimeMs,
    CrawlCount
};
constexpr int kMappedRole = Qt::UserRole + 1;  // on File: the crawled page's name is its file
constexpr int kAddressRole = Qt::UserRole + 2; // on File: the crawled page's address

enum LinkColumn { LinkFrom, LinkAddress, LinkKindColumn, LinkPlace, LinkStatusColumn };
// These three roles sit on column 0 of a link's item and are read back by linkActivated. They
// share numbers with the table's roles, but belong to other widgets' items.
constexpr int kLinkPageRole = Qt::UserRole;
constexpr int kLinkOffsetRole = Qt::UserRole + 1;
constexpr int kLinkAddressRole = Qt::UserRole + 2;

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString placeText(const site::ListedLink& link) { return QStringLiteral("%1:%2").arg(link.line).arg(link.column); }

// "LINE:COLUMN ADDRESS (STATUS)"
QString brokenLinkText(const site::ListedLink& link)
{
    return placeText(link) + QLatin1Char(' ') + utf8(link.address) + QStringLiteral(" (") +
           utf8(std::string(graph::linkStatusName(link.status))) + QLatin1Char(')');
}

QTreeWidget* linkList(const char* name, bool fromOtherPages)
{
    auto* list = new QTreeWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels({QStringLiteral("From"), QStringLiteral("Address"), QStringLiteral("Kind"),
                           QStringLiteral("Line:Column"), QStringLiteral("Status")});
    // The broken and outgoing links are all on the selected page, so From would say nothing there.
    // Hiding the column keeps the column numbers the same for all three lists.
    list->setColumnHidden(LinkFrom, !fromOtherPages);
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    for (const int column : {LinkFrom, LinkKindColumn, LinkPlace, LinkStatusColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(LinkAddress, QHeaderView::Stretch);
    return list;
}

// A finding across pages as one of the page's own: at the page's start, the other pages it
// concerns named in its hint.
audit::Finding acrossPagesFinding(const site::SiteFinding& found, const std::string& file)
{
    const std::string others = site::otherPagesNamed(found, file);
    return {found.code, found.severity, found.message, 0, 1, 1, others.empty() ? "" : "The others: " + others};
}

// Stores a number instead of text so that the proxy sorts by value: 9 comes before 10, whereas as
// text "10" would come before "9".
QStandardItem* numberItem(std::int64_t value)
{
    auto* item = new QStandardItem;
    item->setData(static_cast<qlonglong>(value), Qt::DisplayRole);
    return item;
}

// The status a crawled page's server answered ("301 > 200" through redirects), or why none came.
QStandardItem* statusItem(const shell::CrawlRow& row)
{
    const int status = row.summary.http ? row.summary.http->status : 0;
    // Status 0 stands for no answer. The cell then shows the error, or "no answer" when the row
    // carries none.
    if (status == 0 && row.redirectStatus == 0) {
        auto* item = new QStandardItem(row.error.empty() ? QStringLiteral("no answer") : utf8(row.error));
        item->setToolTip(item->text());
        return item;
    }
    if (row.redirectStatus == 0)
        return numberItem(status);
    auto* item = new QStandardItem(QStringLiteral("%1 > %2").arg(row.redirectStatus).arg(status));
    item->setToolTip(QStringLiteral("Redirected to ") + utf8(row.summary.http->redirectTo));
    return item;
}

} // namespace

// The constructor the other two delegate to. It builds the window but starts no work, so the model
// and widgets exist before a worker can post anything to them. The number of columns is what tells
// a crawl's table from a folder's here.
SiteTableWindow::SiteTableWindow(base::WorkPool& pool, site::ScanSetup setup, OpenPage openPage,
                                 OpenFetched openFetched, int columns, const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window), m_pool(pool), m_setup(std::move(setup)), m_openPage(std::move(openPage)),
      m_model(new QStandardItemModel(0, columns, this)), m_sorted(new QSortFilterProxyModel(this)),
      m_view(new QTableView), m_filter(new QLineEdit), m_progress(new QProgressBar),
      m_export(new QPushButton("Export CSV")), m_cancel(new QPushButton("Cancel")), m_linkTabs(new QTabWidget),
      m_broken(linkList("SiteTable_BrokenLinks", false)), m_inbound(linkList("SiteTable_InboundLinks", true)),
      m_outbound(linkList("SiteTable_OutboundLinks", false)), m_notice(new QLabel),
      m_openFetched(std::move(openFetched))
{
    buildWindow(title);
}

SiteTableWindow::SiteTableWindow(base::WorkPool& pool, const std::string& folder, site::ScanSetup setup,
                                 OpenPage openPage, QWidget* parent)
    : SiteTableWindow(pool, std::move(setup), std::move(openPage), {}, Count, QString::fromStdString(folder), parent)
{
    startScan(folder);
}

SiteTableWindow::SiteTableWindow(base::WorkPool& pool, const shell::CrawlRequest& request, site::ScanSetup setup,
                                 OpenPage openPage, OpenFetched openFetched, QWidget* parent)
    : SiteTableWindow(pool, std::move(setup), std::move(openPage), std::move(openFetched), CrawlCount,
                      utf8(request.start), parent)
{
    // buildWindow labels the first 12 columns only, so the two that a crawl adds get their names
    // here.
    m_model->setHeaderData(Status, Qt::Horizontal, QStringLiteral("Status"));
    m_model->setHeaderData(TimeMs, Qt::Horizontal, QStringLiteral("Time (ms)"));
    QHeaderView* header = m_view->horizontalHeader();
    // moveSection changes where a column is seen, not its number in the model, so the Column
    // values stay right. The visual index is asked for again at each move because the first move
    // shifts the others.
    header->moveSection(header->visualIndex(Status), File + 1);
    header->moveSection(header->visualIndex(TimeMs), File + 2);
    header->setStretchLastSection(false);
    // The crawl's links are in its findings (Broken, the page's audit), not in a graph of files.
    m_linkTabs->hide();
    m_view->setColumnHidden(Inlinks, true);
    m_view->setColumnHidden(Outlinks, true);
    m_view->sortByColumn(-1, Qt::AscendingOrder); // the pages in the order they came
    startCrawl(request);
}

void SiteTableWindow::buildWindow(const QString& title)
{
    setObjectName(QStringLiteral("SiteTable"));
    setWindowTitle(QStringLiteral("Keyloom - ") + title);
    // Closing the window deletes it, so the destructor runs then and ends a scan still under way.
    setAttribute(Qt::WA_DeleteOnClose);
    m_model->setHorizontalHeaderLabels({"File", "Title", "Title Characters", "Title Pixels", "Description Characters",
                                        "Words", "Unique Words", "Findings", "Duplicates", "In", "Out", "Broken"});
    m_sorted->setSourceModel(m_model);
    // Column -1 makes the filter look in every column. That includes In and Out, which a crawl's
    // view hides, because the proxy knows nothing of hidden columns.
    m_sorted->setFilterKeyColumn(-1);
    m_sorted->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_view->setObjectName(QStringLiteral("SiteTable_View"));
    m_view->setModel(m_sorted);
    m_view->setSortingEnabled(true);
    m_view->sortByColumn(File, Qt::AscendingOrder);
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
    // There is no summary to write until the work ends. After a cancelled folder scan the button
    // stays disabled.
    m_export->setEnabled(false);
    m_cancel->setObjectName(QStringLiteral("SiteTable_Cancel"));
    m_linkTabs->setObjectName(QStringLiteral("SiteTable_Links"));
    m_linkTabs->addTab(m_broken, QStringLiteral("Broken Links"));
    m_linkTabs->addTab(m_inbound, QStringLiteral("Links In"));
    m_linkTabs->addTab(m_outbound, QStringLiteral("Links Out"));
    m_notice->setObjectName(QStringLiteral("SiteTable_Notice"));
    m_notice->setWordWrap(true);
    m_notice->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_filter, 1);
    bar->addWidget(m_progress);
    bar->addWidget(m_cancel);
    bar->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_notice);
    auto* split = new QSplitter(Qt::Vertical);
    split->setObjectName(QStringLiteral("SiteTable_Split"));
    split->addWidget(m_view);
    split->addWidget(m_linkTabs);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    fitOnScreen();

    connect(m_filter, &QLineEdit::textChanged, m_sorted, &QSortFilterProxyModel::setFilterFixedString);
    connect(m_export, &QPushButton::clicked, this, &SiteTableWindow::exportCsv);
    connect(m_cancel, &QPushButton::clicked, this, &SiteTableWindow::cancelScan);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &SiteTableWindow::showLinks);
    connect(m_view, &QTableView::doubleClicked, this, &SiteTableWindow::rowActivated);
    for (QTreeWidget* list : {m_broken, m_inbound, m_outbound}) {
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { linkActivated(item); });
        connect(list, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { linkActivated(item); });
    }
}

// 1000x600 where the screen has room, else most of the screen's free area.
void SiteTableWindow::fitOnScreen()
{
    const QRect free = screen()->availableGeometry();
    // A free area of 800x600 gives 720x540; from about 1112x667 upwards the full 1000x600 fits.
    resize(QSize(1000, 600).boundedTo(free.size() * 9 / 10));
    m_view->setColumnWidth(File, width() / 4);
    // rect() is relative to the window itself, so the difference is the top left corner that puts
    // the window's centre on the screen's.
    move(free.center() - rect().center());
}

// The rows found so far stay; no summary is made from part of the site.
void SiteTableWindow::cancelScan()
{
    // Both flags are set whichever kind of work is running; the other one has no effect. A
    // cancelled folder scan never reaches scanFinished, but a crawl still reaches crawlFinished
    // once its run returns.
    m_stop.cancel();
    m_crawlStop.store(true);
    m_cancel->setEnabled(false);
    // QProgressBar puts its value for %v and its maximum for %m, as in "Cancelled at 40 of 120".
    m_progress->setFormat(QStringLiteral("Cancelled at %v of %m"));
}

SiteTableWindow::~SiteTableWindow()
{
    // The worker uses members through this, so it must have ended before they are destroyed. The
    // flags are set first, otherwise the wait could last for the rest of the scan. Queued calls
    // not yet delivered are dropped by Qt along with the window.
    m_stop.cancel();
    m_crawlStop.store(true);
    if (m_scan.valid())
        m_scan.wait();
}

void SiteTableWindow::startScan(const std::string& folder)
{
    site::PageWalk walk;
    walk.addPath(folder);
    // Shared with the worker's closure, because the worker goes on reading the list after this
    // function has returned.
    auto pages = std::make_shared<std::vector<site::PageEntry>>(walk.pages());
    m_progress->setRange(0, static_cast<int>(pages->size()));
    m_progress->setValue(0);
    // The graph's links come from the audit's own parse of each page.
    m_graph = std::make_unique<graph::SiteGraph>(graph::AddressMap(folder, ""));
    // An audit request is needed even when the caller gave none: the graph gets its links through
    // it, and checkSite reads its rules. The default one carries the current time in seconds.
    if (!m_setup.audit) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        m_setup.audit =
            pipeline::AuditRequest{{}, "", std::chrono::duration_cast<std::chrono::seconds>(now).count(), nullptr, {}};
    }
    // Set before the work starts, because the workers read m_setup while they scan. It needs
    // m_graph, which therefore has to be created above.
    m_setup.audit->visitTree = m_graph->collector();
    m_scan = m_pool.start([this, pages] {
        std::vector<site::PageSummary> summaries;
        try {
            // The first function scans a page and the second receives its result. The second
            // appends to summaries without a lock, which relies on its being called for one page
            // at a time.
            m_pool.runInOrder<site::PageResult>(
                pages->size(), [&](std::size_t i) { return site::scanOnePage((*pages)[i], i, m_setup, nullptr); },
                [&](std::size_t i, site::PageResult& result) {
                    // A page that could not be read gets no row and no summary. The bar catches up
                    // with the next one that was read: if the third page fails, the fourth sets
                    // the value to 4.
                    if (!result.read)
                        return;
                    summaries.push_back(result.summary);
                    // The summary is copied into the closure because the call runs later, on the
                    // window's thread, when result may be gone.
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
            // Leaving here posts no scanFinished, so the rows stay without link counts and the
            // export stays disabled.
            return;
        }
        if (m_stop.cancelRequested())
            return; // cancelled after the last page: no summary either
        auto results = std::make_shared<SiteResults>(checkSite(std::move(summaries)));
        // Qt delivers queued calls to one object in the order they were posted, so scanFinished
        // finds the rows posted before it already in the table. It moves the parts out of the
        // shared results.
        QMetaObject::invokeMethod(
            this, [this, results] { scanFinished(*results); }, Qt::QueuedConnection);
    });
}

void SiteTableWindow::addRow(const site::PageSummary& page)
{
    auto* file = new QStandardItem(QString::fromStdString(page.file));
    // This name is the row's key: the selection, the link counts and the codes across pages all
    // look the page up by it. addCrawlRow replaces it with the crawl's name.
    file->setData(QString::fromStdString(page.file), Qt::UserRole);
    file->setToolTip(file->text());
    // Fills the first nine columns. Duplicates gets an empty item because showSiteCodes sets the
    // text of an item it expects to find. In, Out and Broken have none until the work ends.
    m_model->appendRow({file, new QStandardItem(QString::fromStdString(page.title)), numberItem(page.titleChars),
                        numberItem(page.titlePixels.value_or(0)), numberItem(page.descriptionChars),
                        numberItem(page.wordCount), numberItem(page.uniqueWordCount),
                        numberItem(page.errors + page.warnings + page.notices), new QStandardItem});
}

// On the scan's thread, once every page is in the graph: the checks across the
// pages and their links, counted in each page's summary as the command line counts them.
SiteTableWindow::SiteResults SiteTableWindow::checkSite(std::vector<site::PageSummary> pages)
{
    SiteResults results;
    // The summary has to be made first, because the graph's findings are then counted into it.
    results.summary = site::summariseSite(std::move(pages));
    results.pageFindings = site::countGraphFindings(*m_graph, m_setup.audit->rules, {}, results.summary);
    results.links = std::make_unique<site::PageLinkLists>(*m_graph);
    return results;
}

// The order matters. showLinkCounts reads m_links and puts new items in Findings, and
// showSiteCodes adds to those numbers; the other way round its additions would be lost. The last
// showLinks fills the lists for a row that was selected before the links were known.
void SiteTableWindow::scanFinished(SiteResults& results)
{
    m_summary = std::move(results.summary);
    m_pageFindings = std::move(results.pageFindings);
    m_links = std::move(results.links);
    showLinkCounts();
    showSiteCodes();
    m_progress->setValue(m_progress->maximum());
    m_cancel->setEnabled(false);
    m_export->setEnabled(true);
    showLinks();
}

void SiteTableWindow::showLinkCounts()
{
    // The pointers refer to elements of m_summary.pages, which nothing changes while this function
    // runs.
    std::map<std::string, const site::PageSummary*> pageOf;
    for (const site::PageSummary& page : m_summary.pages)
        pageOf[page.file] = &page;
    // Walks the source model, whose row numbers do not depend on the view's sorting or filter.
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
        QStringList lines;
        for (const site::ListedLink& link : m_links->broken(file))
            lines << brokenLinkText(link);
        // One broken link to a line; a page without any gets an empty tooltip.
        brokenItem->setToolTip(lines.join(QLatin1Char('\n')));
        m_model->setItem(row, Broken, brokenItem);
    }
}

// The findings across pages name each page they concern in Duplicates and count in its Findings.
void SiteTableWindow::showSiteCodes()
{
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
        // Adds to the number already shown, so this must run once, after the counts are set. A
        // page with 5 findings that two site findings name shows both codes and 7. If both have
        // the same code, it is listed twice and counted twice.
        findings->setData(findings->data(Qt::DisplayRole).toLongLong() + found->second.size(), Qt::DisplayRole);
    }
}

std::string SiteTableWindow::selectedFile() const
{
    const QModelIndex current = m_view->currentIndex();
    // The view's row is a row of the sorted and filtered proxy, so the name is read through the
    // proxy. The File column is asked for because the current cell may be in any other.
    return current.isValid() ? m_sorted->index(current.row(), File).data(Qt::UserRole).toString().toStdString()
                             : std::string();
}

void SiteTableWindow::showLinks()
{
    const std::string file = selectedFile();
    std::vector<site::ListedLink> broken, inbound, outbound;
    // Without a selected row, or before the scan has ended, the three lists are emptied and their
    // tabs read (0).
    if (m_links && !file.empty()) {
        broken = m_links->broken(file);
        inbound = m_links->inbound(file);
        outbound = m_links->outbound(file);
    }
    fillLinkList(*m_broken, broken, false);
    fillLinkList(*m_inbound, inbound, true);
    fillLinkList(*m_outbound, outbound, false);
    m_linkTabs->setTabText(0, QStringLiteral("Broken Links (%1)").arg(broken.size()));
    m_linkTabs->setTabText(1, QStringLiteral("Links In (%1)").arg(inbound.size()));
    m_linkTabs->setTabText(2, QStringLiteral("Links Out (%1)").arg(outbound.size()));
}

void SiteTableWindow::fillLinkList(QTreeWidget& list, const std::vector<site::ListedLink>& links, bool fromOtherPages)
{
    list.clear();
    // The items are gathered first and added in one call, so that the list does not update itself
    // for each link.
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(links.size()));
    for (const site::ListedLink& link : links) {
        auto* item = new QTreeWidgetItem;
        if (fromOtherPages)
            item->setText(LinkFrom, utf8(m_graph->addresses().relativePath(link.page)));
        item->setText(LinkAddress, utf8(link.address));
        item->setToolTip(LinkAddress, item->text(LinkAddress));
        item->setText(LinkKindColumn, utf8(std::string(graph::linkKindName(link.kind))));
        item->setText(LinkPlace, placeText(link));
        item->setText(LinkStatusColumn, utf8(std::string(graph::linkStatusName(link.status))));
        item->setData(0, kLinkPageRole, QString::fromStdString(link.page));
        item->setData(0, kLinkOffsetRole, static_cast<qulonglong>(link.offset));
        // Kept as bytes, not as text, so that linkActivated hands back the same address even when
        // it is not valid UTF-8.
        item->setData(0, kLinkAddressRole, QByteArray::fromStdString(link.address));
        items.append(item);
    }
    list.addTopLevelItems(items);
}

// A link opens the page holding it with the link's address selected.
void SiteTableWindow::linkActivated(QTreeWidgetItem* item)
{
    if (!item)
        return;
    shell::ListedPage::Place place{static_cast<std::int64_t>(item->data(0, kLinkOffsetRole).toULongLong()),
                                   item->data(0, kLinkAddressRole).toByteArray().toStdString()};
    openPage(item->data(0, kLinkPageRole).toString().toStdString(), std::move(place));
}

// An empty name does nothing. The page goes out together with the findings known for it so far, so
// one opened during the scan carries fewer than after it.
void SiteTableWindow::openPage(const std::string& file, std::optional<shell::ListedPage::Place> place)
{
    if (!file.empty())
        m_openPage(shell::ListedPage{file, std::move(place), siteFindingsOf(file)});
}

// The graph's findings on the page, then those across pages that name it.
std::vector<audit::Finding> SiteTableWindow::siteFindingsOf(const std::string& file) const
{
    std::vector<audit::Finding> findings;
    if (const auto own = m_pageFindings.find(file); own != m_pageFindings.end())
        findings = own->second;
    // The crawl is asked only after crawlFinished has set m_crawlDone, when its run on the pool
    // has returned. The assignment replaces nothing, because m_pageFindings is filled by a folder
    // scan alone.
    if (m_crawl && m_crawlDone)
        findings = m_crawl->httpFindingsOf(file);
    for (const site::SiteFinding& found : m_summary.findings)
        if (std::find(found.pages.begin(), found.pages.end(), file) != found.pages.end())
            findings.push_back(acrossPagesFinding(found, file));
    return findings;
}

void SiteTableWindow::exportCsv()
{
    const QString target = QFileDialog::getSaveFileName(this, QStringLiteral("Export CSV"), QStringLiteral("site.csv"),
                                                        QStringLiteral("CSV (*.csv)"));
    // The dialog returns an empty name when the user cancels it.
    if (target.isEmpty())
        return;
    if (!base::FileWriter().write(target.toStdString(), site::summaryCsv(m_summary)))
        QMessageBox::warning(this, QStringLiteral("Export CSV"),
                             QStringLiteral("Error: Bad Folder or Drive Selection\n") + target);
}

void SiteTableWindow::startCrawl(const shell::CrawlRequest& request)
{
    if (!m_setup.audit) {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        m_setup.audit =
            pipeline::AuditRequest{{}, "", std::chrono::duration_cast<std::chrono::seconds>(now).count(), nullptr, {}};
    }
    m_progress->setRange(0, 0); // busy until the crawl knows how much is waiting
    shell::SiteCrawl::Calls calls;
    // The three callbacks only post copies to the window's thread, since the references they
    // receive need not last until the queued call runs.
    calls.page = [this](const shell::CrawlRow& row) {
        QMetaObject::invokeMethod(
            this, [this, row] { addCrawlRow(row); }, Qt::QueuedConnection);
    };
    calls.progress = [this](const crawl::CrawlProgress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { showCrawlProgress(progress); }, Qt::QueuedConnection);
    };
    calls.notice = [this](const std::string& text) {
        QMetaObject::invokeMethod(
            this, [this, text = utf8(text)] { showNotice(text); }, Qt::QueuedConnection);
    };
    // Held by the window and not by the worker, because rowActivated and siteFindingsOf still ask
    // it for pages and findings after the run.
    m_crawl = std::make_unique<shell::SiteCrawl>(request, m_setup, std::move(calls));
    m_scan = m_pool.start([this] {
        auto results = std::make_shared<shell::CrawlResults>(m_crawl->run(m_crawlStop));
        QMetaObject::invokeMethod(
            this, [this, results] { crawlFinished(*results); }, Qt::QueuedConnection);
    });
}

void SiteTableWindow::addCrawlRow(const shell::CrawlRow& row)
{
    addRow(row.summary);
    // addRow appends to the source model, so the new row is its last one even when the view shows
    // it elsewhere.
    const int last = m_model->rowCount() - 1;
    QStandardItem* file = m_model->item(last, File);
    file->setText(utf8(row.name));
    file->setToolTip(file->text());
    // Replaces the key that addRow stored. showCrawlCounts later finds the row by comparing this
    // name with the files in the crawl's summary.
    file->setData(utf8(row.name), Qt::UserRole);
    file->setData(row.mapped, kMappedRole);
    file->setData(utf8(row.address), kAddressRole);
    m_model->setItem(last, Status, statusItem(row));
    // Adding 0.5 before the cast rounds to the nearest millisecond: 12.6 becomes 13 and 12.4
    // becomes 12. A page without an HTTP answer shows 0.
    m_model->setItem(last, TimeMs,
                     numberItem(row.summary.http ? static_cast<std::int64_t>(row.summary.http->ttfbMs + 0.5) : 0));
}

void SiteTableWindow::showCrawlProgress(const crawl::CrawlProgress& progress)
{
    // With 30 pages done and 12 waiting the bar stands at 30 of 42, and the maximum can grow as
    // more addresses are queued. The cap keeps the sum within an int.
    const auto all = static_cast<int>(std::min<std::size_t>(progress.pagesDone + progress.queued, 1'000'000'000));
    // At least 1, because a range of 0 to 0 would turn the bar back into the busy display. The
    // range is set before the value, as QProgressBar ignores a value outside its range.
    m_progress->setRange(0, std::max(all, 1));
    m_progress->setValue(static_cast<int>(std::min<std::size_t>(progress.pagesDone, 1'000'000'000)));
}

// The crawl's notices (a page that did not come whole, robots.txt) under the bar, the latest last.
void SiteTableWindow::showNotice(const QString& text)
{
    // Splitting an empty text would give one empty line, which would then count as a notice.
    QStringList lines = m_notice->text().isEmpty() ? QStringList() : m_notice->text().split(QLatin1Char('\n'));
    lines << text;
    // Keeps the last three lines: a fourth notice pushes out the first.
    while (lines.size() > 3)
        lines.removeFirst();
    m_notice->setText(lines.join(QLatin1Char('\n')));
    m_notice->show();
}

void SiteTableWindow::crawlFinished(shell::CrawlResults& results)
{
    m_summary = std::move(results.summary);
    m_crawlDone = true;
    // Must come before showSiteCodes, which adds to the Findings numbers that this call sets.
    showCrawlCounts();
    showSiteCodes();
    const crawl::CrawlOutcome& outcome = results.outcome;
    // The range becomes the number of rows, so the bar ends full even when addresses were still
    // waiting. The format set next also replaces the text that cancelScan left.
    m_progress->setRange(0, std::max(m_model->rowCount(), 1));
    m_progress->setValue(m_progress->maximum());
    m_progress->setFormat(outcome.stopped ? QStringLiteral("Stopped after %1 pages").arg(outcome.pages)
                                          : QStringLiteral("%1 pages").arg(outcome.pages));
    if (outcome.pageLimitReached)
        showNotice(QStringLiteral("The page limit was reached: links were left."));
    if (outcome.blockedByRobots > 0)
        showNotice(
            QStringLiteral("%1 addresses left out because robots.txt disallows them.").arg(outcome.blockedByRobots));
    m_cancel->setEnabled(false);
    // Enabled for a stopped crawl too; the file then holds the summary that the run returned.
    m_export->setEnabled(true);
}

// Once every target has answered: each page's findings with those on its links, and its broken links.
void SiteTableWindow::showCrawlCounts()
{
    std::map<std::string, const site::PageSummary*> pageOf;
    for (const site::PageSummary& page : m_summary.pages)
        pageOf[page.file] = &page;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const auto page = pageOf.find(m_model->item(row, File)->data(Qt::UserRole).toString().toStdString());
        if (page == pageOf.end())
            continue;
        const site::PageSummary& summary = *page->second;
        m_model->setItem(row, Findings, numberItem(summary.errors + summary.warnings + summary.notices));
        // No tooltip as in showLinkCounts: m_links is not filled for a crawl, so the links' places
        // are not at hand.
        m_model->setItem(row, Broken, numberItem(summary.brokenLinks.value_or(0)));
    }
}

// A crawled page opens from its file when a mapping names one, else as it was fetched.
void SiteTableWindow::rowActivated(const QModelIndex& index)
{
    // The double-click may be on any column, but the name, the mapping and the address are all
    // stored on the File cell of that row.
    const QModelIndex file = m_sorted->index(index.row(), File);
    const std::string name = file.data(Qt::UserRole).toString().toStdString();
    if (!m_crawl || file.data(kMappedRole).toBool()) {
        openPage(name, std::nullopt);
        return;
    }
    const std::string address = file.data(kAddressRole).toString().toStdString();
    std::optional<shell::FetchedPageView> page = m_crawl->fetchedPage(address);
    // The crawl may have no copy of the page to give; the user is then told so and nothing opens.
    if (!page) {
        QMessageBox::information(this, QStringLiteral("Keyloom"),
                                 QString::fromStdString(shell::messages::fetchedPageNotKept(address)));
        return;
    }
    page->findings = siteFindingsOf(name);
    // Calling an empty std::function throws, and the callback may have been left out.
    if (m_openFetched)
        m_openFetched(*page);
}

void SiteTableWindow::waitForScan()
{
    // Waiting blocks the window's own thread, but the worker doesn't wait for its queued calls, so
    // it can finish. processEvents then delivers them, and the rows and final counts are in the
    // table when this returns.
    if (m_scan.valid())
        m_scan.wait();
    QCoreApplication::processEvents();
}

} // namespace keyloom::gui
