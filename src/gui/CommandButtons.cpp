/*
 * Makes buttons first and connects them to their commands later, when connectTo is given a runner.
 */
#include "CommandButtons.h"

#include "CommandRunner.h"
#include "WidgetFactory.h"

#include <QPushButton>

namespace keyloom::gui {

QPushButton* CommandButtons::add(std::string_view name, const QString& caption, QWidget* parent, Command command)
{
    QPushButton* button = WidgetFactory::button(name, caption, parent);
    m_buttons.emplace_back(button, std::move(command));
    return button;
}

void CommandButtons::connectTo(CommandRunner& runner)
{
    // The command is copied into the connection, but the runner is held by reference and has to
    // outlive the buttons.
    for (const auto& [button, command] : m_buttons)
        QObject::connect(button, &QPushButton::clicked, button, [&runner, command = command] { runner.run(command); });
}

} // namespace keyloom::gui
