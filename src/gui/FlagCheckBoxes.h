#pragma once

#include "base/OptionFlags.h"

#include <cstdint>
#include <string>
#include <vector>

class QCheckBox;
class QWidget;

namespace keyloom::gui {

class CommandRunner;

// The check boxes that keep option flags, wherever they stand in the window:
// a click is forwarded with the box's name, and the boxes show the flags.
class FlagCheckBoxes {
public:
    // Finds every flag's box among the window's controls.
    explicit FlagCheckBoxes(QWidget& window);

    void connectTo(CommandRunner& runner);
    void show(const base::OptionFlags& flags);

private:
    struct Box {
        QCheckBox* box;
        std::string control;
        std::int16_t base::OptionFlags::*flag;
    };
    std::vector<Box> m_boxes;
};

} // namespace keyloom::gui
