#pragma once

#include "base/WorkPool.h"
#include "shell/WorkRunner.h"

#include <utility>

namespace keyloom::gui {

class WorkIndicator;

// Runs a command's long work on a thread of its pool while the window keeps
// handling its events (repaints, the Cancel button). The command waits for the
// work where it asked for it, so the results are put in place on the window's
// thread; the application refuses other commands meanwhile. The pool outlives
// every command: work a cancelled command left finishes before the runner is
// destroyed.
class QtWorkRunner final : public shell::WorkRunner {
public:
    explicit QtWorkRunner(WorkIndicator& indicator) : m_indicator(indicator) {}

    bool run(const Work& work) override;
    base::WorkPool& pool() override { return m_pool; }

    bool working() const { return m_current != nullptr; }
    // Asks the running work to stop at its next progress report.
    void cancel();
    // Whether work was cancelled since the last call.
    bool takeCancelled() { return std::exchange(m_cancelled, false); }

private:
    class SharedProgress;

    WorkIndicator& m_indicator;
    SharedProgress* m_current = nullptr;
    bool m_cancelled = false;
    base::WorkPool m_pool;
};

} // namespace keyloom::gui
