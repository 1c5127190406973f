#pragma once

#include "shell/Application.h"

#include <functional>
#include <utility>

namespace keyloom::gui {

// Runs one forwarded command on the application object and then shows its
// state. While a long command lets the window handle its events, commands
// that arrive are dropped, as the application drops them.
class CommandRunner {
public:
    CommandRunner(shell::Application& application, std::function<void()> refresh)
        : m_application(application), m_refresh(std::move(refresh))
    {
    }

    template <typename Command> void run(Command&& command)
    {
        if (m_application.busy())
            return;
        std::forward<Command>(command)(m_application);
        m_refresh();
    }

    shell::Application& application() { return m_application; }

private:
    shell::Application& m_application;
    std::function<void()> m_refresh;
};

} // namespace keyloom::gui
