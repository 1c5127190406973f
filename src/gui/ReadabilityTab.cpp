/*
 * Shows the readability result of the last scan: a gauge, a set of figures and a list of findings.
 * refresh() compares the application's readability generation with the one on show and, when they
 * differ, rewrites the figures and rebuilds the list. Each finding's item carries the index of its
 * passage, if it has one, and activating the item hands that index to the callback given to
 * connectTo().
 */
#include "ReadabilityTab.h"

#include "ScoreGauge.h"
#include "WidgetFactory.h"
#include "readability/ScoreView.h"
#include "shell/Application.h"

#include <QApplication>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

namespace keyloom::gui {

namespace {

// The values are the tree's column indexes, so their order must match the header labels set in the
// constructor.
enum Column { SeverityColumn, PlaceColumn, CodeColumn, MessageColumn };
constexpr int kPassageRole = Qt::UserRole;

QString utf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Expects a percentage, not a fraction: 12.34 is shown as "12.3 %".
QString share(double percent) { return QStringLiteral("%1 %").arg(percent, 0, 'f', 1); }

// A severity other than Error or Warning gets the information icon.
QIcon severityIcon(audit::Severity severity)
{
    const QStyle::StandardPixmap pixmap = severity == audit::Severity::Error     ? QStyle::SP_MessageBoxCritical
                                          : severity == audit::Severity::Warning ? QStyle::SP_MessageBoxWarning
                                                                                 : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(pixmap);
}

// A figure's caption and its value beside it on the row given.
QLabel* figure(QGridLayout& layout, int row, int column, const QString& caption, const char* name, QWidget* parent)
{
    layout.addWidget(WidgetFactory::caption(caption, parent), row, column);
    QLabel* value = WidgetFactory::label(name, QString(), parent);
    // The minimum width holds the column open while the value is empty, so the layout doesn't jump
    // when figures appear.
    value->setMinimumWidth(WidgetFactory::textWidth(*value, 8));
    layout.addWidget(value, row, column + 1);
    return value;
}

} // namespace

ReadabilityTab::ReadabilityTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    m_gauge = new ScoreGauge(this);
    layout->addWidget(m_gauge, 0, 0, 2, 1);

    // Each figure takes two columns, caption and value, which is why the pairs start at columns 0,
    // 2, 4 and 6.
    auto* about = new QGridLayout;
    m_formula = figure(*about, 0, 0, QStringLiteral("Formula"), "Readability_Formula", this);
    m_language = figure(*about, 1, 0, QStringLiteral("Language"), "Readability_Language", this);
    m_reason = WidgetFactory::label("Readability_Reason", QString(), this);
    m_reason->setWordWrap(true);
    // A column span of -1 stretches the reason to the grid's last column.
    about->addWidget(m_reason, 2, 0, 1, -1);
    m_sentences = figure(*about, 0, 2, QStringLiteral("Sentences"), "Readability_Sentences", this);
    m_words = figure(*about, 1, 2, QStringLiteral("Words"), "Readability_Words", this);
    m_syllables = figure(*about, 0, 4, QStringLiteral("Syllables"), "Readability_Syllables", this);
    m_longSentences = figure(*about, 1, 4, QStringLiteral("Long sentences"), "Readability_LongSentenceShare", this);
    m_passive = figure(*about, 0, 6, QStringLiteral("Passive voice"), "Readability_PassiveShare", this);
    m_transitions = figure(*about, 1, 6, QStringLiteral("Transitions"), "Readability_TransitionShare", this);
    // Columns 0 to 7 hold the four pairs; the empty column 8 takes the spare width and keeps them
    // together on the left.
    about->setColumnStretch(8, 1);
    layout->addLayout(about, 0, 1, 2, 1);

    m_findings = new QTreeWidget(this);
    m_findings->setObjectName(QStringLiteral("Readability_Findings"));
    m_findings->setRootIsDecorated(false);
    // Lets the view measure one row for all of them, which is valid only while every row has the
    // same height.
    m_findings->setUniformRowHeights(true);
    m_findings->setHeaderLabels(
        {QStringLiteral("Severity"), QStringLiteral("Line:Column"), QStringLiteral("Code"), QStringLiteral("Message")});
    m_findings->header()->setStretchLastSection(true);
    const QFontMetrics metrics = m_findings->fontMetrics();
    const int padding = metrics.horizontalAdvance(QStringLiteral("MMM"));
    // The widths come from sample texts in the current font, so they follow the user's font size.
    // This column also needs room for the icon; the message column takes what is left.
    m_findings->header()->resizeSection(SeverityColumn, metrics.horizontalAdvance(QStringLiteral("warning")) +
                                                            m_findings->iconSize().width() + 2 * padding);
    m_findings->header()->resizeSection(PlaceColumn,
                                        metrics.horizontalAdvance(QStringLiteral("Line:Column")) + padding);
    m_findings->header()->resizeSection(CodeColumn,
                                        metrics.horizontalAdvance(QStringLiteral("transition-words-low")) + padding);
    m_findings->setToolTip(QStringLiteral("Double-click a finding to see its place in View Body"));
    layout->addWidget(m_findings, 2, 0, 1, 2);
    // The findings get the spare height, and the figures above keep their natural size.
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(1, 1);
}

