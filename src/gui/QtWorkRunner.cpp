/*
 * Runs one piece of work on a pool thread while a local event loop keeps the window alive, then
 * returns whether the work completed. The two threads share only a progress object on the caller's
 * stack: the work writes its counts there, a timer reads them for the indicator, and cancel()
 * reaches the work through it.
 */
#include "QtWorkRunner.h"

#include "WorkIndicator.h"

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <future>

namespace keyloom::gui {

namespace {

constexpr int kRefreshMilliseconds = 50;

} // namespace

// Written by the work's thread, read by the window's.
class QtWorkRunner::SharedProgress final : public base::CancelToken {
public:
    void report(std::int64_t done, std::int64_t total) override
    {
        // Relaxed order is enough, as the counts only feed the display and guard no other data.
        m_done.store(done, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
    }

    std::int64_t done() const { return m_done.load(std::memory_order_relaxed); }
    std::int64_t total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_total{0};
};

bool QtWorkRunner::run(const Work& work)
{
    SharedProgress progress;
    QEventLoop loop;
    QTimer reveal;
    reveal.setSingleShot(true);
    QObject::connect(&reveal, &QTimer::timeout, [this] { m_indicator.reveal(); });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout,
                     [this, &progress] { m_indicator.showProgress(progress.done(), progress.total()); });

    m_current = &progress;
    m_indicator.begin([this] { cancel(); });
    std::future<bool> finished = m_pool.start([&] {
        // Ends the window's wait however the work ends; a call queued to a
        // loop that is gone is dropped.
        struct QuitLoop {
            QEventLoop& loop;
            ~QuitLoop() { QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection); }
        } quit{loop};
        try {
            work(progress);
            return true;
        } catch (const base::Cancelled&) {
            return false;
        }
    });
    reveal.start(m_indicator.revealDelay());
    refresh.start(kRefreshMilliseconds);
    // Work that has already finished needs no loop. If it finishes just after this check, its
    // queued quit is still delivered once the loop runs.
    if (finished.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        loop.exec();
    // Reset before get(), which rethrows any exception other than Cancelled that the work left in
    // the future; the runner is then idle again.
    m_current = nullptr;
    m_indicator.end();
    const bool done = finished.get();
    // Stays set over several runs until takeCancelled() reads it.
    m_cancelled = m_cancelled || !done;
    return done;
}

void QtWorkRunner::cancel()
{
    if (m_current != nullptr)
        m_current->cancel();
}

} // namespace keyloom::gui
