/*
 * Runs real servers as separate programs on a loopback port and judges them by whether a TCP
 * connection succeeds. The shared start() picks a port, asks a callback for the arguments that go
 * with it, then polls. The nginx callback also writes the configuration, so each new port gets a
 * new one. A constructor that lacks its program returns early and leaves running() false, which
 * startNginxTestSite turns into a skipped or failed test.
 */
#include "TestWebServers.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace keyloom::testing {

namespace {

// Port and address go in network byte order. Port 0 lets the system choose when the address is
// bound.
sockaddr_in loopback(int port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Only the connection is tried: no request is sent, and the socket is closed on either outcome.
bool accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const sockaddr_in address = loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The order of the list is the order of preference; a file that may not be executed is passed
// over.
std::optional<std::string> firstExisting(std::initializer_list<const char*> paths)
{
    for (const char* path : paths)
        if (::access(path, X_OK) == 0)
            return std::string(path);
    return std::nullopt;
}

std::string nginxConfiguration(const TempFolder& work, int port, bool slow, bool tls)
{
    const std::string root = fixturePath("crawl/site");
    const std::string self = "http://127.0.0.1:" + std::to_string(port);
    std::string conf;
    // The echo directives of the slow location are unknown to nginx without this module, and it
    // refuses a configuration with unknown directives.
    if (slow)
        conf += "load_module /usr/lib/nginx/modules/ngx_http_echo_module.so;\n";
    // nginx stays one foreground process. As a daemon its first process would end at once, which
    // start() would take for a failed server.
    conf += "daemon off;\nmaster_process off;\nworker_processes 1;\n";
    conf += "pid " + work.file("nginx.pid") + ";\nerror_log " + work.file("nginx-error.log") + " warn;\n";
    conf += "events { worker_connections 256; }\n";
    conf += "http {\n  access_log off;\n";
    // With the pid file and the log, these keep what nginx writes inside the work folder, as an
    // ordinary user may not write to its default folders.
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf += "  " + std::string(temp) + "_temp_path " + work.file(std::string(temp) + "-temp") + ";\n";
    // A response with a stated length under 1000 bytes goes out uncompressed. HTML needs no entry
    // in gzip_types, because nginx always includes it.
    conf += "  types { text/html html; text/css css; image/png png; text/plain txt; }\n"
            "  default_type application/octet-stream;\n"
            "  gzip on;\n  gzip_min_length 1000;\n  gzip_types text/css;\n";
    conf += "  server {\n    listen 127.0.0.1:" + std::to_string(port) + (tls ? " ssl" : "") + ";\n    root " + root +
            ";\n";
    if (tls)
        conf += "    ssl_certificate " + work.file("cert.pem") + ";\n    ssl_certificate_key " + work.file("key.pem") +
                ";\n";
    // The second text follows "return" as it stands: a code with a path redirects, a bare 500 is
    // an error. The chain reaches target.html in two hops, 301 then 302; the two loop pages point
    // at each other.
    const std::pair<const char*, const char*> redirects[] = {{"/moved-301.html", "301 /target.html"},
                                                             {"/moved-302.html", "302 /target.html"},
                                                             {"/moved-307.html", "307 /target.html"},
                                                             {"/moved-308.html", "308 /target.html"},
                                                             {"/chain-start.html", "301 /chain-middle.html"},
                                                             {"/chain-middle.html", "302 /target.html"},
                                                             {"/loop-a.html", "302 /loop-b.html"},
                                                             {"/loop-b.html", "302 /loop-a.html"},
                                                             {"/server-error.html", "500"}};
    for (const auto& [path, answer] : redirects)
        conf += "    location = " + std::string(path) + " { return " + answer + "; }\n";
    conf += "    location = /noindex.html { add_header X-Robots-Tag \"noindex, nofollow\"; }\n";
    conf +=
        "    location = /header-canonical.html { add_header Link '<" + self + "/target.html>; rel=\"canonical\"'; }\n";
    // The empty types block hides the html mapping for this page, so the default type applies in
    // spite of its extension.
    conf += "    location = /as-text.html { types { } default_type text/plain; }\n";
    if (slow)
        conf += "    location = /slow.html { default_type text/html; echo_sleep 1.0; echo '<!DOCTYPE html><html "
                "lang=\"en\"><head><meta charset=\"utf-8\"><title>A slow page of the crawl test site, for the "
                "tests</title></head><body><h1>Slow</h1></body></html>'; }\n";
    conf += "  }\n}\n";
    return conf;
}

} // namespace

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    // Binding to port 0 makes the system pick a port, and getsockname reads back which one. If
    // either call fails the result stays 0.
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    // Closing gives the port up, so another program can take it before the server does; start()
    // allows for that with its further tries.
    if (fd >= 0)
        ::close(fd);
    return port;
}

