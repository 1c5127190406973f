/*
 * Ties check boxes to option flags by object name. The constructor searches the window once, so it
 * must run after the controls are built; connectTo() then sends clicks to the core, and show()
 * brings the flags back to the boxes.
 */
#include "FlagCheckBoxes.h"

#include "CommandRunner.h"
#include "WidgetFactory.h"
#include "base/OptionRegistry.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace keyloom::gui {

FlagCheckBoxes::FlagCheckBoxes(QWidget& window)
{
    for (const base::Option* option : base::flagOptions()) {
        auto* box = window.findChild<QCheckBox*>(WidgetFactory::name(option->control));
        if (!box)
            qFatal("FlagCheckBoxes: no check box %.*s", int(option->control.size()), option->control.data());
        m_boxes.push_back({box, option->flag()});
    }
}

void FlagCheckBoxes::connectTo(CommandRunner& runner)
{
    for (const Box& entry : m_boxes) {
        // clicked, not toggled: showing a flag sets the box without a click.
        QObject::connect(entry.box, &QCheckBox::clicked, entry.box, [&runner, flag = entry.flag](bool checked) {
            // The command borrows checked by reference, so run() has to call it before returning.
            runner.run([&](shell::Commands& c) { c.options.setFlag(flag, checked); });
        });
    }
}

void FlagCheckBoxes::show(const base::OptionFlags& flags)
{
    for (const Box& entry : m_boxes) {
        const QSignalBlocker blocker(entry.box);
        entry.box->setChecked(flags.*entry.flag);
    }
}

} // namespace keyloom::gui
