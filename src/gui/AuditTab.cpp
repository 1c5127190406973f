/*
 * Shows an audit as one line of counts and a sortable tree, and sends the user's choices back as
 * commands. refresh reads the application's state and fills the tree; each row carries the index
 * of its finding, so it still leads to that finding after sorting. Activating a row or finishing
 * the keyphrase box goes through the CommandRunner that connectTo stores, so neither does anything
 * before connectTo has run. The generation last shown decides whether refresh rebuilds the rows or
 * only updates the counts line.
 */
#include "AuditTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStyle>
#include <QTreeWidget>

namespace keyloom::gui {

namespace {

// The order has to match the header labels set in the constructor; HintColumn is the one headed
// "Fix".
enum Column { SeverityColumn, LineColumn, ColumnColumn, CodeColumn, MessageColumn, HintColumn };
// Both roles are kept on column 0: the finding's index in the audit result, and the number the
// severity column sorts by.
constexpr int kFindingIndexRole = Qt::UserRole;
constexpr int kSeverityRankRole = Qt::UserRole + 1;

// Sorts the severity column by rank and the line and column numbers as numbers.
class FindingItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (column == SeverityColumn)
            return data(0, kSeverityRankRole).toInt() < other.data(0, kSeverityRankRole).toInt();
        if (column == LineColumn || column == ColumnColumn)
            return data(column, Qt::DisplayRole).toLongLong() < other.data(column, Qt::DisplayRole).toLongLong();
        return QTreeWidgetItem::operator<(other);
    }
};

QIcon severityIcon(audit::Severity severity)
{
    const QStyle::StandardPixmap pixmap = severity == audit::Severity::Error     ? QStyle::SP_MessageBoxCritical
                                          : severity == audit::Severity::Warning ? QStyle::SP_MessageBoxWarning
                                                                                 : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(pixmap);
}

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// "1 error", "2 errors".
QString counted(std::size_t count, const QString& one, const QString& many)
{
    // Only a count of exactly 1 takes the singular, so none reads "0 errors".
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

// The counts of the audit shown, or why there is none yet: while the audit
// runs (its progress and Cancel are in the status bar) the tab never shows
// counts it does not have.
QString countsText(const shell::Application& app)
{
    // Pending is tested before cancelled, so a running audit wins; the result is read only when
    // neither holds.
    if (app.auditPending())
        return QStringLiteral("Auditing the page...");
    if (app.auditCancelled())
        return QStringLiteral("Audit cancelled: press Enter in Focus Keyphrase to audit again");
    const audit::AuditResult& result = app.audit();
    return counted(result.count(audit::Severity::Error), QStringLiteral("error"), QStringLiteral("errors")) +
           QStringLiteral(", ") +
           counted(result.count(audit::Severity::Warning), QStringLiteral("warning"), QStringLiteral("warnings")) +
           QStringLiteral(", ") +
           counted(result.count(audit::Severity::Notice), QStringLiteral("notice"), QStringLiteral("notices"));
}

} // namespace

AuditTab::AuditTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Focus Keyphrase"), this), 0, 0);
    m_focusKeyphrase = WidgetFactory::lineEdit("Audit_FocusKeyphrase", this);
    m_focusKeyphrase->setToolTip(QStringLiteral(
        "The phrase the page is about: the page is audited with it when you press Enter or leave the box"));
    m_focusKeyphrase->setPlaceholderText(QStringLiteral("type a phrase and press Enter"));
    layout->addWidget(m_focusKeyphrase, 0, 1);
    m_counts = WidgetFactory::label("Audit_Counts", QString(), this);
    layout->addWidget(m_counts, 0, 2);

    m_findings = new QTreeWidget(this);
    m_findings->setObjectName(QStringLiteral("Audit_Findings"));
    m_findings->setRootIsDecorated(false);
    m_findings->setUniformRowHeights(true);
    m_findings->setSortingEnabled(true);
    m_findings->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Line"), QStringLiteral("Column"),
                                 QStringLiteral("Code"), QStringLiteral("Message"), QStringLiteral("Fix")});
    m_findings->sortByColumn(LineColumn, Qt::AscendingOrder);
    // Message and Fix share the width the numbers leave; each cell's whole
    // text is in its tooltip.
    m_findings->header()->setStretchLastSection(false);
    m_findings->header()->setSectionResizeMode(MessageColumn, QHeaderView::Stretch);
    m_findings->header()->setSectionResizeMode(HintColumn, QHeaderView::Stretch);
    // The starting widths are measured in the tree's own font, so a larger font gets wider
    // columns. A line number has room for five digits plus one padding, the width of three M's.
    const QFontMetrics metrics = m_findings->fontMetrics();
    const int padding = metrics.horizontalAdvance(QStringLiteral("MMM"));
    m_findings->header()->resizeSection(SeverityColumn, metrics.horizontalAdvance(QStringLiteral("warning")) +
                                                            m_findings->iconSize().width() + 2 * padding);
    m_findings->header()->resizeSection(LineColumn, metrics.horizontalAdvance(QStringLiteral("00000")) + padding);
    m_findings->header()->resizeSection(ColumnColumn, metrics.horizontalAdvance(QStringLiteral("Column")) + padding);
    m_findings->header()->resizeSection(CodeColumn,
                                        metrics.horizontalAdvance(QStringLiteral("og:description-missing")));
    layout->addWidget(m_findings, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
}

