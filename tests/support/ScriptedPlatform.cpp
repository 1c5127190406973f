/*
 * Expected message boxes and file dialogs wait in one first-in, first-out queue, so their order
 * across the three kinds is checked too. A call that finds a step of another kind in front, or
 * none, adds a test failure, leaves the queue as it is and gets No or an empty choice. A matching
 * call takes the step off. Reviews, busy-pointer calls and desktop opens bypass the queue and are
 * recorded or counted.
 */
#include "ScriptedPlatform.h"

#include <gtest/gtest.h>

namespace keyloom::testing {

ScriptedPlatform::~ScriptedPlatform()
{
    for (const Step& step : m_script)
        ADD_FAILURE() << "scripted step never happened: " << step.text;
    if (busyDepth != 0)
        ADD_FAILURE() << "busy pointer left on (" << busyDepth << ")";
}

bool ScriptedPlatform::reviewChanges(base::ChangesReview& review)
{
    if (inReview)
        inReview(review);
    ReviewSeen seen{{}, review.path(), review.askToSave(), {}};
    for (const base::LineDiff::Line& line : review.diff().changedLines()) {
        // A removed line is numbered in the old text and an added one in the new, so "-3 x" and
        // "+3 y" count through different texts.
        const bool removed = line.kind == base::LineDiff::Kind::Removed;
        seen.changedLines.push_back((removed ? "-" : "+") + std::to_string(removed ? line.oldNumber : line.newNumber) +
                                    " " + std::string(line.text));
    }
    for (const base::ReviewChoice& choice : review.choices())
        seen.choices.push_back(std::string(choice.name) + (choice.on ? "=1" : "=0"));
    reviews.push_back(std::move(seen));
    // With no answer set the review is refused, but it has been recorded all the same.
    return reviewAnswer.value_or(false);
}

void ScriptedPlatform::expectMessage(std::string text, base::Answer answer)
{
    m_script.push_back({Step::Kind::Message, std::move(text), answer, 0});
}

void ScriptedPlatform::expectOpen(std::string path, std::int32_t filterIndex)
{
    m_script.push_back({Step::Kind::Open, std::move(path), base::Answer::Ok, filterIndex});
}

void ScriptedPlatform::expectSave(std::string path, std::int32_t filterIndex)
{
    m_script.push_back({Step::Kind::Save, std::move(path), base::Answer::Ok, filterIndex});
}

base::Answer ScriptedPlatform::messageBox(std::string_view text, base::Buttons buttons, base::Icon icon,
                                          std::string_view title)
{
    messages.push_back({std::string(text), buttons, icon, std::string(title)});
    // The queue is not touched here, so message steps already in it would still fail the test at
    // destruction.
    if (answerEveryMessage)
        return *answerEveryMessage;
    if (m_script.empty() || m_script.front().kind != Step::Kind::Message) {
        ADD_FAILURE() << "unexpected message box: " << text;
        return base::Answer::No;
    }
    // The step is used up even when its text differs. EXPECT_EQ does not stop the test, so the
    // caller still gets the scripted answer and later steps stay in line.
    Step step = m_script.front();
    m_script.pop_front();
    EXPECT_EQ(step.text, text);
    return step.answer;
}

void ScriptedPlatform::setBusyPointer(bool on)
{
    // On, on, off leaves 1 and a lone off leaves -1; the destructor reports both.
    busyDepth += on ? 1 : -1;
    if (on)
        ++busyCalls;
}

void ScriptedPlatform::openDocument(std::string_view pathOrAddress) { opened.emplace_back(pathOrAddress); }

base::FileChoice ScriptedPlatform::answerDialog(Step::Kind kind, const base::FileDialogRequest& request)
{
    dialogs.push_back(request);
    if (m_script.empty() || m_script.front().kind != kind) {
        ADD_FAILURE() << "unexpected file dialog";
        return {};
    }
    Step step = m_script.front();
    m_script.pop_front();
    // The step is already off the queue, so a cancelled dialog counts as having happened.
    if (step.text.empty())
        return {};
    return {true, step.text, step.filterIndex};
}

base::FileChoice ScriptedPlatform::chooseOpenFile(const base::FileDialogRequest& request)
{
    return answerDialog(Step::Kind::Open, request);
}

base::FileChoice ScriptedPlatform::chooseSaveFile(const base::FileDialogRequest& request)
{
    return answerDialog(Step::Kind::Save, request);
}

} // namespace keyloom::testing
