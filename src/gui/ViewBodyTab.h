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

private:
    void saveBodyAs();

    QPlainTextEdit* m_bodyBox;
    QLabel* m_wordCount;
    QPushButton* m_saveBodyAs;
    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_body;
};

} // namespace keyloom::gui
