#!/usr/bin/env python3
"""A small content server for the content-client tests, on the standard library only.

Usage: content_server.py FOLDER [CERT KEY]

Serves FOLDER on 127.0.0.1 at a free port (https when a certificate and key are given) and prints
that port as its first line. The script path answers scrambled commands:
  ping                 lines Cmd=ping and a few sample values
  echo                 Cmd=echo, every received key with its value, and Raw= the percent-decoded
                       query bytes in hexadecimal
  textfiles  dir=X     list answer of the file names in folder X
  dirlist    dir=X     the folders of vorlagen/X, each with its file names (stored with umlauts
                       coded as "A:" ...)
Other paths serve files. A gallery picture NAME.xrb that is not stored is made from NAME.src with
the settings of galerie.cfg (lines pass=, tag=, version=): filer values, zlib, then RC4 with the
MD5-derived 40-bit key. The file "fault.txt" in FOLDER, when present, names a fault that every
request then meets; a second word limits it to the script's command of that name or to the
files whose path ends in it (as "garbage dirlist": the connection check still passes, the folder
list meets the fault):
  truncated   announces more bytes than it sends, then closes
  huge        announces 2^40 bytes
  bomb        a small zlib stream of 80 MiB of zeros
  stall       sends part of the body, then nothing
  trickle     sends the body one byte every 50 ms
  loop        redirects to itself for ever
  tohttp      redirects to a plain http address elsewhere
  error       status 500
  garbage     status 200 with bytes that mean nothing
  html        status 200 with a web page (text/html) instead of the data
  close       reads the request and closes the connection without an answer
Runs until it is ended.
"""

import hashlib
import http.server
import os
import socketserver
import ssl
import struct
import sys
import time
import urllib.parse
import zlib

TABLE = [
    17, 149, 207, 231, 220, 58, 28, 202, 153, 82, 253, 122, 99, 71, 99, 47,
    136, 209, 252, 42, 194, 176, 136, 26, 46, 103, 122, 212, 91, 123, 219, 225,
    7, 32, 51, 30, 69, 144, 156, 81, 68, 17, 203, 26, 66, 210, 87, 61,
    61, 194, 163, 43, 136, 89, 154, 111, 251, 46, 145, 88, 114, 26, 248, 36,
    30, 203, 116, 199, 251, 103, 66, 29, 58, 118, 55, 178, 188, 36, 219, 178,
    232, 76, 208, 122, 150, 147, 82, 243, 175, 100, 187, 172, 216, 58, 51, 92,
    175, 122, 202, 240, 181, 246, 32, 248, 227, 82, 13, 113, 35, 140, 4, 88,
    148, 155, 240, 20, 236, 26, 230, 7, 119, 174, 140, 70, 44, 73, 116, 201,
    36, 143, 157, 24, 170, 226, 120, 192, 198, 19, 91, 30, 93, 100, 4, 227,
    81, 142, 42, 206, 126, 145, 71, 95, 165, 146, 55, 232, 154, 249, 241, 129,
    42, 44, 183, 89, 91, 114, 247, 71, 73, 79, 157, 144, 3, 29, 130, 249,
    117, 221, 97, 105, 171, 49, 43, 236, 49, 39, 16, 40, 110, 240, 56, 77,
    170, 196, 174, 106, 8, 80, 44, 121, 41, 81, 154, 95, 237, 197, 192, 121,
    184, 57, 179, 12, 190, 181, 140, 80, 164, 80, 161, 113, 141, 36, 113, 125,
    36, 196, 38, 185, 3, 177, 233, 79, 174, 93, 36, 61, 24, 151, 153, 6,
    104, 252, 54, 251, 138, 211, 239, 106, 114, 119, 106, 108, 107, 3, 12, 167,
    67, 175, 173, 183, 236, 246, 156, 44, 35, 64, 31, 163, 154, 78, 130, 227,
    100, 69, 78, 54, 184, 93, 3, 173, 55, 96, 174, 73, 157, 110, 173, 103,
    87, 112, 121, 16, 228, 221, 111, 161, 157, 173, 104, 135, 253, 192, 149, 183,
    99, 40, 177, 109, 82, 149, 157, 108, 77, 182, 229, 217, 145, 187, 134, 70,
    60, 187, 169, 140, 102, 75, 193, 64, 4, 71, 52, 136, 113, 134, 235, 236,
    202, 154, 228, 138, 24, 219, 187, 65, 137, 33, 230, 147, 94, 229, 81, 151,
    65, 196, 240, 83, 80, 18, 166, 53, 119, 18, 230, 181, 95, 144, 245, 0,
    80, 110, 119, 236, 189, 193, 100, 130, 119, 4, 70, 110, 255, 121, 147, 84,
    207, 252, 243, 65, 232, 62, 44, 57, 99, 155, 232, 151, 202, 211, 254, 209,
    119, 216, 154, 124, 105, 88, 32, 19, 142, 153, 236, 17, 144, 14, 19, 239,
    188, 246, 233, 149, 88, 212, 190, 27, 144, 233, 21, 225, 111, 185, 118, 0,
    81, 221, 142, 137, 188, 242, 227, 103, 151, 63, 45, 51, 142, 255, 178, 203,
    92, 211, 117, 49, 100, 32, 12, 140, 176, 61, 51, 69, 48, 216, 196, 207,
    222, 149, 161, 170, 166, 51, 74, 69, 95, 187, 200, 162, 12, 217, 148, 54,
    251, 156, 90, 31, 246, 66, 148, 70, 94, 230, 70, 10, 77, 118, 91, 158,
    39, 82, 42, 121, 242, 238, 226, 222, 8, 165, 238, 254, 166, 105, 225, 115,
]

