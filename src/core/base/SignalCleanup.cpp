#include "base/SignalCleanup.h"

#include <array>
#include <atomic>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace keyloom::base::signalCleanup {

namespace {

// Only async-signal-safe things are done with these in the handler: a fixed
// buffer and a lock-free flag.
std::array<char, 4096> g_path{};
std::atomic<bool> g_registered{false};
std::atomic<bool> g_busy{false};
std::atomic<int> g_holdOff{0}; // how many HoldOffSignals live
std::atomic<int> g_pending{0}; // a signal that came while held off
const char* g_busErrorMessage = "";
int g_busErrorStatus = 1;

void removeAndRaise(int signal)
{
    if (g_registered.load())
        ::unlink(g_path.data());
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void onSignal(int signal)
{
    if (g_holdOff.load() > 0) {
        g_pending.store(signal);
        // The hold may have ended between the test and the store.
        if (g_holdOff.load() > 0 || g_pending.exchange(0) == 0)
            return;
    }
    removeAndRaise(signal);
}

void installFor(int signal)
{
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
        return; // a signal the caller chose to ignore stays ignored
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

void endOnBusError(int)
{
    if (g_registered.load())
        ::unlink(g_path.data());
    const std::size_t length = std::strlen(g_busErrorMessage);
    if (::write(STDERR_FILENO, g_busErrorMessage, length) < 0) {
        // nothing more can be done about a closed standard error here
    }
    ::_exit(g_busErrorStatus);
}

} // namespace

void guardMappedReads(const char* message, int status)
{
    g_busErrorMessage = message;
    g_busErrorStatus = status;
    struct sigaction action {};
    action.sa_handler = endOnBusError;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGBUS, &action, nullptr);
}

void install()
{
    installFor(SIGINT);
    installFor(SIGTERM);
    installFor(SIGHUP);
}

bool registerFile(const std::string& path)
{
    if (path.size() >= g_path.size() || g_busy.exchange(true))
        return false;
    std::memcpy(g_path.data(), path.c_str(), path.size() + 1);
    g_registered.store(true);
    return true;
}

void unregisterFile()
{
    g_registered.store(false);
    g_busy.store(false);
}

HoldOffSignals::HoldOffSignals() { g_holdOff.fetch_add(1); }

HoldOffSignals::~HoldOffSignals()
{
    if (g_holdOff.fetch_sub(1) != 1)
        return;
    if (const int signal = g_pending.exchange(0); signal != 0)
        removeAndRaise(signal);
}

} // namespace keyloom::base::signalCleanup
