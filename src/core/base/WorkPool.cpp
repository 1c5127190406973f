#include "base/WorkPool.h"

#include <algorithm>

namespace keyloom::base {

namespace {

thread_local bool tInParallelRun = false;

} // namespace

ParallelPartMark::ParallelPartMark(bool parallel) : m_before(tInParallelRun) { tInParallelRun = m_before || parallel; }

ParallelPartMark::~ParallelPartMark() { tInParallelRun = m_before; }

bool WorkPool::inParallelRun() { return tInParallelRun; }

std::size_t WorkPool::partsFor(std::size_t most, std::size_t amount, std::size_t shortest)
{
    if (inParallelRun())
        return 1;
    return std::max<std::size_t>(1, std::min({most, std::size_t{hardwareThreads()}, amount / shortest}));
}

WorkPool::WorkPool(unsigned parallelism) : m_parallelism(std::max(parallelism, 1U)) {}

WorkPool::~WorkPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closing = true;
    }
    m_wake.notify_all();
    // A task still running may post more work, and so start a thread.
    for (;;) {
        std::vector<std::thread> threads;
        {
            const std::lock_guard lock(m_mutex);
            threads.swap(m_threads);
        }
        if (threads.empty())
            return;
        for (std::thread& thread : threads)
            thread.join();
    }
}

unsigned WorkPool::hardwareThreads() { return std::max(std::thread::hardware_concurrency(), 1U); }

bool WorkPool::post(Task task)
{
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
    if (m_queue.size() > m_idle) {
        try {
            m_threads.emplace_back([this] { serve(); });
        } catch (const std::system_error&) {
            // The threads there are run it once they are free; with none, nobody would.
            if (m_threads.empty()) {
                m_queue.pop_back();
                return false;
            }
        }
    }
    m_wake.notify_one();
    return true;
}

void WorkPool::serve()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_idle;
        m_wake.wait(lock, [this] { return m_closing || !m_queue.empty(); });
        --m_idle;
        if (m_queue.empty())
            return; // closing, and nothing is left to do
        Task task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

namespace {

// The parts of a forEach, shared with the helpers: one that starts after the
// run is over finds nothing to claim and never touches the caller's function.
struct Parts {
    Parts(std::size_t count, const std::function<void(std::size_t)>& work, const Progress& progress, bool parallel)
        : count(count), parallel(parallel), work(&work), progress(&progress)
    {
    }

    std::mutex mutex;
    std::condition_variable finished;
    const std::size_t count;
    const bool parallel; // more than one thread takes parts
    std::size_t next = 0;
    std::size_t busy = 0; // claimed, not yet finished
    bool stopping = false;
    bool cancelled = false;
    std::exception_ptr failure;
    const std::function<void(std::size_t)>* work;
    const Progress* progress; // asked only while the run is not stopping

    // Claims and runs parts until none is left or the run stops.
    void take()
    {
        std::unique_lock lock(mutex);
        while (!stopping && next < count) {
            if (progress->cancelRequested()) {
                stopping = cancelled = true;
                break;
            }
            const std::size_t index = next++;
            ++busy;
            lock.unlock();
            std::exception_ptr thrown;
            try {
                const ParallelPartMark mark(parallel);
                (*work)(index);
            } catch (...) {
                thrown = std::current_exception();
            }
            lock.lock();
            --busy;
            if (thrown) {
                if (!failure)
                    failure = thrown;
                stopping = true;
            }
            finished.notify_all();
        }
    }
};

} // namespace

void WorkPool::forEach(std::size_t count, const std::function<void(std::size_t)>& work, const Progress& progress)
{
    const std::size_t helpers = std::min<std::size_t>(m_parallelism, count);
    const auto parts = std::make_shared<Parts>(count, work, progress, helpers > 1);
    // Stops the helpers and waits for the parts they run, whatever way the run ends.
    const auto stopHelpers = [&] {
        std::unique_lock lock(parts->mutex);
        parts->stopping = true;
        parts->finished.wait(lock, [&] { return parts->busy == 0; });
    };
    try {
        for (std::size_t t = 1; t < helpers; ++t)
            if (!post([parts] { parts->take(); }))
                break; // the caller runs what is left
    } catch (...) {
        stopHelpers();
        throw;
    }
    parts->take();
    stopHelpers();
    if (parts->failure)
        std::rethrow_exception(parts->failure);
    if (parts->cancelled)
        throw Cancelled();
}

} // namespace keyloom::base
