#include "ChangesDialog.h"

#include "ByteCodec.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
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
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        html += QStringLiteral("<div style=\"background:%1\">%2 %3 %4</div>")
                    .arg(QLatin1String(removed ? kRemovedColour : kAddedColour))
                    .arg(number, 6)
                    .arg(QLatin1Char(removed ? '-' : '+'))
                    .arg(codec.toText(text).toHtmlEscaped());
    }
    return html + QStringLiteral("</pre>");
}

ChangesDialog::ChangesDialog(const base::LineDiff& diff, const ByteCodec& codec, const QString& pageName,
                             bool askToSave, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(askToSave ? QStringLiteral("Save Changes") : QStringLiteral("Review Changes"));
    auto* layout = new QVBoxLayout(this);
    const QString heading =
        diff.hasChanges() ? QStringLiteral("Lines that change in %1:") : QStringLiteral("Nothing changes in %1.");
    layout->addWidget(new QLabel(heading.arg(pageName.isEmpty() ? QStringLiteral("the page") : pageName), this));

    auto* changes = new QTextBrowser(this);
    changes->setObjectName(QStringLiteral("ChangesDialog_Lines"));
    changes->setLineWrapMode(QTextEdit::NoWrap);
    changes->setHtml(changesAsHtml(diff, codec));
    layout->addWidget(changes, 1);

    auto* buttons = new QDialogButtonBox(this);
    if (askToSave) {
        buttons->addButton(QDialogButtonBox::Save)->setObjectName(QStringLiteral("ChangesDialog_Save"));
        buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("ChangesDialog_Cancel"));
    } else {
        buttons->addButton(QDialogButtonBox::Close)->setObjectName(QStringLiteral("ChangesDialog_Close"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(720, 420);
}

} // namespace keyloom::gui
