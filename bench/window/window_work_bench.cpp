// Measures how the main window behaves while a large page loads and is
// scanned: the longest pause of its event loop while the work runs, how often
// it repaints meanwhile, and how long Cancel takes to end the work. Run it on
// a real display or under xvfb-run (see bench/window_work.sh).

#include "BenchWindow.h"
#include "WorkIndicator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace keyloom;

// Watches the event loop and the repaints while one command runs.
class Watch : public QObject {
public:
    explicit Watch(gui::MainForm& window) : m_window(window)
    {
        QApplication::instance()->installEventFilter(this);
        connect(&m_tick, &QTimer::timeout, this, [this] { tick(); });
        m_tick.start(5);
    }

    // Runs `command`; when `cancelAfterMs` >= 0, clicks Cancel that long after the bar shows.
    // Returns the time from Cancel to the end of the work (-1 without Cancel).
    qint64 measure(const std::string& name, const std::function<void()>& command, int cancelAfterMs, bool print = true)
    {
        m_longestGap = m_paints = 0;
        m_workSeen = false;
        m_cancelAfter = cancelAfterMs;
        m_cancelClicked = -1;
        m_endSeen = -1;
        m_clock.start();
        m_last = 0;
        command();
        const qint64 end = m_clock.elapsed();
        if (!print)
            return m_cancelClicked >= 0 ? m_endSeen - m_cancelClicked : -1;
        std::printf("%-24s total %6lld ms; work shown for %6lld ms; longest event-loop pause during work %4lld ms; "
                    "repaints during work %5d",
                    name.c_str(), static_cast<long long>(end), static_cast<long long>(m_endSeen - m_workStart),
                    static_cast<long long>(m_longestGap), m_paints);
        if (m_cancelClicked >= 0)
            std::printf("; Cancel to work ended %4lld ms", static_cast<long long>(m_endSeen - m_cancelClicked));
        std::printf("\n");
        std::fflush(stdout);
        return m_cancelClicked >= 0 ? m_endSeen - m_cancelClicked : -1;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && working())
            ++m_paints;
        // The work has ended (or stopped) when its bar hides.
        if (event->type() == QEvent::Hide && object == &bar() && m_endSeen < 0)
            m_endSeen = m_clock.elapsed();
        return QObject::eventFilter(object, event);
    }

private:
    bool working() const { return bar().isVisible(); }
    QProgressBar& bar() const { return *m_window.findChild<QProgressBar*>(QStringLiteral("WorkProgress")); }

    void tick()
    {
        const qint64 now = m_clock.elapsed();
        if (working()) {
            if (!m_workSeen) {
                m_workSeen = true;
                m_workStart = now;
            } else {
                m_longestGap = std::max(m_longestGap, now - m_last);
            }
            if (m_cancelAfter >= 0 && m_cancelClicked < 0 && now - m_workStart >= m_cancelAfter) {
                m_cancelClicked = m_clock.elapsed();
                m_window.findChild<QPushButton*>(QStringLiteral("WorkCancel"))->click();
            }
            m_workEnd = now;
        }
        m_last = now;
    }

    gui::MainForm& m_window;
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longestGap = 0;
    qint64 m_workStart = 0;
    qint64 m_workEnd = 0;
    qint64 m_cancelClicked = -1;
    qint64 m_endSeen = -1;
    int m_cancelAfter = -1;
    int m_paints = 0;
    bool m_workSeen = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_work_bench PAGE\n");
        return 2;
    }
    bench::BenchWindow benchWindow(argv[1]);
    gui::MainForm& window = benchWindow.window();

    Watch watch(window);
    auto* load = window.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* rescan = window.findChild<QPushButton*>(QStringLiteral("Command2"));
    watch.measure(
        "load to the end", [&] { load->click(); }, -1);
    watch.measure(
        "rescan to the end", [&] { rescan->click(); }, -1);

    // Cancel at many points of the work, the bar shown at once.
    window.findChild<gui::WorkIndicator*>(QStringLiteral("WorkIndicator"))->setRevealDelay(0);
    for (const auto& [name, button] : {std::pair{"load", load}, std::pair{"rescan", rescan}}) {
        qint64 worst = 0;
        qint64 sum = 0;
        int runs = 0;
        for (int cancelAfter = 0; cancelAfter <= 750; cancelAfter += 25) {
            const qint64 latency = watch.measure(
                name, [&] { button->click(); }, cancelAfter, false);
            if (latency < 0)
                continue;
            worst = std::max(worst, latency);
            sum += latency;
            ++runs;
        }
        std::printf("%-8s Cancel at %d points 0..750 ms into the work: work ended after %lld ms at most, %lld ms on "
                    "average\n",
                    name, runs, static_cast<long long>(worst), static_cast<long long>(runs ? sum / runs : 0));
    }
    return 0;
}
