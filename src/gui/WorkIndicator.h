#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class QProgressBar;
class QPushButton;

namespace keyloom::gui {

// The progress bar and Cancel button of the status bar. They appear only for
// work that lasts longer than a moment, so short commands never flicker.
class WorkIndicator : public QWidget {
    Q_OBJECT

public:
    explicit WorkIndicator(QWidget* parent = nullptr);

    // Work started; Cancel calls `cancel`. Nothing shows yet.
    void begin(std::function<void()> cancel);
    // The work is still running after revealDelay(): show the bar.
    void reveal();
    void showProgress(std::int64_t done, std::int64_t total);
    void end();

    int revealDelay() const { return m_revealDelay; }
    void setRevealDelay(int milliseconds) { m_revealDelay = milliseconds; }

signals:
    // The bar appeared or went away (the window locks its controls meanwhile).
    void shownChanged(bool shown);

private:
    QProgressBar* m_bar;
    QPushButton* m_cancel;
    std::function<void()> m_onCancel;
    int m_revealDelay = 300;
};

} // namespace keyloom::gui
