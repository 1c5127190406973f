/*
 * Runs work on a second thread and blocks the caller in a nested event loop until it ends, so the
 * window stays responsive. The two threads share only a progress object of atomics, which a timer
 * polls for the indicator and through which cancel() passes its request. The outcome is read after
 * the thread has been joined.
 */
#include "QtWorkRunner.h"

#include "WorkIndicator.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <exception>
#include <memory>

namespace keyloom::gui {

namespace {

constexpr int kRefreshMilliseconds = 50;

} // namespace

// Written by the work's thread, read by the window's.
class QtWorkRunner::SharedProgress final : public base::Progress {
public:
    void report(std::int64_t done, std::int64_t total) override
    {
        // Relaxed order is enough because no other data depends on these numbers; the reader may
        // briefly pair a new done with an old total.
        m_done.store(done, std::memory_order_relaxed);
        m_total.store(total, std::memory_order_relaxed);
    }
    bool cancelRequested() const override { return m_cancel.load(std::memory_order_relaxed); }

    void requestCancel() { m_cancel.store(true, std::memory_order_relaxed); }
    std::int64_t done() const { return m_done.load(std::memory_order_relaxed); }
    std::int64_t total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> m_done{0};
    std::atomic<std::int64_t> m_total{0};
    std::atomic<bool> m_cancel{false};
};

bool QtWorkRunner::run(const Work& work)
{
    SharedProgress progress;
    // These two need no lock: the work's thread writes them, and they are read only after wait()
    // has returned.
    bool cancelled = false;
    std::exception_ptr failure;
    const std::unique_ptr<QThread> thread(QThread::create([&] {
        try {
            work(progress);
        } catch (const base::Cancelled&) {
            cancelled = true;
        } catch (...) {
            failure = std::current_exception();
        }
    }));

    QEventLoop loop;
    // The loop belongs to the window's thread, so the signal arrives there as a queued event. Work
    // that ends before exec() starts still stops the loop.
    QObject::connect(thread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer reveal;
    reveal.setSingleShot(true);
    QObject::connect(&reveal, &QTimer::timeout, [this] { m_indicator.reveal(); });
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout,
                     [this, &progress] { m_indicator.showProgress(progress.done(), progress.total()); });

    m_current = &progress;
    m_indicator.begin([this] { cancel(); });
    thread->start();
    reveal.start(m_indicator.revealDelay());
    refresh.start(kRefreshMilliseconds);
    loop.exec();
    // The finished signal comes slightly before the thread has really ended, and a QThread must
    // not be destroyed while it runs.
    thread->wait();
    // The progress object lives on this stack frame, so the pointer must be cleared before
    // returning; cancel() then does nothing.
    m_current = nullptr;
    m_indicator.end();

    if (failure)
        std::rethrow_exception(failure);
    return !cancelled;
}

void QtWorkRunner::cancel()
{
    if (m_current != nullptr)
        m_current->requestCancel();
}

} // namespace keyloom::gui
