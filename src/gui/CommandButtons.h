#pragma once

#include <QString>

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

class QPushButton;
class QWidget;

namespace keyloom::shell {
struct Commands;
}

namespace keyloom::gui {

class CommandRunner;

// Push buttons that each run one command of the application. A button is made
// together with its command; both are connected once the runner exists.
class CommandButtons {
public:
    using Command = std::function<void(shell::Commands&)>;

    QPushButton* add(std::string_view name, const QString& caption, QWidget* parent, Command command);
    void connectTo(CommandRunner& runner);

private:
    std::vector<std::pair<QPushButton*, Command>> m_buttons;
};

} // namespace keyloom::gui
