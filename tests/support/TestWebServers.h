#pragma once

// Web servers a test starts on 127.0.0.1 (never any other address) and stops
// when the object goes, also when the test fails: nginx serving a site folder
// with a generated configuration, and a Python script that misbehaves on
// purpose. A test skips itself when the program is not installed.

#include "ProgramRun.h"
#include "TempFolder.h"

#include <functional>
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
    std::string m_scheme = "http";

protected:
    TestWebServer() = default;
    // Starts the program on a free port and waits (a bounded while) until the port takes
    // connections; tries another port when the program ends first (the port was taken meanwhile).
    void start(const std::string& program, const std::function<std::vector<std::string>(int port)>& args);

    int m_port = 0;
    bool m_running = false;
    std::optional<StartedProgram> m_program;
};

// nginx serving tests/data/crawl/site with the redirects, errors, headers, gzip
// and slow location the crawl tests name (see the configuration it writes).
class NginxTestSite : public TestWebServer {
public:
    static std::optional<std::string> binary(); // none when nginx is not installed
    // With `tls`, it answers https with a certificate of its own that no one signed
    // (made with openssl; running() is false when that fails).
    explicit NginxTestSite(const TempFolder& work, bool tls = false);
    bool hasSlowLocation() const { return m_slow; }

private:
    bool m_slow = false;
};

// For a fixture's SetUp: starts the test site in `work`, the test's requests kept
// from any proxy the environment names; skips the test when nginx is not installed
// and fails it when the server does not start.
void startNginxTestSite(const TempFolder& work, std::optional<NginxTestSite>& site, bool tls = false);

// tests/cli/hostile_server.py: a response that never ends, a gzip bomb, a 2 GB
// Content-Length, an unknown charset, a close in mid-body, a redirect loop, a
// redirect to a local file.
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
