#pragma once

#include "ShownText.h"

#include <QWidget>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "View Body": the decoded body or the counted words, and saving them.
class ViewBodyTab : public QWidget {
public:
    explicit ViewBodyTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    void refresh(const shell::Application& app);
    // The body text, made for the box only while the tab shows.
    void refreshBody(const shell::Application& app);

    QPlainTextEdit* ScanKeyWords_StrippedHTMLDocument_TextBox;
    QLabel* Body_Word_Count_label2;
    QPushButton* ViewBody_SaveAs;

private:
    void ViewBody_SaveAs_Click();

    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_body;
};

} // namespace keyloom::gui
