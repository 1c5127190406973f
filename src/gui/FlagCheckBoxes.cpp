#include "FlagCheckBoxes.h"

#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "shell/OptionFlags.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include <string>

namespace keyloom::gui {

namespace {

QCheckBox* findBox(QWidget& window, std::string_view control)
{
    auto* box = window.findChild<QCheckBox*>(WidgetFactory::name(control));
    Q_ASSERT_X(box, "FlagCheckBoxes", "a flag without its check box");
    return box;
}

} // namespace

void FlagCheckBoxes::connect(QWidget& window, CommandRunner& runner)
{
    for (const shell::FlagControl& control : shell::flagControls()) {
        QCheckBox* box = findBox(window, control.control);
        if (!box)
            continue;
        const std::string name(control.control);
        // clicked, not toggled: showing a flag sets the box without a click.
        QObject::connect(box, &QCheckBox::clicked, box, [&runner, name](bool checked) {
            runner.run([&](shell::Application& app) { app.checkBoxClicked(name, checked); });
        });
    }
}

void FlagCheckBoxes::show(QWidget& window, const shell::OptionFlags& flags)
{
    for (const shell::FlagControl& control : shell::flagControls()) {
        QCheckBox* box = findBox(window, control.control);
        if (!box)
            continue;
        const QSignalBlocker blocker(box);
        box->setChecked(flags.*control.flag == 1);
    }
}

} // namespace keyloom::gui
