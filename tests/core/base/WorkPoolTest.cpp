#include "base/WorkPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace keyloom::base {
namespace {

TEST(WorkPoolInOrder, DeliversInInputOrderWhateverFinishesFirst)
{
    for (unsigned parallelism : {1u, 3u, 8u}) {
        WorkPool pool(parallelism);
        std::vector<std::size_t> delivered;
        pool.runInOrder<std::size_t>(
            50,
            [](std::size_t i) {
                std::this_thread::sleep_for(std::chrono::microseconds((50 - i) * 20));
                return i * i;
            },
            [&](std::size_t i, std::size_t& result) {
                EXPECT_EQ(result, i * i);
                delivered.push_back(i);
            });
        ASSERT_EQ(delivered.size(), 50u) << parallelism;
        for (std::size_t i = 0; i < delivered.size(); ++i)
            EXPECT_EQ(delivered[i], i) << parallelism;
    }
}

// Memory stays bounded by the bytes held: no work starts further ahead of the
// delivery than the budget's results and those running, however slow the
// delivery is.
TEST(WorkPoolInOrder, WorkAheadOfTheDeliveryIsBoundedByTheBytesHeld)
{
    constexpr unsigned kParallelism = 3;
    constexpr std::size_t kResultBytes = 100;
    constexpr std::size_t kResultsInBudget = 10;
    WorkPool pool(kParallelism);
    std::atomic<std::size_t> started{0};
    const HeldResults<std::size_t> held{[](const std::size_t&) { return kResultBytes; },
                                        kResultBytes * kResultsInBudget};
    pool.runInOrder<std::size_t>(
        200,
        [&](std::size_t i) {
            ++started;
            return i;
        },
        [&](std::size_t i, std::size_t&) {
            EXPECT_LE(started.load(), i + 1 + kResultsInBudget + 2 * kParallelism) << i;
            if (i % 20 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        },
        noProgress(), held);
    EXPECT_EQ(started.load(), 200u);
}

// Results the pool cannot measure wait by count: no work starts more than
// twice the parallelism ahead of the delivery.
TEST(WorkPoolInOrder, UnmeasuredResultsWaitByCount)
{
    constexpr unsigned kParallelism = 3;
    WorkPool pool(kParallelism);
    std::atomic<std::size_t> started{0};
    pool.runInOrder<std::size_t>(
        200,
        [&](std::size_t i) {
            ++started;
            return i;
        },
        [&](std::size_t i, std::size_t&) {
            EXPECT_LE(started.load(), i + 2 * kParallelism) << i;
            if (i % 20 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
    EXPECT_EQ(started.load(), 200u);
}

// A slow first item holds up the delivery only: the other workers go on with
// later items while their results fit the budget.
TEST(WorkPoolInOrder, ASlowItemDoesNotStallTheOtherWorkers)
{
    constexpr std::size_t kCount = 300;
    WorkPool pool(4);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t finished = 0;
    std::size_t finishedBeforeFirst = 0;
    pool.runInOrder<std::size_t>(
        kCount,
        [&](std::size_t i) {
            std::unique_lock lock(mutex);
            if (i == 0) {
                // Waits for every other item, or gives up after a while (a window counted in items would hold it).
                changed.wait_for(lock, std::chrono::seconds(10), [&] { return finished == kCount - 1; });
                finishedBeforeFirst = finished;
            } else {
                ++finished;
                changed.notify_all();
            }
            return i;
        },
        [](std::size_t, std::size_t&) {}, noProgress(),
        HeldResults<std::size_t>{[](const std::size_t&) { return sizeof(std::size_t); }});
    EXPECT_EQ(finishedBeforeFirst, kCount - 1);
}

TEST(WorkPoolInOrder, AFailingPageStopsTheRunAndIsThrownToTheCaller)
{
    for (unsigned parallelism : {1u, 4u}) {
        WorkPool pool(parallelism);
        std::size_t delivered = 0;
        const auto failAt7 = [](std::size_t i) {
            if (i == 7)
                throw std::runtime_error("page 7");
            return i;
        };
        EXPECT_THROW(pool.runInOrder<std::size_t>(1000, failAt7, [&](std::size_t, std::size_t&) { ++delivered; }),
                     std::runtime_error);
        EXPECT_EQ(delivered, 7u) << parallelism;
    }
}

TEST(WorkPoolInOrder, AFailingDeliveryOrACancelStopsAtOnce)
{
    for (unsigned parallelism : {1u, 4u}) {
        WorkPool pool(parallelism);
        std::vector<std::size_t> delivered;
        const auto identity = [](std::size_t i) { return i; };
        EXPECT_THROW(pool.runInOrder<std::size_t>(1000, identity,
                                                  [&](std::size_t i, std::size_t&) {
                                                      delivered.push_back(i);
                                                      if (i == 5)
                                                          throw std::runtime_error("disk full");
                                                  }),
                     std::runtime_error);
        EXPECT_EQ(delivered.size(), 6u) << parallelism;

        delivered.clear();
        CancelToken stop;
        EXPECT_THROW(pool.runInOrder<std::size_t>(
                         1000, identity,
                         [&](std::size_t i, std::size_t&) {
                             delivered.push_back(i);
                             if (i == 5)
                                 stop.cancel();
                         },
                         stop),
                     Cancelled);
        EXPECT_EQ(delivered.size(), 6u) << parallelism;
    }
}

TEST(WorkPoolForEach, RunsEveryPartOnceOnSeveralThreads)
{
    WorkPool pool(4);
    std::vector<std::atomic<int>> runs(64);
    std::mutex mutex;
    std::set<std::thread::id> threads;
    pool.forEach(runs.size(), [&](std::size_t i) {
        ++runs[i];
        const std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
        // Slow enough for the helpers to take parts of their own.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].load(), 1) << i;
    EXPECT_LE(threads.size(), 4u);
    EXPECT_TRUE(threads.count(std::this_thread::get_id())) << "the caller takes parts too";
    pool.forEach(0, [](std::size_t) { ADD_FAILURE() << "no parts"; });
}

// Exactly so on the caller alone; on several threads the parts that were
// running finish, and no others start.
TEST(WorkPoolForEach, AFailureOrACancelStopsTheParts)
{
    for (unsigned parallelism : {1u, 3u}) {
        WorkPool pool(parallelism);
        std::atomic<int> ran{0};
        EXPECT_THROW(pool.forEach(1000,
                                  [&](std::size_t i) {
                                      ++ran;
                                      if (i == 10)
                                          throw std::runtime_error("part 10");
                                  }),
                     std::runtime_error);
        if (parallelism == 1) {
            EXPECT_EQ(ran.load(), 11);
        }

        CancelToken stop;
        ran = 0;
        EXPECT_THROW(pool.forEach(
                         1000,
                         [&](std::size_t) {
                             if (++ran == 10)
                                 stop.cancel();
                         },
                         stop),
                     Cancelled);
        EXPECT_LE(ran.load(), 10 + static_cast<int>(parallelism) - 1) << parallelism;
    }
}

// Work split over a run's threads knows it, so that it does not split itself
// again over threads of its own; a job alone on the pool, or a run on one
// thread, does not, and the mark ends with the part.
TEST(WorkPoolParallelRun, APartKnowsItRunsBesideOthers)
{
    WorkPool pool(3);
    std::atomic<int> marked{0};
    std::atomic<int> unmarked{0};
    const auto look = [&] { ++(WorkPool::inParallelRun() ? marked : unmarked); };
    pool.runInOrder<int>(
        12,
        [&](std::size_t) {
            look();
            return 0;
        },
        [&](std::size_t, int&) { EXPECT_FALSE(WorkPool::inParallelRun()) << "the delivery is not a part"; });
    EXPECT_EQ(marked.load(), 12);
    pool.forEach(12, [&](std::size_t) { look(); });
    EXPECT_EQ(marked.load(), 24);
    EXPECT_FALSE(WorkPool::inParallelRun()) << "the caller took parts: its mark ends with them";

    EXPECT_FALSE(pool.start([] { return WorkPool::inParallelRun(); }).get());
    WorkPool alone(1);
    alone.forEach(3, [&](std::size_t) { look(); });
    alone.runInOrder<int>(
        3,
        [&](std::size_t) {
            look();
            return 0;
        },
        [](std::size_t, int&) {});
    EXPECT_EQ(unmarked.load(), 6);
    EXPECT_EQ(marked.load(), 24);

    // One item alone (one page named) runs beside nothing, whichever way it is run.
    pool.forEach(1, [&](std::size_t) { look(); });
    pool.runInOrder<int>(
        1,
        [&](std::size_t) {
            look();
            return 0;
        },
        [](std::size_t, int&) {});
    EXPECT_EQ(unmarked.load(), 8);
    EXPECT_EQ(marked.load(), 24);
}

TEST(WorkPoolJobs, AJobGivesItsResultOrItsException)
{
    WorkPool pool(1);
    EXPECT_EQ(pool.start([] { return 42; }).get(), 42);
    std::future<int> failing = pool.start([]() -> int { throw std::runtime_error("job"); });
    EXPECT_THROW(failing.get(), std::runtime_error);
}

// A job may use its own pool: a thread is started for work when none is idle,
// so a waiting job never holds up the parts it waits for.
TEST(WorkPoolJobs, WorkOnThePoolMayUseThePool)
{
    WorkPool pool(2);
    std::future<std::size_t> outer = pool.start([&pool] {
        std::size_t sum = 0;
        pool.runInOrder<std::size_t>(
            20, [&pool](std::size_t i) { return pool.start([i] { return i; }).get(); },
            [&](std::size_t, std::size_t& value) { sum += value; });
        return sum;
    });
    EXPECT_EQ(outer.get(), 190u);
}

// A caller that stops waiting for a job leaves it to the pool, which waits
// for it before it is destroyed.
TEST(WorkPoolJobs, ALeftJobFinishesBeforeThePoolEnds)
{
    auto pool = std::make_unique<WorkPool>(1);
    std::promise<void> release;
    auto finished = std::make_shared<std::atomic<bool>>(false);
    {
        std::future<void> left = pool->start([gate = release.get_future().share(), finished] {
            gate.wait();
            std::this_thread::yield();
            *finished = true;
        });
        EXPECT_EQ(left.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    }
    release.set_value();
    pool.reset();
    EXPECT_TRUE(*finished);
}

} // namespace
} // namespace keyloom::base
