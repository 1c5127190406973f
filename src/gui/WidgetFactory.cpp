/*
 * Makes the window's widgets with the settings they share, so that callers don't repeat them. Each
 * widget gets the parent passed in, and a parent that isn't null owns and deletes it, so callers
 * can keep plain pointers. The functions hold no state; label builds on caption, and flagCheckBox
 * looks up its option before handing over to checkBox.
 */
#include "WidgetFactory.h"

#include "ByteCodec.h"
#include "base/OptionRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace keyloom::gui {

// The length is passed along, so the view needs no terminating null. Each byte becomes one
// character, which suits ASCII names.
QString WidgetFactory::name(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QPushButton* WidgetFactory::button(std::string_view name, const QString& caption, QWidget* parent)
{
    auto* widget = new QPushButton(caption, parent);
    widget->setObjectName(WidgetFactory::name(name));
    return widget;
}

QCheckBox* WidgetFactory::checkBox(std::string_view name, const QString& caption, QWidget* parent)
{
    auto* widget = new QCheckBox(caption, parent);
    widget->setObjectName(WidgetFactory::name(name));
    return widget;
}

QCheckBox* WidgetFactory::flagCheckBox(std::string_view name, QWidget* parent)
{
    const base::Option* option = base::optionByControl(name);
    // qFatal ends the program, so a mistyped control name shows as soon as the box is built, and
    // option can be used without a check below. A caption such as "Q&A" becomes "Q&&A", which Qt
    // draws as "Q&A".
    if (!option)
        qFatal("flagCheckBox: %.*s is the check box of no option", int(name.size()), name.data());
    QString caption = ByteCodec::programText(option->caption);
    // "&" is a character of the caption, not an access key.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return checkBox(name, caption, parent);
}

QLineEdit* WidgetFactory::lineEdit(std::string_view name, QWidget* parent)
{
    auto* widget = new QLineEdit(parent);
    widget->setObjectName(WidgetFactory::name(name));
    return widget;
}

QLabel* WidgetFactory::label(std::string_view name, const QString& caption, QWidget* parent)
{
    QLabel* widget = WidgetFactory::caption(caption, parent);
    widget->setObjectName(WidgetFactory::name(name));
    return widget;
}

QLabel* WidgetFactory::caption(const QString& caption, QWidget* parent)
{
    auto* widget = new QLabel(caption, parent);
    // By default a label guesses whether its text is rich text; a caption holding tags would then
    // be rendered instead of shown as written.
    widget->setTextFormat(Qt::PlainText);
    return widget;
}

QComboBox* WidgetFactory::comboBox(std::string_view name, bool editable, QWidget* parent)
{
    auto* widget = new QComboBox(parent);
    widget->setObjectName(WidgetFactory::name(name));
    widget->setEditable(editable);
    // Otherwise pressing Enter in an editable box would add the typed text to its list.
    if (editable)
        widget->setInsertPolicy(QComboBox::NoInsert);
    return widget;
}

QPlainTextEdit* WidgetFactory::resultBox(std::string_view name, QWidget* parent)
{
    auto* widget = new QPlainTextEdit(parent);
    widget->setObjectName(WidgetFactory::name(name));
    widget->setReadOnly(true);
    widget->setLineWrapMode(QPlainTextEdit::NoWrap);
    return widget;
}

// An estimate for proportional fonts: at an average of 7 pixels, 20 characters give 140, and a
// text of wide letters needs more.
int WidgetFactory::textWidth(const QWidget& widget, int characters)
{
    return widget.fontMetrics().averageCharWidth() * characters;
}

} // namespace keyloom::gui
