#pragma once

class QWidget;

namespace keyloom::shell {
struct OptionFlags;
}

namespace keyloom::gui {

class CommandRunner;

// The check boxes that keep option flags, wherever they stand in the window:
// a click is forwarded with the box's name, and the boxes show the flags.
class FlagCheckBoxes {
public:
    static void connect(QWidget& window, CommandRunner& runner);
    static void show(QWidget& window, const shell::OptionFlags& flags);
};

} // namespace keyloom::gui
