#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace keyloom::site {

// Runs work(i) for i in 0..count-1 on `jobs` threads and hands each result to
// deliver(i, result) on the calling thread, in the order of i, whatever order
// the work finishes in. At most twice `jobs` results wait at any time, so
// memory is bounded by the jobs and the largest result, never by `count`.
// An exception thrown by work(i) stops the run once every result before i is
// delivered, and is thrown again here; one thrown by deliver stops it at once.
template <class Result>
void runInOrder(std::size_t count, unsigned jobs, const std::function<Result(std::size_t)>& work,
                const std::function<void(std::size_t, Result&)>& deliver)
{
    if (jobs <= 1 || count <= 1) {
        for (std::size_t i = 0; i < count; ++i) {
            Result result = work(i);
            deliver(i, result);
        }
        return;
    }
    const std::size_t window = static_cast<std::size_t>(jobs) * 2;
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::size_t, Result> ready;
    std::size_t nextToClaim = 0;
    std::size_t nextToDeliver = 0;
    bool stopping = false; // no more work is claimed
    std::exception_ptr failure;
    std::size_t failedAt = count; // the first index whose work threw

    const auto worker = [&] {
        for (;;) {
            std::size_t index = 0;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock,
                             [&] { return stopping || nextToClaim >= count || nextToClaim < nextToDeliver + window; });
                if (stopping || nextToClaim >= count)
                    return;
                index = nextToClaim++;
            }
            std::optional<Result> result;
            try {
                result.emplace(work(index));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (index < failedAt) {
                    failedAt = index;
                    failure = std::current_exception();
                }
                stopping = true;
                changed.notify_all();
                return;
            }
            std::lock_guard lock(mutex);
            ready.emplace(index, std::move(*result));
            changed.notify_all();
        }
    };

    std::vector<std::thread> threads;
    const std::size_t threadCount = std::min<std::size_t>(jobs, count);
    threads.reserve(threadCount);
    for (std::size_t t = 0; t < threadCount; ++t)
        threads.emplace_back(worker);

    try {
        while (nextToDeliver < count) {
            std::optional<Result> next;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return nextToDeliver >= failedAt || ready.count(nextToDeliver) > 0; });
                if (nextToDeliver >= failedAt)
                    break;
                auto found = ready.find(nextToDeliver);
                next.emplace(std::move(found->second));
                ready.erase(found);
            }
            deliver(nextToDeliver, *next);
            std::lock_guard lock(mutex);
            ++nextToDeliver;
            changed.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(mutex);
        failure = std::current_exception();
        stopping = true;
        changed.notify_all();
    }
    for (std::thread& thread : threads)
        thread.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace keyloom::site
