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

private:
    void openUpdatesPage();

    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_version;
    QLabel* m_description;
    QPushButton* m_done;
    QPushButton* m_updates;
    QLabel* m_updatesNote; // says where Updates went: the browser can take a while to show

    std::function<void()> m_openUpdatesPage;
};

} // namespace keyloom::gui
