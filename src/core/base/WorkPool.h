#pragma once

#include "base/Progress.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>
#include <vector>

namespace keyloom::base {

// The threads that long work runs on. A thread is started when work arrives
// and none is idle, then kept for later work; a blocked task never holds up
// another, so work on the pool may itself use the pool. The destructor waits
// for every task, a job its caller stopped waiting for included: no thread
// outlives the pool, and a task may read whatever outlives the pool.
//
// How much finished work runInOrder may hold before its turn comes: results
// wait while their bytes, as `bytesOf` measures them, stay under `budget`.
// Without `bytesOf` the size of a result is not known, and twice the
// parallelism of them wait at most.
template <class Result> struct HeldResults {
    static constexpr std::size_t kDefaultBudget = std::size_t{64} << 20;
    std::function<std::size_t(const Result&)> bytesOf;
    std::size_t budget = kDefaultBudget;
};

// Marks the calling thread, while it lives, as running one of the parts that a
// forEach or runInOrder keeps busy side by side (see WorkPool::inParallelRun).
class ParallelPartMark {
public:
    explicit ParallelPartMark(bool parallel);
    ~ParallelPartMark();
    ParallelPartMark(const ParallelPartMark&) = delete;
    ParallelPartMark& operator=(const ParallelPartMark&) = delete;

private:
    bool m_before;
};

// `parallelism` is how many tasks forEach and runInOrder keep busy at once.
class WorkPool {
public:
    explicit WorkPool(unsigned parallelism = hardwareThreads());
    ~WorkPool();
    WorkPool(const WorkPool&) = delete;
    WorkPool& operator=(const WorkPool&) = delete;

    // The processor's threads, at least 1.
    static unsigned hardwareThreads();
    unsigned parallelism() const { return m_parallelism; }

    // True on a thread that runs one of several parts a forEach or runInOrder
    // keeps busy at once (a site's pages): the processor's threads are already
    // in use there, so work that could split itself over threads of its own (a
    // large page's counts) runs on this one instead of crowding them.
    static bool inParallelRun();

    // How many parts work of `amount` may split itself into on threads of its own:
    // at most `most`, the processor's threads, and parts of at least `shortest`;
    // one inside a parallel run (see inParallelRun).
    static std::size_t partsFor(std::size_t most, std::size_t amount, std::size_t shortest);

    // Starts `work` on a thread of the pool; the future gives its result or
    // exception. A caller may stop waiting and leave it: it finishes on the
    // pool. Throws std::system_error when no thread can be had.
    template <class Work> auto start(Work work) -> std::future<std::invoke_result_t<Work&>>;

    // Runs work(i) for every i below `count`, on the caller and up to
    // parallelism - 1 threads of the pool, and returns once all of them ran.
    // Parts stop being started at the first exception, which is thrown here
    // once the running parts are done, or when `progress` cancels: Cancelled
    // then. `progress` is asked from the pool's threads too (CancelToken is
    // safe to ask from any thread).
    void forEach(std::size_t count, const std::function<void(std::size_t)>& work,
                 const Progress& progress = noProgress());

    // Runs work(i) for i in 0..count-1 on `parallelism` threads and hands each
    // result to deliver(i, result) on the calling thread, in the order of i,
    // whatever order the work finishes in. Finished results wait for their
    // turn while what they hold stays within `held` (and `parallelism` of them
    // always may; by count when `held` cannot measure them): one slow item holds up the delivery, never the workers,
    // and memory is bounded by the budget, the parallelism and the largest result, never by `count`. An exception
    // thrown by work(i) stops the run once every result before i is delivered, and is thrown again here; one thrown by
    // deliver stops it at once. When `progress` asks to cancel, no more work starts and the run ends with Cancelled
    // once the running work is done; it is asked from the pool's threads too. A parallelism of 1 runs everything on the
    // caller.
    template <class Result>
    void runInOrder(std::size_t count, const std::function<Result(std::size_t)>& work,
                    const std::function<void(std::size_t, Result&)>& deliver, const Progress& progress = noProgress(),
                    const HeldResults<Result>& held = {});

private:
    using Task = std::function<void()>;

    // Queues the task for an idle or a new thread; false when there is no
    // thread at all to run it (it is then dropped).
    bool post(Task task);
    void serve();

    const unsigned m_parallelism;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Task> m_queue;
    std::vector<std::thread> m_threads;
    std::size_t m_idle = 0;
    bool m_closing = false;
};

template <class Work> auto WorkPool::start(Work work) -> std::future<std::invoke_result_t<Work&>>
{
    using Result = std::invoke_result_t<Work&>;
    // Shared, as a task must be copyable; the promise inside outlives an
    // abandoned future.
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    std::future<Result> result = task->get_future();
    if (!post([task] { (*task)(); }))
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again), "no thread for work");
    return result;
}

