/*
 * Shows a page's body text in a read-only box and marks the passages the readability found with
 * backgrounds and underlines. connectTo has to run before refresh and refreshBody, which use the
 * runner unchecked. The text reaches the box through ShownText; its changes() count and the
 * application's readability generation together tell whether the cached places and the laid
 * highlights still fit. refreshBody and the toggle both lead to refreshHighlights, which returns
 * early when neither count nor the toggle changed.
 */
#include "ViewBodyTab.h"

#include "ByteCodec.h"
#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

namespace keyloom::gui {

namespace {

// The first three colours are backgrounds, the last two underlines. The check box's tool tip names
// them in words, so a changed colour needs a changed tip.
const QColor kWithoutSubheading(0xe4, 0xe4, 0xe4);
const QColor kLongParagraph(0xfb, 0xe8, 0xc8);
const QColor kLongSentence(0xff, 0xf0, 0x8a);
const QColor kSameStart(0x2e, 0x7d, 0x32);
const QColor kPassive(0x1f, 0x5f, 0xbf);

// The order the highlights are laid in: a later one's background lies over an
// earlier one's, and a passive sentence's underline over a same-start run's.
constexpr readability::PassageKind kHighlightOrder[] = {
    readability::PassageKind::WithoutSubheading, readability::PassageKind::LongParagraph,
    readability::PassageKind::LongSentence,      readability::PassageKind::SameStart,
    readability::PassageKind::PassiveSentence,
};

// Backgrounds and underlines are separate properties, so one sentence can carry both: a long
// passive one is yellow with a wavy blue line. A kind without a case here would get an empty
// format and stay invisible.
QTextCharFormat highlightFormat(readability::PassageKind kind)
{
    QTextCharFormat format;
    switch (kind) {
    case readability::PassageKind::WithoutSubheading:
        format.setBackground(kWithoutSubheading);
        break;
    case readability::PassageKind::LongParagraph:
        format.setBackground(kLongParagraph);
        break;
    case readability::PassageKind::LongSentence:
        format.setBackground(kLongSentence);
        break;
    case readability::PassageKind::SameStart:
        format.setUnderlineStyle(QTextCharFormat::DotLine);
        format.setUnderlineColor(kSameStart);
        break;
    case readability::PassageKind::PassiveSentence:
        format.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        format.setUnderlineColor(kPassive);
        break;
    }
    return format;
}

// The span's ends are used directly as document positions. That works because places() finds them
// in the text of this same box, in UTF-16 units, which is also how QTextCursor counts.
QTextEdit::ExtraSelection highlight(QPlainTextEdit& box, const readability::TextSpan& span,
                                    readability::PassageKind kind)
{
    QTextEdit::ExtraSelection selection;
    selection.cursor = QTextCursor(box.document());
    selection.cursor.setPosition(static_cast<int>(span.begin));
    // The first setPosition moved anchor and position together; KeepAnchor moves the position
    // alone, so the selection covers begin up to, but not including, end.
    selection.cursor.setPosition(static_cast<int>(span.end), QTextCursor::KeepAnchor);
    selection.format = highlightFormat(kind);
    return selection;
}

} // namespace

ViewBodyTab::ViewBodyTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QGridLayout(this);
    layout->addWidget(WidgetFactory::caption(QStringLiteral("Stripped Document Body"), this), 0, 0);
    m_wordCount = WidgetFactory::label("Body_Word_Count_label2", QString(), this);
    layout->addWidget(m_wordCount, 0, 1, 1, 2, Qt::AlignRight);
    m_bodyBox = WidgetFactory::resultBox("ScanKeyWords_StrippedHTMLDocument_TextBox", this);
    m_bodyBox->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(m_bodyBox, 1, 0, 1, 3);
    layout->addWidget(WidgetFactory::flagCheckBox("ViewBody_ShowRAWBODY_CHeckBox", this), 2, 0);
    m_highlight =
        WidgetFactory::checkBox("ViewBody_HighlightReadability", QStringLiteral("Highlight Readability"), this);
    m_highlight->setToolTip(QStringLiteral("Long sentences on yellow, passive sentences with a wavy blue underline, "
                                           "long paragraphs on orange, runs of sentences starting with the same word "
                                           "with a dotted green underline, text running on without a subheading on "
                                           "grey (from the Readability tab)"));
    layout->addWidget(m_highlight, 2, 1);
    m_saveBodyAs = WidgetFactory::button("ViewBody_SaveAs", QStringLiteral("Save Body As"), this);
    layout->addWidget(m_saveBodyAs, 2, 2);
    layout->setColumnStretch(1, 1);

    // Made after the box, because it is given a reference to it.
    m_body = std::make_unique<ShownText>(*m_bodyBox, ShownText::LongLines::BreakForDisplay);
}

