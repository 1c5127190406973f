#pragma once

#include "base/Platform.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::testing {

// A platform that answers from a script. Every message box and dialog must be
// expected in order; an unexpected or unanswered one fails the test.
class ScriptedPlatform : public base::Platform {
public:
    ~ScriptedPlatform() override;

    // Expects a message box whose text is exactly `text`, answered with `answer`.
    void expectMessage(std::string text, base::Answer answer = base::Answer::Ok);
    // Expects an open (or save) dialog answered with the given path; "" cancels.
    void expectOpen(std::string path, std::int32_t filterIndex = 1);
    void expectSave(std::string path, std::int32_t filterIndex = 1);

    base::Answer messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                            std::string_view title) override;
    void setBusyPointer(bool on) override;
    void openDocument(std::string_view pathOrAddress) override;
    base::FileChoice chooseOpenFile(const base::FileDialogRequest& request) override;
    base::FileChoice chooseSaveFile(const base::FileDialogRequest& request) override;

    struct MessageSeen {
        std::string text;
        base::Buttons buttons;
        base::Icon icon;
        std::string title;
    };

    std::vector<MessageSeen> messages;            // every message box shown
    std::vector<base::FileDialogRequest> dialogs; // every dialog request
    std::vector<std::string> opened;              // every desktop open request
    int busyDepth = 0;
    int busyCalls = 0;

    // When set, every message box is answered with it instead of the script.
    std::optional<base::Answer> answerEveryMessage;

    // When set, the platform can show a page's changes and answers a review with it.
    std::optional<bool> reviewAnswer;
    struct ReviewSeen {
        std::vector<std::string> changedLines; // "-N text" or "+N text"
        std::string path;
        bool askToSave;
        std::vector<std::string> choices; // "NAME=0" or "NAME=1", as offered
    };
    std::vector<ReviewSeen> reviews;
    // Acts in the review as a user would (a choice changed), before it is answered;
    // the review is then recorded as it stands.
    std::function<void(base::ChangesReview&)> inReview;

    bool canReviewChanges() const override { return reviewAnswer.has_value(); }
    bool reviewChanges(base::ChangesReview& review) override;

    bool allConsumed() const { return m_script.empty(); }

private:
    struct Step {
        enum class Kind { Message, Open, Save } kind;
        std::string text;
        base::Answer answer = base::Answer::Ok;
        std::int32_t filterIndex = 1;
    };
    base::FileChoice answerDialog(Step::Kind kind, const base::FileDialogRequest& request);

    std::deque<Step> m_script;
};

} // namespace keyloom::testing
