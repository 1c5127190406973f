#!/usr/bin/env python3
"""A web server on 127.0.0.1 that misbehaves on purpose, for the crawl tests.

Usage: hostile_server.py PORT HITS_FOLDER. Each request leaves an empty file
named after its path (with "/" as "_") in HITS_FOLDER.
"""
import gzip
import http.server
import os
import socketserver
import sys
import time

PORT = int(sys.argv[1])
HITS = sys.argv[2]

INDEX = b"""<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>The hostile server's start page for the tests</title></head>
<body><h1>Hostile</h1>
<a href="/endless">a response that never ends</a>
<a href="/bomb">a gzip bomb</a>
<a href="/huge">two gigabytes announced</a>
<a href="/bad-charset">an unknown charset</a>
<a href="/cut">closed in mid-body</a>
<a href="/loop-a">a redirect loop</a>
</body></html>
"""

BOMB = gzip.compress(b"\0" * (64 * 1024 * 1024), compresslevel=9)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, format, *args):
        pass

    def note(self):
        open(os.path.join(HITS, self.path.replace("/", "_")), "w").close()

    def head(self, status, headers):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()

    def do_HEAD(self):
        self.note()
        self.head(404, [("Content-Length", "0")])

    def do_GET(self):
        self.note()
        try:
            self.answer()
        except (BrokenPipeError, ConnectionResetError):
            pass

    def answer(self):
        path = self.path
        if path == "/":
            self.head(200, [("Content-Type", "text/html; charset=utf-8"), ("Content-Length", str(len(INDEX)))])
            self.wfile.write(INDEX)
        elif path == "/endless":
            self.head(200, [("Content-Type", "text/html")])
            self.wfile.write(b"<!DOCTYPE html><html><head><title>endless</title></head><body>")
            while True:  # a few bytes now and then, for ever: only the client's time limit ends it
                self.wfile.write(b"<p>more</p>\n")
                self.wfile.flush()
                time.sleep(0.2)
        elif path == "/bomb":
            self.head(200, [("Content-Type", "text/html"), ("Content-Encoding", "gzip"),
                            ("Content-Length", str(len(BOMB)))])
            self.wfile.write(BOMB)
        elif path == "/huge":
            self.head(200, [("Content-Type", "text/html"), ("Content-Length", str(2 * 1024 ** 3))])
            self.wfile.write(b"<!DOCTYPE html><html><head><title>huge</title></head><body>" + b"x" * 4096)
            self.close_connection = True
        elif path == "/bad-charset":
            body = b'<!DOCTYPE html><html lang="en"><head><title>A page in a charset nobody knows</title></head>' \
                   b"<body><h1>Charset</h1></body></html>"
            self.head(200, [("Content-Type", "text/html; charset=x-no-such-charset"),
                            ("Content-Length", str(len(body)))])
            self.wfile.write(body)
        elif path == "/cut":
            self.head(200, [("Content-Type", "text/html"), ("Content-Length", "100000")])
            self.wfile.write(b"<!DOCTYPE html><html><head><title>cut</title></head><body>" + b"y" * 1000)
            self.wfile.flush()
            self.close_connection = True
        elif path in ("/loop-a", "/loop-b"):
            target = "/loop-b" if path == "/loop-a" else "/loop-a"
            self.head(302, [("Location", target), ("Content-Length", "0")])
        else:
            self.head(404, [("Content-Type", "text/plain"), ("Content-Length", "0")])


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


Server(("127.0.0.1", PORT), Handler).serve_forever()
