#!/usr/bin/env python3
"""Serves the browser build: web-serve.py DIR [--port N] [--bind ADDRESS] [--port-file FILE]
[--check-port N].

A file with a precompressed copy beside it (FILE.br, FILE.gz, as the build makes them) goes out as
that copy to a browser that accepts its encoding, with Content-Encoding and Vary set and the
file's own type. Port 0 picks a free port; --port-file writes the one taken, for a test to read.
--check-port also serves a page for the game's connection check on another port, so of another
origin as the maker's page is, and prints the page address that passes it to the game."""
import argparse
import functools
import http.server
import os
import sys
import threading
import urllib.parse

# Best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        if name and q > 0:
            out.add(name.lower())
    return out


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def send_head(self):
        self.varies = False
        path = self.translate_path(self.path)
        if os.path.isdir(path) or not os.path.isfile(path):
            return super().send_head()
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            packed = path + suffix
            # A copy older than its file is stale (a rebuild without the compression step).
            if coding in allowed and os.path.isfile(packed) and os.path.getmtime(packed) >= os.path.getmtime(path):
                return self.send_packed(path, packed, coding)
        self.varies = any(os.path.isfile(path + suffix) for _, suffix in ENCODINGS)
        return super().send_head()


    def send_packed(self, path, packed, coding):
        f = open(packed, "rb")
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(size))
            self.varies = True
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def end_headers(self):
        # Always asked again: the worker, not the browser's own cache, keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        # A cache between must not hand a compressed copy to a browser that did not ask for it.
        if getattr(self, "varies", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("web-serve: " + (fmt % args) + "\n")


class CheckHandler(http.server.BaseHTTPRequestHandler):
    """Answers every GET, as any page that shows the network is there."""

    def do_GET(self):
        body = b"ok\n"
        self.send_response(200)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Cache-Control", "no-store")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, fmt, *args):
        sys.stderr.write("web-serve check: " + (fmt % args) + "\n")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dir")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--port-file")
    p.add_argument("--check-port", type=int)
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer((a.bind, a.port), functools.partial(Handler, directory=a.dir))
    if a.port_file:
        with open(a.port_file, "w") as f:
            f.write(str(server.server_address[1]))
    page = f"http://{a.bind}:{server.server_address[1]}/bombo.html"
    if a.check_port is not None:
        check = http.server.ThreadingHTTPServer((a.bind, a.check_port), CheckHandler)
        threading.Thread(target=check.serve_forever, daemon=True).start()
        url = f"http://{a.bind}:{check.server_address[1]}/probe.txt"
        page += "?check=" + urllib.parse.quote(url, safe="")
    print(f"web-serve: {page}", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
