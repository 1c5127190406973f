/*
 * Shows a review's line diff as coloured HTML and lets the user switch the review's choices. The
 * review holds the state: a click hands the choice to it, and showChanges then asks it for a new
 * diff and replaces the heading and the listing. The constructor builds the parts from top to
 * bottom and picks the buttons by whether the review asks to save. The caller learns the answer
 * from the dialog's result.
 */
#include "ChangesDialog.h"

#include "ByteCodec.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace keyloom::gui {

namespace {

constexpr const char* kRemovedColour = "#ffe0e0";
constexpr const char* kAddedColour = "#e0ffe0";

} // namespace

QString ChangesDialog::changesAsHtml(const base::LineDiff& diff, const ByteCodec& codec)
{
    QString html = QStringLiteral("<pre style=\"margin:0\">");
    for (const base::LineDiff::Line& line : diff.changedLines()) {
        const bool removed = line.kind == base::LineDiff::Kind::Removed;
        const auto number = removed ? line.oldNumber : line.newNumber;
        std::string_view text = line.text;
        // One trailing CR is left out of the listing, so two lines that differ only in that CR
        // look alike here.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        // The page's text is put in last, because a "%1" inside it would be replaced by a later
        // arg. It is escaped, so "<p>" shows as typed and does not become markup. The number is
        // padded to six characters: 42 gets four spaces before it, which the pre element keeps.
        html += QStringLiteral("<div style=\"background:%1\">%2 %3 %4</div>")
                    .arg(QLatin1String(removed ? kRemovedColour : kAddedColour))
                    .arg(number, 6)
                    .arg(QLatin1Char(removed ? '-' : '+'))
                    .arg(codec.toText(text).toHtmlEscaped());
    }
    return html + QStringLiteral("</pre>");
}

QString ChangesDialog::choiceName(const base::ReviewChoice& choice)
{
    return QStringLiteral("ChangesDialog_") + QString::fromLatin1(choice.name.data(), qsizetype(choice.name.size()));
}

// Both the review and the codec are kept by reference, so they have to outlive the dialog.
ChangesDialog::ChangesDialog(base::ChangesReview& review, const ByteCodec& codec, QWidget* parent)
    : QDialog(parent), m_review(review), m_codec(codec)
{
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(review.askToSave() ? QStringLiteral("Save Changes") : QStringLiteral("Review Changes"));
    auto* layout = new QVBoxLayout(this);
    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("ChangesDialog_Heading"));
    m_heading->setTextFormat(Qt::PlainText); // a file name is never markup
    layout->addWidget(m_heading);

    m_lines = new QTextBrowser(this);
    m_lines->setObjectName(QStringLiteral("ChangesDialog_Lines"));
    m_lines->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(m_lines, 1);
    addChoices(*layout);
    showChanges();

    auto* buttons = new QDialogButtonBox(this);
    if (review.askToSave()) {
        buttons->addButton(QDialogButtonBox::Save)->setObjectName(QStringLiteral("ChangesDialog_Save"));
        buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ChangesDialog_Cancel"));
    } else {
        // Close has the reject role, so the button of a preview never ends the dialog as accepted.
        buttons->addButton(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ChangesDialog_Close"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 420);
}

void ChangesDialog::addChoices(QVBoxLayout& layout)
{
    auto* row = new QHBoxLayout;
    for (std::size_t index = 0; index < m_review.choices().size(); ++index) {
        const base::ReviewChoice& choice = m_review.choices()[index];
        auto* box = new QCheckBox(ByteCodec::programText(choice.caption), this);
        box->setObjectName(choiceName(choice));
        box->setChecked(choice.on);
        // The box and the index are captured by value, since the loop's variables are gone when
        // the click comes.
        connect(box, &QCheckBox::clicked, this, [this, box, index](bool checked) {
            // The draft's work keeps events flowing: no second choice until this one is shown.
            setEnabled(false);
            const bool chosen = m_review.choose(index, checked);
            setEnabled(true);
            if (!chosen) {
                const QSignalBlocker blocker(box);
                // The click has already switched the box, so when choose returns false it is put
                // back to its earlier state.
                box->setChecked(!checked);
            }
            showChanges();
        });
        row->addWidget(box);
    }
    row->addStretch(1);
    layout.addLayout(row);
}

void ChangesDialog::showChanges()
{
    const base::LineDiff diff = m_review.diff();
    const QString name = ByteCodec::fileNameToText(m_review.path());
    const QString heading =
        diff.hasChanges() ? QStringLiteral("Lines that change in %1:") : QStringLiteral("Nothing changes in %1.");
    // A review without a path is called "the page" in the heading.
    m_heading->setText(heading.arg(name.isEmpty() ? QStringLiteral("the page") : name));
    m_lines->setHtml(changesAsHtml(diff, m_codec));
}

} // namespace keyloom::gui
