// What the window benches share: a platform that answers the open dialog with
// the page, the main window opened on a throw-away settings folder, and the
// median of the runs.

#pragma once

#include "MainForm.h"
#include "shell/Application.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom::bench {

// Answers the open dialog with the page; every message box with OK.
class BenchPlatform : public base::Platform {
public:
    explicit BenchPlatform(std::string page) : m_page(std::move(page)) {}
    base::Answer messageBox(std::string_view text, base::Buttons, base::Icon, std::string_view) override
    {
        std::fprintf(stderr, "message: %.*s\n", static_cast<int>(text.size()), text.data());
        return base::Answer::Yes;
    }
    void setBusyPointer(bool) override {}
    void openDocument(std::string_view) override {}
    base::FileChoice chooseOpenFile(const base::FileDialogRequest&) override { return {true, m_page, 1}; }
    base::FileChoice chooseSaveFile(const base::FileDialogRequest&) override { return {}; }

private:
    std::string m_page;
};

// The main window, shown, whose open dialog picks `page`; its settings live in
// a temporary folder so a bench never touches the user's.
class BenchWindow {
public:
    explicit BenchWindow(std::string page)
        : m_platform(std::move(page)), m_config(m_folder.path().toStdString()),
          m_window(m_platform, shell::ProgramPaths::forProgramFolder(QApplication::applicationDirPath().toStdString(),
                                                                     m_config.c_str(), m_config.c_str()))
    {
        m_window.show();
        QApplication::processEvents();
    }

    gui::MainForm& window() { return m_window; }

private:
    QTemporaryDir m_folder;
    BenchPlatform m_platform;
    std::string m_config;
    gui::MainForm m_window;
};

// The RUNS argument that follows PAGE: at least one, three when it is not given.
inline int runsArgument(int argc, char** argv) { return argc > 2 ? std::max(1, std::atoi(argv[2])) : 3; }

template <typename Number> Number median(std::vector<Number> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace keyloom::bench
