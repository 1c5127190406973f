#pragma once

#include "base/Progress.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace keyloom::testing {

// Records what long work reports and cancels on cue: after a given number of
// reports, or when the callback asks for it.
class ScriptedProgress : public base::Progress {
public:
    void report(std::int64_t done, std::int64_t total) override
    {
        ++reports;
        if (total > 0 && (done < 0 || done > total))
            ++outOfRange;
        lastDone = done;
        lastTotal = total;
        if (onReport)
            onReport();
    }

    bool cancelRequested() const override { return cancelAtReport && reports >= *cancelAtReport; }

    int reports = 0;
    int outOfRange = 0; // reports with `done` outside 0..total
    std::int64_t lastDone = -1;
    std::int64_t lastTotal = -1;

    // Cancel from this report on (1 = the first).
    std::optional<int> cancelAtReport;
    // Called on every report, to act while long work runs.
    std::function<void()> onReport;

    bool reachedEnd() const { return lastTotal >= 0 && lastDone == lastTotal; }
};

} // namespace keyloom::testing
