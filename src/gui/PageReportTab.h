#pragma once

#include "ShownText.h"

#include <QWidget>

#include <memory>

class QPlainTextEdit;
class QPushButton;

namespace keyloom::shell {
class Application;
}

namespace keyloom::gui {

class CommandRunner;

// "Page Report": the report of the last scan and saving it.
class PageReportTab : public QWidget {
public:
    explicit PageReportTab(QWidget* parent = nullptr);

    void connectTo(CommandRunner& runner);
    void refresh(const shell::Application& app);

private:
    void saveReportAs();

    QPlainTextEdit* m_reportBox;
    QPushButton* m_saveReportAs;
    CommandRunner* m_runner = nullptr;
    std::unique_ptr<ShownText> m_report;
};

} // namespace keyloom::gui
