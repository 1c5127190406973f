#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

namespace keyloom::gui {

// The about box: product, version, credits and a description. It does not
// block the main window; "Done" closes it completely.
class AboutForm : public QWidget {
    Q_OBJECT

public:
    // `openUpdatesPage` runs for "Updates:".
    AboutForm(std::function<void()> openUpdatesPage, QWidget* parent = nullptr);

    void centreOnScreen();

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDescription;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void command1Click();
    void command2Click();

    std::function<void()> m_openUpdatesPage;
};

} // namespace keyloom::gui
