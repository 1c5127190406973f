#!/usr/bin/env python3
"""Serves tests/data/crawl/site on 127.0.0.1 with the redirects and the server
error its pages link to, for the README's picture of a crawl.
Usage: crawl_demo_server.py PORT"""
import functools
import http.server
import os
import sys

REDIRECTS = {
    "/moved-301.html": (301, "/target.html"),
    "/moved-302.html": (302, "/target.html"),
    "/moved-307.html": (307, "/target.html"),
    "/moved-308.html": (308, "/target.html"),
    "/chain-start.html": (301, "/chain-middle.html"),
    "/chain-middle.html": (302, "/target.html"),
    "/loop-a.html": (302, "/loop-b.html"),
    "/loop-b.html": (302, "/loop-a.html"),
}


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if self.path in REDIRECTS:
            status, target = REDIRECTS[self.path]
            self.send_response(status)
            self.send_header("Location", target)
            self.send_header("Content-Length", "0")
            self.end_headers()
        elif self.path == "/server-error.html":
            self.send_error(500)
        else:
            super().do_GET()

    def log_message(self, *args):
        pass


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "crawl", "site")
    handler = functools.partial(Handler, directory=root)
    with http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), handler) as server:
        server.serve_forever()


if __name__ == "__main__":
    main()
