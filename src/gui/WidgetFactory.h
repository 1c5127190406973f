#pragma once

#include <QString>

#include <string_view>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace keyloom::gui {

// Builds the controls of the window, each named (objectName) as the control
// the program's behaviour refers to.
class WidgetFactory {
public:
    static QString name(std::string_view text);

    static QPushButton* button(std::string_view name, const QString& caption, QWidget* parent);
    static QCheckBox* checkBox(std::string_view name, const QString& caption, QWidget* parent);
    // A check box that keeps an option flag; its caption comes from base/OptionRegistry.
    static QCheckBox* flagCheckBox(std::string_view name, QWidget* parent);
    static QLineEdit* lineEdit(std::string_view name, QWidget* parent);
    static QLabel* label(std::string_view name, const QString& caption, QWidget* parent);
    // An unnamed caption label.
    static QLabel* caption(const QString& caption, QWidget* parent);
    static QComboBox* comboBox(std::string_view name, bool editable, QWidget* parent);
    // A multi-line box the program fills and the user only reads.
    static QPlainTextEdit* resultBox(std::string_view name, QWidget* parent);

    // The width of this many average characters in the widget's font.
    static int textWidth(const QWidget& widget, int characters);
};

} // namespace keyloom::gui
