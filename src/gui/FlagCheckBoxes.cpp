/*
 * Ties option flags to their check boxes through the table of base::flagControls(). The
 * constructor finds each box by its name, connectTo forwards clicks under that name, and show sets
 * the boxes from the flags. The window's controls must exist before construction, since a box
 * added later is not found.
 */
#include "FlagCheckBoxes.h"

#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QCheckBox>
#include <QSignalBlocker>

namespace keyloom::gui {

FlagCheckBoxes::FlagCheckBoxes(QWidget& window)
{
    for (const base::FlagControl& control : base::flagControls()) {
        auto* box = window.findChild<QCheckBox*>(WidgetFactory::name(control.control));
        Q_ASSERT_X(box, "FlagCheckBoxes", "a flag without its check box");
        // Where assertions are compiled out, a flag without a box is left out of the list, so the
        // loops below never meet a null box.
        if (box)
            m_boxes.push_back({box, std::string(control.control), control.flag});
    }
}

void FlagCheckBoxes::connectTo(CommandRunner& runner)
{
    for (const Box& entry : m_boxes) {
        // clicked, not toggled: showing a flag sets the box without a click.
        QObject::connect(entry.box, &QCheckBox::clicked, entry.box, [&runner, name = entry.control](bool checked) {
            // The runner is held by reference and must outlive the boxes; the name is a copy kept
            // by the connection.
            runner.run([&](shell::Commands& c) { c.options.setCheckBox(name, checked); });
        });
    }
}

void FlagCheckBoxes::show(const base::OptionFlags& flags)
{
    for (const Box& entry : m_boxes) {
        const QSignalBlocker blocker(entry.box);
        // The flag is a number read through its member pointer, and only 1 shows as checked: 0, 2
        // or -1 leave the box empty.
        entry.box->setChecked(flags.*entry.flag == 1);
    }
}

} // namespace keyloom::gui
