#!/usr/bin/env python3
"""A small web server for the update tests, on the standard library only.

Usage: update_server.py FOLDER

Serves the files of FOLDER on 127.0.0.1 at a free port and prints that port as its first line.
Besides plain files it knows these paths (REST is the rest of the path):
  /redirect/N/REST   N > 1: 302 to /redirect/N-1/REST; N = 1: 302 to /REST
  /relative/REST     302 with a relative Location that leads to /REST
  /status/CODE/REST  always answers CODE with a small body
  /plainhttp/REST    302 to http://example.com/REST (plain http, not on this computer)
  /silent/REST       reads the request and never answers
The file "fault.txt" in FOLDER, when present, names a fault that every request then meets:
  error       status 500
  garbage     status 200 with bytes that mean nothing
  html        status 200 with a web page (text/html) instead of the file
  truncated   announces more bytes than it sends, then closes
  close       reads the request and closes the connection without an answer
  stall       sends part of the body, then nothing
Runs until it is ended.
"""

import http.server
import os
import socketserver
import sys
import threading
import time


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def send_body(self, code, body, content_type="text/plain", headers=None):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def redirect(self, location):
        self.send_body(302, b"moved", headers={"Location": location})

    def fault(self):
        try:
            with open(os.path.join(self.server.folder, "fault.txt"), encoding="ascii") as f:
                return f.read().strip()
        except OSError:
            return ""

    def serve_fault(self, fault):
        body = b"0123456789abcdefghijklmnopqrstuvwxyz" * 4
        if fault == "error":
            self.send_body(500, b"server error page")
        elif fault == "garbage":
            self.send_body(200, bytes((i * 151 + 17) % 256 for i in range(700)),
                           content_type="application/octet-stream")
        elif fault == "html":
            self.send_body(200, b"<!DOCTYPE html><html><body>Wartung</body></html>",
                           content_type="text/html; charset=utf-8")
        elif fault in ("truncated", "stall"):
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body[:40])
            self.wfile.flush()
            if fault == "stall":
                time.sleep(30)
            self.close_connection = True
        elif fault == "close":
            self.close_connection = True
        else:
            return False
        return True

    def do_GET(self):
        fault = self.fault()
        if fault and self.serve_fault(fault):
            return
        path = self.path.split("?", 1)[0]
        parts = path.lstrip("/").split("/")
        head = parts[0] if parts else ""
        if head == "redirect" and len(parts) >= 3 and parts[1].isdigit():
            n = int(parts[1])
            rest = "/".join(parts[2:])
            self.redirect("/redirect/%d/%s" % (n - 1, rest) if n > 1 else "/" + rest)
            return
        if head == "relative" and len(parts) >= 2:
            rest = "/".join(parts[1:])
            # From /relative/a/b/c the folder is /relative/a/b/: one step up per folder level.
            self.redirect("../" * (len(parts) - 1) + rest)
            return
        if head == "status" and len(parts) >= 3 and parts[1].isdigit():
            self.send_body(int(parts[1]), b"status page")
            return
        if head == "plainhttp":
            self.redirect("http://example.com/" + "/".join(parts[1:]))
            return
        if head == "silent":
            time.sleep(3600)
            return
        root = os.path.realpath(self.server.folder)
        file_name = os.path.realpath(os.path.join(root, *[p for p in parts if p not in ("", ".", "..")]))
        if not file_name.startswith(root + os.sep) or not os.path.isfile(file_name):
            self.send_body(404, b"not found")
            return
        with open(file_name, "rb") as f:
            self.send_body(200, f.read(), content_type="application/octet-stream")


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) != 2:
        print("usage: update_server.py FOLDER", file=sys.stderr)
        return 2
    server = Server(("127.0.0.1", 0), Handler)
    server.folder = sys.argv[1]
    print(server.server_address[1], flush=True)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        while thread.is_alive():
            time.sleep(1)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
