#pragma once

#include "base/ChangesReview.h"
#include "base/FileDialogRequest.h"

#include <string>
#include <string_view>

namespace keyloom::base {

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Icon { None, Question };
enum class Answer { Ok, Yes, No, Cancel };

inline constexpr std::string_view kProgramName = "Keyloom";

// The core's only door to the desktop. The Qt window implements it with real
// dialogs; the command-line tool and the tests implement it without a display.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Answer messageBox(std::string_view text, Buttons buttons, Icon icon, std::string_view title) = 0;
    virtual void setBusyPointer(bool on) = 0;
    virtual void openDocument(std::string_view pathOrAddress) = 0;
    virtual base::FileChoice chooseOpenFile(const base::FileDialogRequest& request) = 0;
    virtual base::FileChoice chooseSaveFile(const base::FileDialogRequest& request) = 0;

    // Whether this front end can show a page's changes (a window can; the
    // command-line tool has its own --diff).
    virtual bool canReviewChanges() const { return false; }
    // Shows the changed lines of the review, with its rebuild choices: a changed
    // choice drafts the page again (the review then holds the new page). With
    // askToSave, Save and Cancel: true for Save; otherwise only a Close.
    virtual bool reviewChanges(ChangesReview& review) { return review.askToSave(); }

    // An OK box titled with the program's name.
    void tell(std::string_view text) { messageBox(text, Buttons::Ok, Icon::None, kProgramName); }
    // A Yes/No question with a question icon; only an explicit No stops the action.
    bool confirm(std::string_view text, std::string_view title)
    {
        return messageBox(text, Buttons::YesNo, Icon::Question, title) != Answer::No;
    }
};

// Shows the busy pointer for as long as it lives, on every way out of a scope.
class BusyPointer {
public:
    explicit BusyPointer(Platform& platform) : m_platform(platform) { m_platform.setBusyPointer(true); }
    ~BusyPointer() { m_platform.setBusyPointer(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Platform& m_platform;
};

} // namespace keyloom::base
