#pragma once

#include "ByteCodec.h"
#include "shell/Application.h"

#include <functional>
#include <utility>

namespace keyloom::gui {

// Runs one forwarded command on the application object and then shows its
// state. A command that arrives while another one's long work runs is
// refused by the application and changes nothing.
class CommandRunner {
public:
    CommandRunner(shell::Application& application, ByteCodec& codec, std::function<void()> afterCommand)
        : m_application(application), m_codec(codec), m_afterCommand(std::move(afterCommand))
    {
    }

    // `command` is called with the application's shell::Commands.
    template <typename Command> void run(Command&& command)
    {
        if (m_application.run(std::forward<Command>(command)))
            m_afterCommand();
    }

    shell::Application& application() { return m_application; }
    // The conversion between the window's texts and the application's bytes.
    ByteCodec& codec() { return m_codec; }

private:
    shell::Application& m_application;
    ByteCodec& m_codec;
    std::function<void()> m_afterCommand;
};

} // namespace keyloom::gui
