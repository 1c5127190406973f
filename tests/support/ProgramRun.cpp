/*
 * Runs a program as a child process and collects its outputs and the way it ended. The constructor
 * prepares the pipes, forks, and waits on a separate report pipe to learn whether execv worked;
 * finish() then feeds the input and drains both outputs in one poll loop before it reaps the
 * child. Descriptors belong to local owners until the start has succeeded, and to the
 * StartedProgram afterwards. A positive m_pid means a child that has still to be waited for, and
 * the destructor, sendSignal() and hasEnded() all rely on that.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <system_error>
#include <utility>

namespace keyloom::testing {
namespace {

// The default argument reads errno at the call, so a caller that makes other system calls first
// must save the error and pass it in.
[[noreturn]] void fail(const std::string& what, int error = errno)
{
    throw std::system_error(error, std::generic_category(), what);
}

// Resetting to -1 makes a second call harmless and tells the loop in finish() that this stream is
// done.
void closeIfOpen(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A descriptor closed when it goes, kept clear of 0-2 so that placing it on
// a standard stream in the child never overwrites another one.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd)
    {
        if (m_fd >= 0 && m_fd <= STDERR_FILENO) {
            // Gives the lowest free descriptor from 3 up. If the test itself runs with standard
            // input closed, a new pipe could get 0, and this moves it out of the way.
            const int raised = ::fcntl(m_fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
            // Saved because close() may change errno before the failure is reported.
            const int error = errno;
            ::close(m_fd);
            m_fd = raised;
            if (m_fd < 0)
                fail("fcntl", error);
        }
    }
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept
    {
        closeIfOpen(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        return *this;
    }
    ~Descriptor() { closeIfOpen(m_fd); }

    int get() const { return m_fd; }
    // Gives up ownership: the caller must close the descriptor from here on.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};

struct Pipe {
    Descriptor read;
    Descriptor write;
};

Pipe makePipe()
{
    int fds[2];
    // Close-on-exec keeps the pipe ends out of the started program. If it inherited the write end
    // of its own input, it would never see that input end.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        fail("pipe");
    return {Descriptor(fds[0]), Descriptor(fds[1])};
}

Descriptor openFile(const std::string& path, int flags)
{
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        fail(path);
    return Descriptor(fd);
}

// The program's path: as given when it names a folder, else its first match on PATH.
std::string located(const std::string& program)
{
    if (program.find('/') != std::string::npos)
        return program;
    const char* searched = std::getenv("PATH");
    const std::string folders = searched != nullptr ? searched : "/usr/bin:/bin";
    // The bound is <= so that an empty last entry counts too: "/a:" gives "/a" and then "", and an
    // empty entry means the current folder.
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        const std::string candidate = (folder.empty() ? std::string(".") : folder) + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    fail(program + ": not found on PATH", ENOENT);
}

// The child's side of a start: what exec could not do goes back through `report`.
// Only async-signal-safe calls: the test process may have other threads.
[[noreturn]] void tellAndEnd(int report)
{
    // Read first, since write() may overwrite it.
    const int error = errno;
    [[maybe_unused]] const ssize_t written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

[[noreturn]] void becomeProgram(const char* path, char* const* argv, const std::array<int, 3>& streams, int report,
                                const std::optional<std::uint64_t>& addressSpaceLimit)
{
    // Every source is above 2, so no dup2 destroys a later one. The copies do not carry
    // close-on-exec and so survive execv.
    for (int target = 0; target < 3; ++target)
        if (::dup2(streams[static_cast<std::size_t>(target)], target) < 0)
            tellAndEnd(report);
    // Started from a test that holds SIGPIPE back, the program still gets the usual one.
    ::signal(SIGPIPE, SIG_DFL);
    // The signal mask outlives execv, so signals blocked in the test would stay blocked in the
    // program.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    if (addressSpaceLimit) {
        // Sets the soft and the hard limit alike, so an unprivileged program cannot raise it
        // again.
        const rlimit limit{*addressSpaceLimit, *addressSpaceLimit};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            tellAndEnd(report);
    }
    ::execv(path, argv);
    // Reached only when execv fails, as it does not return on success.
    tellAndEnd(report);
}

// SIGPIPE held back while this thread writes to a program that may have
// stopped reading: the write fails with EPIPE instead of ending the test.
class SigpipeHeldBack {
public:
    SigpipeHeldBack()
    {
        ::sigemptyset(&m_pipeOnly);
        ::sigaddset(&m_pipeOnly, SIGPIPE);
        // Remembered so that the destructor removes only a SIGPIPE raised in between, not one that
        // was already waiting.
        m_wasPending = isPending();
        ::pthread_sigmask(SIG_BLOCK, &m_pipeOnly, &m_before);
    }
    ~SigpipeHeldBack()
    {
        // The signal must be taken before the old mask returns; unblocked while still pending, it
        // would be delivered and could end the test. The zero timeout keeps this from waiting.
        if (!m_wasPending && isPending()) {
            const timespec noWait{0, 0};
            ::sigtimedwait(&m_pipeOnly, nullptr, &noWait);
        }
        ::pthread_sigmask(SIG_SETMASK, &m_before, nullptr);
    }
    SigpipeHeldBack(const SigpipeHeldBack&) = delete;
    SigpipeHeldBack& operator=(const SigpipeHeldBack&) = delete;

private:
    static bool isPending()
    {
        sigset_t pending;
        ::sigpending(&pending);
        return ::sigismember(&pending, SIGPIPE) == 1;
    }

    sigset_t m_pipeOnly{};
    sigset_t m_before{};
    bool m_wasPending = false;
};

// Reads what is there; closes `fd` at the end of the stream.
void readSome(int& fd, std::string& into)
{
    std::array<char, 65536> buffer;
    // One read for each time poll reports the descriptor, so it does not block. EINTR and EAGAIN
    // leave it open for the next round; any other error counts as the end of the stream.
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got > 0)
        into.append(buffer.data(), static_cast<std::size_t>(got));
    else if (got == 0 || (errno != EINTR && errno != EAGAIN))
        closeIfOpen(fd);
}

} // namespace

StartedProgram::StartedProgram(const std::string& program, const std::vector<std::string>& args,
                               const ProgramSetup& setup)
{
    // Resolved before the fork, because the child may not use getenv or allocate memory.
    const std::string path = located(program);
    // Holds pointers into `path` and `args`, which must stay unchanged until the child has called
    // execv.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    Descriptor childInput;
    Descriptor input;
    if (setup.input) {
        Pipe pipe = makePipe();
        childInput = std::move(pipe.read);
        input = std::move(pipe.write);
        // Only the parent's end is non-blocking. A blocking write of a large piece could stall
        // finish() while the program waits for its output to be read.
        if (::fcntl(input.get(), F_SETFL, O_NONBLOCK) != 0)
            fail("fcntl");
    } else {
        childInput = openFile("/dev/null", O_RDONLY);
    }
    Descriptor childOutput;
    Descriptor output;
    if (setup.outputFile.empty()) {
        Pipe pipe = makePipe();
        output = std::move(pipe.read);
        childOutput = std::move(pipe.write);
    } else {
        // `output` stays at -1 here, so finish() does not watch it and ProgramRun::out remains
        // empty.
        childOutput = openFile(setup.outputFile, O_WRONLY | O_CREAT | O_TRUNC);
    }
    Pipe errors = makePipe();
    Pipe report = makePipe();

    const pid_t child = ::fork();
    if (child < 0)
        fail("fork");
    if (child == 0)
        becomeProgram(path.c_str(), argv.data(), {childInput.get(), childOutput.get(), errors.write.get()},
                      report.write.get(), setup.addressSpaceLimit);

    // The parent's copy of the write end has to go, or the read below would never see the end of
    // the stream.
    report.write = Descriptor();
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(report.read.get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    // A successful execv closes the child's write end, so the read gives 0. Bytes arrive only on
    // failure and hold the child's errno.
    if (got > 0) {
        // Reaped here because the destructor does not run for an object whose constructor throws.
        int status = 0;
        ::waitpid(child, &status, 0);
        fail("cannot run " + path, error);
    }
    m_pid = child;
    // The child's ends stay with the local owners and close on return; otherwise the parent itself
    // would keep the outputs from ending.
    m_input = input.release();
    m_out = output.release();
    m_err = errors.read.release();
    if (setup.input)
        m_pendingInput = *setup.input;
}

// The source is left with -1 everywhere, so its destructor neither kills the child nor closes a
// pipe.
StartedProgram::StartedProgram(StartedProgram&& other) noexcept
    : m_pid(std::exchange(other.m_pid, -1)), m_input(std::exchange(other.m_input, -1)),
      m_out(std::exchange(other.m_out, -1)), m_err(std::exchange(other.m_err, -1)),
      m_pendingInput(std::move(other.m_pendingInput))
{
}

// Also cleans up when finish() throws midway, as m_pid is cleared only after the child is reaped.
// SIGKILL cannot be caught, so the wait does not depend on the program's cooperation.
StartedProgram::~StartedProgram()
{
    closePipes();
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
}

void StartedProgram::sendSignal(int signal) const
{
    // Without this check, kill() with -1 would signal every process the test is allowed to reach.
    if (m_pid > 0)
        ::kill(m_pid, signal);
}

bool StartedProgram::hasEnded() const
{
    if (m_pid <= 0)
        return true;
    // Zeroed because waitid with WNOHANG also returns 0 while the child is running; only a nonzero
    // si_pid shows that it has ended.
    siginfo_t info{};
    // WNOWAIT leaves the child to finish(): it is only looked at.
    return ::waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid != 0;
}

ProgramRun StartedProgram::finish()
{
    if (m_pid <= 0)
        fail("the program has already finished", ECHILD);
    ProgramRun run;
    {
        const SigpipeHeldBack heldBack;
        std::size_t written = 0;
        // With nothing to send, closing at once lets the program see the end of its input.
        if (m_pendingInput.empty())
            closeIfOpen(m_input);
        // All streams are served in turn because a program blocked on a full output pipe stops
        // reading its input, and sending everything first could then hang both sides. The loop
        // ends once all three are closed.
        while (m_input >= 0 || m_out >= 0 || m_err >= 0) {
            std::array<pollfd, 3> watched{};
            nfds_t count = 0;
            if (m_input >= 0)
                watched[count++] = {m_input, POLLOUT, 0};
            if (m_out >= 0)
                watched[count++] = {m_out, POLLIN, 0};
            if (m_err >= 0)
                watched[count++] = {m_err, POLLIN, 0};
            if (::poll(watched.data(), count, -1) < 0) {
                if (errno == EINTR)
                    continue;
                fail("poll");
            }
            for (nfds_t i = 0; i < count; ++i) {
                // Hang-ups and errors count as well as readiness: the read or write that follows
                // finds the end or the error and closes the descriptor.
                if (watched[i].revents == 0)
                    continue;
                if (watched[i].fd == m_out) {
                    readSome(m_out, run.out);
                } else if (watched[i].fd == m_err) {
                    readSome(m_err, run.err);
                } else {
                    // Sends at most 65536 bytes a turn and may send fewer: 150000 bytes take at
                    // least three writes, of 65536, 65536 and 18928.
                    const ssize_t sent = ::write(m_input, m_pendingInput.data() + written,
                                                 std::min<std::size_t>(m_pendingInput.size() - written, 65536));
                    if (sent > 0)
                        written += static_cast<std::size_t>(sent);
                    // A program that stops reading its input leaves the rest unread.
                    if (written == m_pendingInput.size() || (sent < 0 && errno != EINTR && errno != EAGAIN))
                        closeIfOpen(m_input);
                }
            }
        }
    }
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0)
        if (errno != EINTR)
            fail("waitpid");
    // Once reaped, the process number may be given to another process, so the destructor must no
    // longer signal it.
    m_pid = -1;
    if (WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    return run;
}

void StartedProgram::closePipes()
{
    closeIfOpen(m_input);
    closeIfOpen(m_out);
    closeIfOpen(m_err);
}

ProgramRun runProgram(const std::string& program, const std::vector<std::string>& args, const ProgramSetup& setup)
{
    // If finish() throws, the temporary's destructor still kills and reaps the child.
    return StartedProgram(program, args, setup).finish();
}

} // namespace keyloom::testing
