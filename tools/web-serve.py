#!/usr/bin/env python3
"""Serves the browser build: web-serve.py DIR [--port N] [--bind ADDRESS] [--port-file FILE].

Port 0 picks a free port; --port-file writes the one taken, for a test to read."""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".js": "text/javascript",
    }

    def end_headers(self):
        # Always asked again: the worker, not the browser's own cache, keeps the offline copy.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        sys.stderr.write("web-serve: " + (fmt % args) + "\n")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("dir")
    p.add_argument("--port", type=int, default=8080)
    p.add_argument("--bind", default="127.0.0.1")
    p.add_argument("--port-file")
    a = p.parse_args()
    server = http.server.ThreadingHTTPServer((a.bind, a.port), functools.partial(Handler, directory=a.dir))
    if a.port_file:
        with open(a.port_file, "w") as f:
            f.write(str(server.server_address[1]))
    print(f"web-serve: http://{a.bind}:{server.server_address[1]}/bombo.html", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
