#pragma once

#include <atomic>
#include <cstdint>
#include <exception>

namespace keyloom::base {

// Thrown from a progress step once cancellation was asked for; the command that
// started the work catches it and leaves every state as it was before.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "cancelled"; }
};

// How long work tells how far it got and learns whether to stop. The core
// never touches the window: a front end implements this to show a progress
// bar and to pass on its Cancel button.
class Progress {
public:
    virtual ~Progress() = default;

    // `done` of `total` units of the current step (total 0: not known).
    virtual void report(std::int64_t done, std::int64_t total) = 0;
    virtual bool cancelRequested() const = 0;

    // Reports, then throws Cancelled when cancellation was asked for.
    void step(std::int64_t done, std::int64_t total)
    {
        report(done, total);
        if (cancelRequested())
            throw Cancelled();
    }
};

// For callers that neither show progress nor cancel (the command-line tool, tests).
class NoProgress final : public Progress {
public:
    void report(std::int64_t, std::int64_t) override {}
    bool cancelRequested() const override { return false; }
};

// Progress that any thread may cancel: a window that closes while its work
// runs, a runner's Cancel button. What the work reports is dropped unless a
// subclass keeps it.
class CancelToken : public Progress {
public:
    void report(std::int64_t, std::int64_t) override {}
    bool cancelRequested() const override { return m_cancelled.load(std::memory_order_acquire); }

    void cancel() { m_cancelled.store(true, std::memory_order_release); }

private:
    std::atomic<bool> m_cancelled{false};
};

// The shared do-nothing progress, the default of every long operation. It holds
// no state, so any thread may use it.
inline Progress& noProgress()
{
    static NoProgress none;
    return none;
}

} // namespace keyloom::base
