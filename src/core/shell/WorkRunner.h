#pragma once

#include "base/Progress.h"
#include "base/WorkPool.h"

#include <functional>

namespace keyloom::shell {

// Runs the long part of a command. The work computes into objects of its own
// and touches no state the window shows, so a front end may run it on another
// thread while the window keeps repainting; the command puts the results in
// place once the work is done.
class WorkRunner {
public:
    using Work = std::function<void(base::Progress&)>;

    virtual ~WorkRunner() = default;

    // Runs `work` to its end and returns true, or false when it was cancelled
    // (base::Cancelled). Any other exception reaches the caller.
    virtual bool run(const Work& work) = 0;

    // The threads the work may hand parts to. Work that a cancelled command
    // left (a parse that cannot stop midway) finishes there, and the runner
    // waits for it before it is destroyed.
    virtual base::WorkPool& pool() = 0;
};

// Runs the work on the caller's thread with the given progress (the
// command-line tool, tests).
class DirectWorkRunner final : public WorkRunner {
public:
    DirectWorkRunner() : m_progress(&base::noProgress()) {}
    explicit DirectWorkRunner(base::Progress& progress) : m_progress(&progress) {}

    bool run(const Work& work) override
    {
        try {
            work(*m_progress);
            return true;
        } catch (const base::Cancelled&) {
            return false;
        }
    }

    base::WorkPool& pool() override { return m_pool; }

    void setProgress(base::Progress& progress) { m_progress = &progress; }

private:
    base::Progress* m_progress;
    base::WorkPool m_pool;
};

} // namespace keyloom::shell
