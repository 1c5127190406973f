#pragma once

#include "base/OptionFlags.h"

#include <vector>

class QCheckBox;
class QWidget;

namespace keyloom::gui {

class CommandRunner;

// The check boxes of the option flags (base/OptionRegistry), wherever they
// stand in the window: a click sets the box's flag, and the boxes show the flags.
class FlagCheckBoxes {
public:
    // Finds every flag's box among the window's controls; a flag without one
    // ends the program, as a window built wrongly.
    explicit FlagCheckBoxes(QWidget& window);

    void connectTo(CommandRunner& runner);
    void show(const base::OptionFlags& flags);

private:
    struct Box {
        QCheckBox* box;
        bool base::OptionFlags::*flag;
    };
    std::vector<Box> m_boxes;
};

} // namespace keyloom::gui