SCRIPT = "/cgi-bin/zvc.cgi"
ECHO_KEY = "Cmd"
DIRLIST_TAG = "VORLAGEN"


# Bytes that are no answer of any kind, the same in every run.
GARBAGE = bytes((i * 151 + 17) % 256 for i in range(700))
HTML_PAGE = b"<!DOCTYPE html><html><head><title>Wartung</title></head><body>Bitte sp\xc3\xa4ter</body></html>"


def rc4(key, data):
    s = list(range(256))
    j = 0
    for i in range(256):
        j = (j + s[i] + key[i % len(key)]) & 0xFF
        s[i], s[j] = s[j], s[i]
    out = bytearray(len(data))
    i = j = 0
    for n, b in enumerate(data):
        i = (i + 1) & 0xFF
        j = (j + s[i]) & 0xFF
        s[i], s[j] = s[j], s[i]
        out[n] = b ^ s[(s[i] + s[j]) & 0xFF]
    return bytes(out)


def gallery_key(phrase):
    # 40 bits of the MD5 digest, then 11 zero bytes of salt.
    return hashlib.md5(phrase.encode("cp1252")).digest()[:5] + bytes(11)


def w_string(text):
    raw = text.encode("cp1252")
    if len(raw) <= 255:
        return bytes([6, len(raw)]) + raw
    return bytes([12]) + struct.pack("<I", len(raw)) + raw


def w_integer(value):
    return bytes([4]) + struct.pack("<i", value)


def w_int64(value):
    return bytes([19]) + struct.pack("<q", value)


def scramble_text(text, start=7):
    out = "%%%02X" % start
    i = start
    for b in text.encode("cp1252"):
        out += "%%%02X" % (b ^ TABLE[i])
        i = 0 if i >= 511 else i + 1
    return out


def scramble_stream(data, start=200):
    out = bytearray([start])
    i = start
    for b in data:
        out.append(b ^ (TABLE[i] & 0xFF))
        i = 0 if i >= 511 else i + 1
    return bytes(out)


def unscramble_query(raw):
    data = urllib.parse.unquote_to_bytes(raw)
    if not data:
        return data, b""
    i = data[0]
    out = bytearray()
    for b in data[1:]:
        out.append(b ^ TABLE[i])
        i = 0 if i >= 511 else i + 1
    return data, bytes(out)


def command_params(raw):
    data, query = unscramble_query(raw)
    params = {}
    for part in query.split(b"&"):
        key, _, value = part.partition(b"=")
        params[urllib.parse.unquote_to_bytes(key).decode("cp1252")] = \
            urllib.parse.unquote_to_bytes(value).decode("cp1252")
    return data, params


