#pragma once

#include "shell/Application.h"

namespace keyloom::testing {

// The one way tests reach the application's internals: what no command
// changes but a test must set up.
struct ApplicationTestAccess {
    static base::FileWriter& fileWriter(shell::Application& app) { return app.m_frontend.writer; }
};

} // namespace keyloom::testing