template <class Result>
void WorkPool::runInOrder(std::size_t count, const std::function<Result(std::size_t)>& work,
                          const std::function<void(std::size_t, Result&)>& deliver, const Progress& progress,
                          const HeldResults<Result>& held)
{
    const auto runHere = [&] {
        for (std::size_t i = 0; i < count; ++i) {
            if (progress.cancelRequested())
                throw Cancelled();
            Result result = work(i);
            deliver(i, result);
        }
    };
    if (m_parallelism <= 1 || count <= 1) {
        runHere();
        return;
    }

    // Shared with the helpers: one that starts after the run is over finds
    // nothing to claim and leaves without touching the caller's functions.
    struct Run {
        Run(std::size_t count, std::size_t window, const std::function<Result(std::size_t)>& work,
            const Progress& progress, const HeldResults<Result>& held)
            : count(count), window(window), budget(held.budget), bytesOf(held.bytesOf), failedAt(count), work(&work),
              progress(&progress)
        {
        }
        // True while a helper may claim more work.
        bool mayClaim() const
        {
            if (!bytesOf)
                return nextToClaim < nextToDeliver + 2 * window;
            return nextToClaim < nextToDeliver + window || heldBytes < budget;
        }
        std::size_t sizeOf(const Result& result) const { return bytesOf ? bytesOf(result) : 0; }

        std::mutex mutex;
        std::condition_variable changed;
        std::map<std::size_t, std::pair<Result, std::size_t>> ready; // each result with its bytes
        const std::size_t count;
        const std::size_t window; // claimed ahead of the delivery whatever the bytes
        const std::size_t budget;
        const std::function<std::size_t(const Result&)> bytesOf; // a copy: asked by helpers the run may outlive
        std::size_t heldBytes = 0;
        std::size_t nextToClaim = 0;
        std::size_t nextToDeliver = 0;
        std::size_t busy = 0;  // claimed, not yet finished
        bool stopping = false; // no more work is claimed
        std::exception_ptr failure;
        std::size_t failedAt; // the first index whose work threw
        const std::function<Result(std::size_t)>* work;
        const Progress* progress; // asked only while the run is not stopping
    };
    const auto run = std::make_shared<Run>(count, static_cast<std::size_t>(m_parallelism), work, progress, held);

    // As in forEach: a part runs beside others only when more than one can run at once.
    const bool parallel = std::min<std::size_t>(m_parallelism, count) > 1;
    const auto helper = [run, parallel] {
        Run& r = *run;
        std::unique_lock lock(r.mutex);
        for (;;) {
            r.changed.wait(lock, [&] { return r.stopping || r.nextToClaim >= r.count || r.mayClaim(); });
            if (r.stopping || r.nextToClaim >= r.count)
                return;
            if (r.progress->cancelRequested()) {
                r.stopping = true;
                r.changed.notify_all();
                return;
            }
            const std::size_t index = r.nextToClaim++;
            ++r.busy;
            lock.unlock();
            std::optional<Result> result;
            std::size_t bytes = 0;
            std::exception_ptr thrown;
            try {
                const ParallelPartMark mark(parallel);
                result.emplace((*r.work)(index));
                bytes = r.sizeOf(*result);
            } catch (...) {
                thrown = std::current_exception();
            }
            lock.lock();
            --r.busy;
            if (!thrown) {
                try {
                    r.ready.emplace(index, std::pair<Result, std::size_t>(std::move(*result), bytes));
                    r.heldBytes += bytes;
                } catch (...) {
                    thrown = std::current_exception(); // out of memory: as if the work had thrown
                }
            }
            if (thrown) {
                if (index < r.failedAt) {
                    r.failedAt = index;
                    r.failure = thrown;
                }
                r.stopping = true;
            }
            r.changed.notify_all();
        }
    };
    // Stops the helpers and waits for the work they run, whatever way the run ends.
    const auto stopHelpers = [&] {
        std::unique_lock lock(run->mutex);
        run->stopping = true;
        run->changed.notify_all();
        run->changed.wait(lock, [&] { return run->busy == 0; });
    };
    std::size_t helpers = 0;
    try {
        for (std::size_t t = 0; t < std::min<std::size_t>(m_parallelism, count); ++t)
            helpers += post(helper) ? 1 : 0;
    } catch (...) {
        stopHelpers();
        throw;
    }
    if (helpers == 0) {
        runHere();
        return;
    }
    constexpr auto kCancelLook = std::chrono::milliseconds(20);
    try {
        while (run->nextToDeliver < count) {
            std::optional<Result> next;
            {
                std::unique_lock lock(run->mutex);
                for (;;) {
                    if (progress.cancelRequested())
                        throw Cancelled();
                    if (run->nextToDeliver >= run->failedAt || run->ready.count(run->nextToDeliver) > 0)
                        break;
                    run->changed.wait_for(lock, kCancelLook);
                }
                if (run->nextToDeliver >= run->failedAt)
                    break;
                auto found = run->ready.find(run->nextToDeliver);
                next.emplace(std::move(found->second.first));
                run->heldBytes -= found->second.second;
                run->ready.erase(found);
                run->changed.notify_all(); // room for more work while this one is delivered
            }
            deliver(run->nextToDeliver, *next);
            std::lock_guard lock(run->mutex);
            ++run->nextToDeliver;
            run->changed.notify_all();
        }
    } catch (...) {
        stopHelpers();
        throw;
    }
    stopHelpers();
    if (run->failure)
        std::rethrow_exception(run->failure);
}

} // namespace keyloom::base