// The runner is stored before any signal is connected, so the slots find it set. Each call would
// add the row connections again, so call it once; the runner has to outlive the tab's use of it.
void AuditTab::connectTo(CommandRunner& runner, std::function<void()> showPlace)
{
    m_runner = &runner;
    m_showPlace = std::move(showPlace);
    connect(m_findings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
    connect(m_findings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
    // Enter and leaving the box both apply it.
    connect(m_focusKeyphrase, &QLineEdit::editingFinished, this, &AuditTab::focusKeyphraseEntered);
}

void AuditTab::findingActivated(QTreeWidgetItem* item)
{
    if (!item || !m_runner)
        return;
    // The index is copied out before the command runs: a refresh can delete the rows, so item must
    // not be used after it.
    const auto index = static_cast<std::size_t>(item->data(0, kFindingIndexRole).toULongLong());
    m_runner->run([index](shell::Commands& c) { c.pages.showFinding(index); });
    if (m_showPlace)
        m_showPlace();
}

void AuditTab::focusKeyphraseEntered()
{
    const QByteArray phrase = m_focusKeyphrase->text().toUtf8();
    const shell::Application& app = m_runner->application();
    // editingFinished comes on Enter and again when the box loses focus, so an unchanged phrase is
    // skipped and the page is not audited twice. After a cancelled audit the same phrase goes
    // through, which is how Enter starts it again.
    if (phrase.toStdString() == app.focusKeyphrase() && !app.auditCancelled())
        return;
    m_runner->run([text = phrase.toStdString()](shell::Commands& c) { c.pages.setFocusKeyphrase(text); });
}

void AuditTab::refresh(const shell::Application& app)
{
    // Set before the generation test, because the pending and cancelled texts are due even when
    // the findings are the same.
    m_counts->setText(countsText(app));
    // The list is filled again only when the findings changed: a large list is slow to refill.
    if (m_shownGeneration == app.auditGeneration())
        return;
    m_shownGeneration = app.auditGeneration();
    const audit::AuditResult& result = app.audit();

    // With sorting on, the tree would have to keep order while it is being filled. Turning it on
    // again at the end sorts by the column and direction the header shows, so the user's choice
    // survives a refill.
    m_findings->setSortingEnabled(false);
    m_findings->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(result.findings.size()));
    for (std::size_t i = 0; i < result.findings.size(); ++i) {
        const audit::Finding& f = result.findings[i];
        auto* item = new FindingItem;
        item->setIcon(SeverityColumn, severityIcon(f.severity));
        item->setText(SeverityColumn, utf8(std::string(audit::severityName(f.severity))));
        item->setData(SeverityColumn, kFindingIndexRole, static_cast<qulonglong>(i));
        // Turns the enum value round: value 2 gets rank 0 and value 0 gets rank 2, so ascending
        // order puts the highest enum value first.
        item->setData(SeverityColumn, kSeverityRankRole, 2 - static_cast<int>(f.severity));
        item->setData(LineColumn, Qt::DisplayRole, static_cast<qulonglong>(f.line));
        item->setData(ColumnColumn, Qt::DisplayRole, static_cast<qulonglong>(f.column));
        item->setText(CodeColumn, utf8(f.code));
        item->setText(MessageColumn, utf8(f.message));
        item->setToolTip(MessageColumn, item->text(MessageColumn));
        item->setText(HintColumn, utf8(f.hint));
        item->setToolTip(HintColumn, item->text(HintColumn));
        items.append(item);
    }
    m_findings->addTopLevelItems(items);
    m_findings->setSortingEnabled(true);
}

} // namespace keyloom::gui