std::string TestWebServer::url(const std::string& path) const
{
    return m_scheme + "://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestWebServer::start(const std::string& program, const std::function<std::vector<std::string>(int)>& args)
{
    // Here port counts tries, not port numbers. With 200 polls 50 ms apart for each, a server that
    // runs but never accepts is given up after about 30 seconds.
    for (int port = 0; port < 3 && !m_running; ++port) {
        m_port = freeLoopbackPort();
        // Lets go of the earlier program before args() runs, which for nginx overwrites the
        // configuration file.
        m_program.reset();
        m_program.emplace(program, args(m_port));
        // A server starts in well under a second here; ten seconds is the bound, not the expectation.
        for (int attempt = 0; attempt < 200 && !m_running && !m_program->hasEnded(); ++attempt) {
            // The second hasEnded() matters when another program holds the port: the connection
            // then succeeds although this server has quit.
            m_running = accepts(m_port) && !m_program->hasEnded();
            if (!m_running)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
}

std::optional<std::string> NginxTestSite::binary() { return firstExisting({"/usr/sbin/nginx", "/usr/bin/nginx"}); }

NginxTestSite::NginxTestSite(const TempFolder& work, bool tls)
{
    const std::optional<std::string> nginx = binary();
    if (!nginx)
        return;
    if (tls) {
        m_scheme = "https";
        // The certificate must exist before nginx starts, as it loads it with the configuration.
        // With -nodes the key has no passphrase to ask for.
        const ProgramRun made =
            runProgram("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-subj", "/CN=127.0.0.1", "-days",
                                   "2", "-keyout", work.file("key.pem"), "-out", work.file("cert.pem")});
        if (made.code != 0)
            return;
    }
    // Set before start(), whose callback reads it to decide on the slow location.
    m_slow = std::filesystem::exists("/usr/lib/nginx/modules/ngx_http_echo_module.so");
    start(*nginx, [&](int port) {
        const std::string conf = work.write("nginx.conf", nginxConfiguration(work, port, m_slow, tls));
        return std::vector<std::string>{"-p", work.path().string(), "-c", conf, "-e", work.file("nginx-error.log")};
    });
}

void startNginxTestSite(const TempFolder& work, std::optional<NginxTestSite>& site, bool tls)
{
    ::setenv("no_proxy", "127.0.0.1", 1); // a proxy from the environment must not see the test's requests
    // The skip leaves only this function, but when it happens during SetUp gtest does not run the
    // test body either.
    if (!NginxTestSite::binary())
        GTEST_SKIP() << "nginx is not installed";
    site.emplace(work, tls);
    ASSERT_TRUE(site->running()) << readFile(work.file("nginx-error.log"));
}

std::optional<std::string> HostileTestServer::python() { return firstExisting({"/usr/bin/python3"}); }

HostileTestServer::HostileTestServer(const TempFolder& work) : m_hits(work.file("hits"))
{
    const std::optional<std::string> python3 = python();
    if (!python3)
        return;
    // The folder is there before the server gets its path as the last argument.
    std::filesystem::create_directories(m_hits);
    start(*python3, [&](int port) {
        return std::vector<std::string>{std::string(KEYLOOM_SOURCE_DIR) + "/tests/cli/hostile_server.py",
                                        std::to_string(port), m_hits};
    });
}

bool HostileTestServer::wasAsked(const std::string& path) const
{
    // Slashes become underscores to make one file name: "/a/b" is looked up as "_a_b", the same
    // name "/a_b" gives.
    std::string name = path;
    for (char& c : name)
        if (c == '/')
            c = '_';
    return std::filesystem::exists(m_hits + "/" + name);
}

} // namespace keyloom::testing
