/*
 * Shows the audit's findings as sortable rows and turns user actions into commands. Data comes in
 * through refresh(), which copies each finding into a row and stores its index there. Control goes
 * out through the runner, which gets that index when a row is opened, or the phrase when Enter is
 * pressed. connectTo() has to come before rows can be opened, as the runner is null until then.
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

// The order must match the header labels set in the constructor, since the values serve as column
// numbers.
enum Column { SeverityColumn, LineColumn, ColumnColumn, CodeColumn, MessageColumn, HintColumn };
constexpr int kFindingIndexRole = Qt::UserRole;
constexpr int kSeverityRankRole = Qt::UserRole + 1;

// Sorts the severity column by rank and the line and column numbers as numbers.
class FindingItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;

    // An item outside a tree has no sort column to ask for and is compared by severity.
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

} // namespace

AuditTab::AuditTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Focus Keyphrase"), this), 0, 0);
    Audit_FocusKeyphrase = WidgetFactory::lineEdit("Audit_FocusKeyphrase", this);
    Audit_FocusKeyphrase->setToolTip(QStringLiteral("The phrase the page is about; press Enter to audit with it"));
    layout->addWidget(Audit_FocusKeyphrase, 0, 1);
    Audit_Counts = WidgetFactory::label("Audit_Counts", QString(), this);
    layout->addWidget(Audit_Counts, 0, 2);

    Audit_Findings = new QTreeWidget(this);
    Audit_Findings->setObjectName(QStringLiteral("Audit_Findings"));
    Audit_Findings->setRootIsDecorated(false);
    Audit_Findings->setUniformRowHeights(true);
    Audit_Findings->setSortingEnabled(true);
    Audit_Findings->setHeaderLabels({QStringLiteral("Severity"), QStringLiteral("Line"), QStringLiteral("Column"),
                                     QStringLiteral("Code"), QStringLiteral("Message"), QStringLiteral("Fix")});
    Audit_Findings->sortByColumn(LineColumn, Qt::AscendingOrder);
    Audit_Findings->header()->setStretchLastSection(true);
    layout->addWidget(Audit_Findings, 1, 0, 1, 3);
    layout->setColumnStretch(1, 1);
}

// Call it once: a second call would add a second set of connections, and one action would run its
// command twice. The runner is kept by address and must outlive its use here.
void AuditTab::connectTo(CommandRunner& runner, std::function<void()> showPlace)
{
    m_runner = &runner;
    m_showPlace = std::move(showPlace);
    connect(Audit_Findings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
    connect(Audit_Findings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
    connect(Audit_FocusKeyphrase, &QLineEdit::returnPressed, this, &AuditTab::focusKeyphraseEntered);
}

void AuditTab::findingActivated(QTreeWidgetItem* item)
{
    if (!item || !m_runner)
        return;
    // The stored index refers to the findings of the audit result, not to the row, so it stays
    // right after the user sorts the list by another column.
    const auto index = static_cast<std::size_t>(item->data(0, kFindingIndexRole).toULongLong());
    m_runner->run([index](shell::Commands& c) { c.pages.showFinding(index); });
    if (m_showPlace)
        m_showPlace();
}

// Runs only from the signal connected in connectTo(), after m_runner is set, so it needs no null
// test.
void AuditTab::focusKeyphraseEntered()
{
    const QByteArray phrase = Audit_FocusKeyphrase->text().toUtf8();
    m_runner->run([text = phrase.toStdString()](shell::Commands& c) { c.pages.setFocusKeyphrase(text); });
}

void AuditTab::refresh(const shell::Application& app)
{
    const audit::AuditResult& result = app.audit();
    Audit_Counts->setText(QStringLiteral("%1 errors, %2 warnings, %3 notices")
                              .arg(result.count(audit::Severity::Error))
                              .arg(result.count(audit::Severity::Warning))
                              .arg(result.count(audit::Severity::Notice)));
    // The list is filled again only when the findings changed: a large list is slow to refill.
    if (m_shownGeneration == app.auditGeneration())
        return;
    // The member starts at the largest 64-bit value, so the first refresh fills the list unless
    // the application's generation is that very number.
    m_shownGeneration = app.auditGeneration();

    // With sorting on, the tree would reorder rows as they arrive, so it is off during the fill.
    Audit_Findings->setSortingEnabled(false);
    Audit_Findings->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(result.findings.size()));
    for (std::size_t i = 0; i < result.findings.size(); ++i) {
        const audit::Finding& f = result.findings[i];
        auto* item = new FindingItem;
        item->setIcon(SeverityColumn, severityIcon(f.severity));
        item->setText(SeverityColumn, utf8(std::string(audit::severityName(f.severity))));
        item->setData(SeverityColumn, kFindingIndexRole, static_cast<qulonglong>(i));
        // The rank turns the severity's number round: value 2 becomes 0 and comes first in
        // ascending order, value 0 becomes 2 and comes last.
        item->setData(SeverityColumn, kSeverityRankRole, 2 - static_cast<int>(f.severity));
        // Stored as a number in the display role, one value serves both the shown text and the
        // comparison in operator<.
        item->setData(LineColumn, Qt::DisplayRole, static_cast<qulonglong>(f.line));
        item->setData(ColumnColumn, Qt::DisplayRole, static_cast<qulonglong>(f.column));
        item->setText(CodeColumn, utf8(f.code));
        item->setText(MessageColumn, utf8(f.message));
        item->setText(HintColumn, utf8(f.hint));
        items.append(item);
    }
    Audit_Findings->addTopLevelItems(items);
    // Turning sorting on again sorts at once by the column and direction last chosen, so a refill
    // keeps them.
    Audit_Findings->setSortingEnabled(true);
}

} // namespace keyloom::gui
