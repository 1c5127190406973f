#pragma once

// Web servers a test starts on 127.0.0.1 (never any other address) and stops
// when the object goes, also when the test fails: nginx serving a site folder
// with a generated configuration, and a Python script that misbehaves on
// purpose. A test skips itself when the program is not installed.

#include "ProgramRun.h"
#include "TempFolder.h"

#include <optional>
#include <string>

namespace keyloom::testing {

// A port on 127.0.0.1 that nothing listens on now.
int freeLoopbackPort();

class TestWebServer {
public:
    TestWebServer(const TestWebServer&) = delete;
    TestWebServer& operator=(const TestWebServer&) = delete;
    virtual ~TestWebServer() = default;

    // Whether it answers (it was started and accepts connections).
    bool running() const { return m_running; }
    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" + path.
    std::string url(const std::string& path = "/") const;

protected:
    TestWebServer() = default;
    // Starts the program and waits (a bounded while) until the port takes connections.
    void start(const std::string& program, const std::vector<std::string>& args);

    int m_port = 0;
    bool m_running = false;
    std::optional<StartedProgram> m_program;
};

// nginx serving tests/data/crawl/site with the redirects, errors, headers, gzip
// and slow location the crawl tests name (see the configuration it writes).
class NginxTestSite : public TestWebServer {
public:
    static std::optional<std::string> binary(); // none when nginx is not installed
    explicit NginxTestSite(const TempFolder& work);
    bool hasSlowLocation() const { return m_slow; }

private:
    bool m_slow = false;
};

// tests/cli/hostile_server.py: a response that never ends, a gzip bomb, a 2 GB
// Content-Length, an unknown charset, a close in mid-body, a redirect loop.
class HostileTestServer : public TestWebServer {
public:
    static std::optional<std::string> python(); // none when no python3 is installed
    explicit HostileTestServer(const TempFolder& work);
    // The path the server noted as asked for (a file per request in its folder).
    bool wasAsked(const std::string& path) const;

private:
    std::string m_hits;
};

} // namespace keyloom::testing
