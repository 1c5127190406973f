#pragma once

#include "shell/WorkRunner.h"

namespace keyloom::testing {

// Runs long work on the test's thread with a settable progress and counts the
// runs that were cancelled.
class CountingWorkRunner final : public shell::WorkRunner {
public:
    bool run(const Work& work) override
    {
        const bool done = m_direct.run(work);
        if (!done)
            ++cancelledRuns;
        return done;
    }

    base::WorkPool& pool() override { return m_direct.pool(); }

    void setProgress(base::Progress& progress) { m_direct.setProgress(progress); }

    int cancelledRuns = 0;

private:
    shell::DirectWorkRunner m_direct;
};

} // namespace keyloom::testing
