// Each option flag's check box sets its own flag, and shows it.
#include "WidgetLookup.h"
#include "WindowFixture.h"
#include "base/OptionRegistry.h"
#include "shell/Application.h"

#include <QCheckBox>

namespace keyloom::testing {
namespace {

class FlagCheckBoxes : public WindowFixture {};

TEST_F(FlagCheckBoxes, EveryBoxSetsItsOwnFlagOnly)
{
    auto window = start();
    // Starts at the defaults and gathers each click, so every round also checks the boxes clicked
    // before.
    base::OptionFlags expected;
    for (const base::Option* option : base::flagOptions()) {
        const QString name = QString::fromLatin1(option->control.data(), option->control.size());
        auto& box = find<QCheckBox>(*window, name);
        box.click();
        // flag() gives a pointer to member, so one expression serves `expected`, the defaults and
        // the window's flags. A flag that defaults to true must be false after its single click.
        expected.*option->flag() = !option->defaultFlag();
        EXPECT_EQ(box.isChecked(), !option->defaultFlag()) << option->control;
        for (const base::Option* other : base::flagOptions())
            EXPECT_EQ(window->application().flags().*other->flag(), expected.*other->flag())
                << "after " << option->control << ": " << other->control;
    }
}

} // namespace
} // namespace keyloom::testing