def command_of(raw):
    return command_params(raw)[1].get("CMD", "")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    folder = "."

    def log_message(self, *args):
        pass

    def fault(self):
        try:
            with open(os.path.join(self.folder, "fault.txt"), encoding="ascii") as f:
                return f.read().strip()
        except OSError:
            return ""

    def send_body(self, code, body, headers=None, length=None, content_type="application/octet-stream"):
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body) if length is None else length))
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        path, _, query = self.path.partition("?")
        fault, _, scope = self.fault().partition(" ")
        if fault and self.in_scope(scope, path, query) and self.serve_fault(fault):
            return
        if path == SCRIPT:
            self.run_command(query)
            return
        self.serve_file(urllib.parse.unquote(path))

    @staticmethod
    def in_scope(scope, path, query):
        if not scope:
            return True
        if path == SCRIPT:
            return command_of(query) == scope
        return urllib.parse.unquote(path).endswith(scope)

    def serve_fault(self, fault):
        body = b"0123456789abcdefghijklmnopqrstuvwxyz" * 4
        if fault == "truncated":
            self.send_body(200, body[:40], length=len(body))
            self.close_connection = True
        elif fault == "huge":
            self.send_body(200, body, length=1 << 40)
            self.close_connection = True
        elif fault == "bomb":
            self.send_body(200, bomb())
        elif fault == "stall":
            self.send_body(200, body[:20], length=len(body))
            time.sleep(30)
            self.close_connection = True
        elif fault == "trickle":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            for b in body:
                self.wfile.write(bytes([b]))
                self.wfile.flush()
                time.sleep(0.05)
        elif fault == "loop":
            self.send_body(302, b"moved", headers={"Location": self.path})
        elif fault == "tohttp":
            self.send_body(302, b"moved", headers={"Location": "http://example.com/x"})
        elif fault == "error":
            self.send_body(500, b"server error page")
        elif fault == "garbage":
            self.send_body(200, GARBAGE)
        elif fault == "html":
            self.send_body(200, HTML_PAGE, content_type="text/html; charset=utf-8")
        elif fault == "close":
            self.close_connection = True
        else:
            return False
        return True

    def run_command(self, raw):
        data, params = command_params(raw)
        cmd = params.get("CMD", "")
        if cmd == "ping":
            lines = ["Cmd=ping", "Datum=2016-02-03 10:00:00", "Falsch=2016-02-30 10:00:00",
                     "Ja=T", "Klein=t", "Wort=True", "Zahl=42", "Text=Grüße"]
            self.send_body(200, scramble_text("\r\n".join(lines) + "\r\n").encode("ascii"))
        elif cmd == "echo":
            lines = ["%s=%s" % (ECHO_KEY, cmd)]
            lines += ["%s=%s" % (k, v) for k, v in params.items() if k != "CMD"]
            lines.append("Raw=" + data.hex().upper())
            self.send_body(200, scramble_text("\r\n".join(lines)).encode("ascii"))
        elif cmd == "textfiles":
            names = self.names(params.get("dir", ""), files=True)
            body = w_string("textfiles")
            for n in names:
                body += w_string("T") + w_string(n)
            body += w_string("F")
            self.send_body(200, scramble_stream(body))
        elif cmd == "dirlist":
            # Template folders lie below "vorlagen/", their names stored umlaut-coded.
            folder = os.path.join("vorlagen", params.get("dir", ""))
            base = os.path.join(self.folder, folder)
            body = w_string(DIRLIST_TAG)
            for d in self.names(folder, files=False):
                body += w_string("T") + w_string(d)
                for n in sorted(os.listdir(os.path.join(base, d))):
                    body += w_string("T") + w_string(n)
                body += w_string("F")
            body += w_string("F")
            self.send_body(200, scramble_stream(body))
        else:
            self.send_body(200, scramble_text("Cmd=unknown").encode("ascii"))

    def names(self, folder, files):
        base = os.path.join(self.folder, folder)
        try:
            entries = sorted(os.listdir(base))
        except OSError:
            return []
        return [e for e in entries if os.path.isfile(os.path.join(base, e)) == files]

    def serve_file(self, path):
        name = os.path.normpath(os.path.join(self.folder, path.lstrip("/")))
        if not name.startswith(os.path.normpath(self.folder)):
            self.send_body(404, b"not found")
            return
        if not os.path.isfile(name) and name.endswith(".xrb") and os.path.isfile(name[:-4] + ".src"):
            self.send_body(200, self.make_picture(name[:-4] + ".src"))
            return
        try:
            with open(name, "rb") as f:
                body = f.read()
        except OSError:
            self.send_body(404, b"not found")
            return
        self.send_body(200, body)

    def make_picture(self, source):
        cfg = {"pass": "", "tag": "XRMBILD", "version": "1"}
        try:
            with open(os.path.join(os.path.dirname(source), "galerie.cfg"), encoding="utf-8") as f:
                for line in f:
                    key, _, value = line.strip().partition("=")
                    cfg[key] = value
        except OSError:
            pass
        with open(source, "rb") as f:
            raw = f.read()
        inner = w_string(cfg["tag"]) + w_integer(int(cfg["version"])) + w_int64(len(raw)) + raw
        return rc4(gallery_key(cfg["pass"]), zlib.compress(inner))


_bomb = None


def bomb():
    global _bomb
    if _bomb is None:
        z = zlib.compressobj(9)
        chunk = bytes(1 << 20)
        _bomb = b"".join(z.compress(chunk) for _ in range(80)) + z.flush()
    return _bomb


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    Handler.folder = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")
    server = Server(("127.0.0.1", 0), Handler)
    if len(sys.argv) > 3:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(sys.argv[2], sys.argv[3])
        server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