// Meant to be called once: another call would replace the callback but add a second pair of
// connections.
void ReadabilityTab::connectTo(std::function<void(std::size_t)> showPassage)
{
    m_showPassage = std::move(showPassage);
    connect(m_findings, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
    // Activation also covers the keyboard, such as Enter on the selected finding.
    connect(m_findings, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item, int) { findingActivated(item); });
}

void ReadabilityTab::findingActivated(QTreeWidgetItem* item)
{
    if (!item || !m_showPassage)
        return;
    // The index is stored under the severity column, which is column 0. The validity check matters
    // because an invalid QVariant converts to 0, which would pass for the first passage.
    const QVariant passage = item->data(0, kPassageRole);
    if (passage.isValid())
        m_showPassage(static_cast<std::size_t>(passage.toULongLong()));
}

void ReadabilityTab::refresh(const shell::Application& app)
{
    // Filled again only when a scan gave a new readability.
    if (m_shownGeneration == app.readabilityGeneration())
        return;
    // The generation is noted before the early return below, so a result without findings to show
    // is also handled just once.
    m_shownGeneration = app.readabilityGeneration();
    // The figures come first because they must also be updated, or emptied, when the list stays
    // empty.
    showFigures(app);

    m_findings->clear();
    const std::optional<readability::Readability>& r = app.readability();
    if (!r || r->formula.empty() || r->counts.words == 0)
        return;
    // The items have no parent while they are collected; the tree takes ownership when they are
    // added, all in one step.
    QList<QTreeWidgetItem*> items;
    for (std::size_t i = 0; i < r->findings.size(); ++i) {
        const audit::Finding& f = r->findings[i];
        auto* item = new QTreeWidgetItem;
        item->setIcon(SeverityColumn, severityIcon(f.severity));
        item->setText(SeverityColumn, utf8(std::string(audit::severityName(f.severity))));
        item->setText(PlaceColumn, QStringLiteral("%1:%2").arg(f.line).arg(f.column));
        item->setText(CodeColumn, utf8(f.code));
        item->setText(MessageColumn, utf8(f.message));
        item->setToolTip(MessageColumn, utf8(f.hint));
        // ofFinding runs parallel to findings by index. A finding beyond its end, or marked
        // kNoPassage, gets no data, and findingActivated() then does nothing for it.
        if (i < r->passages.ofFinding.size() && r->passages.ofFinding[i] != readability::kNoPassage)
            item->setData(SeverityColumn, kPassageRole, static_cast<qulonglong>(r->passages.ofFinding[i]));
        items.append(item);
    }
    m_findings->addTopLevelItems(items);
}

// The figures are shown only for a text in a language with a formula; else
// the tab says why it is empty.
void ReadabilityTab::showFigures(const shell::Application& app)
{
    const std::optional<readability::Readability>& r = app.readability();
    // The same condition as in refresh(), so figures and findings appear together; keep the two in
    // step.
    const bool figures = r && !r->formula.empty() && r->counts.words > 0;
    m_formula->setText(r ? utf8(r->formula) : QString());
    // Formula and language don't depend on that condition: a text in a language without a formula
    // still shows its language.
    m_language->setText(r ? utf8(r->language) : QString());
    m_reason->setText(!r ? QStringLiteral("No page has been scanned.") : utf8(readability::noScoreReason(*r)));
    m_sentences->setText(figures ? QString::number(r->counts.sentences) : QString());
    m_words->setText(figures ? QString::number(r->counts.words) : QString());
    // Syllables also need hyphenation; without it the field stays empty while the other figures
    // are shown.
    m_syllables->setText(figures && r->hyphenation ? QString::number(r->counts.syllables) : QString());
    m_longSentences->setText(figures ? share(r->longSentenceShare) : QString());
    m_passive->setText(figures ? share(r->passiveShare) : QString());
    m_transitions->setText(figures ? share(r->transitionShare) : QString());
    // The gauge needs the formula as well as the score, because easeOf() works out the ease from
    // both. If either is missing, it is set to show no score, which also clears the one from an
    // earlier page.
    const readability::Formula* formula = r ? readability::formulaFor(r->language) : nullptr;
    if (formula && r->score && figures)
        m_gauge->showScore(*r->score, readability::easeOf(*formula, *r->score), readability::toneOf(r->band),
                           utf8(r->band));
    else
        m_gauge->showNoScore();
}

} // namespace keyloom::gui
