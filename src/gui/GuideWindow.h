#pragma once

#include <QDialog>

class QTextBrowser;

namespace keyloom::gui {

// The user guide, shown inside the program: it needs no web browser or
// desktop file handler. Links to other pages of the guide open in the same
// window, web links in the desktop's browser.
class GuideWindow : public QDialog {
    Q_OBJECT

public:
    explicit GuideWindow(QWidget* parent = nullptr);

    // Shows the page of this file; false when it cannot be read.
    bool showPage(const QString& path);

private:
    QTextBrowser* m_browser;
};

} // namespace keyloom::gui