void ViewBodyTab::connectTo(CommandRunner& runner)
{
    // Only the address is kept, so the runner has to outlive its use by this tab.
    m_runner = &runner;
    connect(m_saveBodyAs, &QPushButton::clicked, this, &ViewBodyTab::saveBodyAs);
    connect(m_highlight, &QCheckBox::toggled, this, &ViewBodyTab::highlightToggled);
}

void ViewBodyTab::saveBodyAs()
{
    m_runner->run([](shell::Commands& c) { c.results.saveBodyText(); });
}

void ViewBodyTab::refresh(const shell::Application& app)
{
    m_wordCount->setText(m_runner->codec().toText(app.outputs().wordCountLabel));
}

void ViewBodyTab::refreshBody(const shell::Application& app)
{
    // The text goes in first: refreshHighlights compares m_body->changes() and searches the box's
    // document, so the other order would place the passages in the previous text.
    m_body->show(app.outputs().bodyText, m_runner->codec());
    refreshHighlights(app);
}

void ViewBodyTab::highlightToggled()
{
    if (m_runner)
        refreshHighlights(m_runner->application());
}

// Gives null when there is no readability or it found no passages. Otherwise the pointer leads
// into m_places and holds only until a later call rebuilds it.
const readability::PassagePlaces* ViewBodyTab::places(const shell::Application& app)
{
    const std::optional<readability::Readability>& r = app.readability();
    if (!r || r->passages.empty())
        return nullptr;
    // Rebuilt when either source moved on: a new readability for the same text, or a new text for
    // the same readability. Toggling the highlights off and on changes neither, so the places are
    // reused.
    if (!m_places || m_placesGeneration != app.readabilityGeneration() || m_placesBodyChanges != m_body->changes()) {
        // The search runs over what the box holds rather than over bodyText, since ShownText may
        // break long lines for display and that would shift positions. The string view points into
        // this local string and is valid only within the block.
        const QString shown = m_bodyBox->document()->toPlainText();
        m_places.emplace(*r, std::u16string_view(reinterpret_cast<const char16_t*>(shown.utf16()),
                                                 static_cast<std::size_t>(shown.size())));
        m_placesGeneration = app.readabilityGeneration();
        m_placesBodyChanges = m_body->changes();
    }
    return &*m_places;
}

void ViewBodyTab::refreshHighlights(const shell::Application& app)
{
    // Off, the box has none whatever it shows.
    const LaidHighlights wanted = m_highlight->isChecked()
                                      ? LaidHighlights{true, app.readabilityGeneration(), m_body->changes()}
                                      : LaidHighlights{};
    // With highlights laid for readability 3 and body change 5, a second call with the same counts
    // stops here, while body change 6 lays them again. When off, both counts stay 0 in the wanted
    // state, so new texts cause no work.
    if (wanted == m_laid)
        return;
    m_laid = wanted;
    ++m_highlightLayings;
    QList<QTextEdit::ExtraSelection> selections;
    const readability::PassagePlaces* found = wanted.on ? places(app) : nullptr;
    if (found) {
        const auto& passages = app.readability()->passages.passages;
        // One pass over the passages per kind brings the selections into the laying order,
        // whatever order the passages have themselves. A passage with no span in the shown text is
        // skipped.
        for (const readability::PassageKind kind : kHighlightOrder)
            for (const readability::Passage& p : passages)
                if (p.kind == kind)
                    if (const std::optional<readability::TextSpan> span = found->spanOf(p))
                        selections.append(highlight(*m_bodyBox, *span, p.kind));
    }
    // This replaces the whole list, so an empty one is what removes the old highlights when the
    // toggle is off or no places were found.
    m_bodyBox->setExtraSelections(selections);
}

void ViewBodyTab::showPassage(const shell::Application& app, std::size_t passage)
{
    const std::optional<readability::Readability>& r = app.readability();
    // The index counts in the application's current passage list; one past its end is ignored
    // before anything on the tab changes.
    if (!r || passage >= r->passages.passages.size())
        return;
    // toggled is emitted only on a change, and highlightToggled then runs before setChecked
    // returns. places() below does its own check for stale places, so it works in either case.
    m_highlight->setChecked(true); // shows the highlights when they were off
    const readability::PassagePlaces* found = places(app);
    const std::optional<readability::TextSpan> span =
        found ? found->spanOf(r->passages.passages[passage]) : std::nullopt;
    if (!span)
        return;
    QTextCursor cursor(m_bodyBox->document());
    cursor.setPosition(static_cast<int>(span->begin));
    cursor.setPosition(static_cast<int>(span->end), QTextCursor::KeepAnchor);
    m_bodyBox->setTextCursor(cursor);
    m_bodyBox->ensureCursorVisible();
    m_bodyBox->setFocus();
}

} // namespace keyloom::gui
