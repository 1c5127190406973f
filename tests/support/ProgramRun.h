#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keyloom::testing {

// How a program ended and what it wrote.
struct ProgramRun {
    int code = -1;   // the exit code; -1 when a signal ended the program
    int signal = 0;  // the signal that ended the program; 0 when it exited
    std::string out; // standard output
    std::string err; // standard error

    bool exited() const { return signal == 0; }
};

// What a program is started with besides its arguments.
struct ProgramSetup {
    std::optional<std::string> input;               // standard input; without it, /dev/null
    std::string outputFile;                         // standard output goes here instead of to ProgramRun::out
    std::optional<std::uint64_t> addressSpaceLimit; // bytes the program may map
};

// One program started with its arguments as they are, never through a shell.
// A program without a '/' in its name is looked for on PATH. Starting throws
// std::system_error when the program cannot be run.
class StartedProgram {
public:
    StartedProgram(const std::string& program, const std::vector<std::string>& args, const ProgramSetup& setup = {});
    StartedProgram(StartedProgram&& other) noexcept;
    StartedProgram& operator=(StartedProgram&&) = delete;
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    // A program not yet finished is killed and waited for.
    ~StartedProgram();

    void sendSignal(int signal) const;
    // Whether the program has ended (it is not waited for: finish() still gives its outputs).
    bool hasEnded() const;
    // Gives the program its standard input, reads both outputs to their end and
    // waits for it to end. Call once.
    ProgramRun finish();

private:
    void closePipes();

    pid_t m_pid = -1;
    int m_input = -1;
    int m_out = -1;
    int m_err = -1;
    std::string m_pendingInput;
};

// Starts `program` and finishes it.
ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const ProgramSetup& setup = {});

} // namespace keyloom::testing
