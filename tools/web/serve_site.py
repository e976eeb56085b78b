"""Serves a folder on 127.0.0.1 and prints its address once it listens.

The .wasm files go out as application/wasm, which the browser's streaming
compilation wants; nothing is cached, so a rebuilt page is always the one seen.
A file with a brotli or gzip copy beside it (NAME.br, NAME.gz, made by
build-site.sh) goes out as that copy, with its Content-Encoding, to a browser
that takes it (brotli first), as a web server configured for precompressed
files sends it.
"""
import functools
import http.server
import os
import sys


# The encodings of the copies beside a file, the better first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def takes(accept_encoding, encoding):
    """Whether an Accept-Encoding header allows this encoding: named with a q
    above 0, or not named and allowed by *."""
    qualities = {}
    for item in accept_encoding.split(","):
        name, _, parameters = item.strip().partition(";")
        quality = parameters.strip()
        try:
            qualities[name.strip().lower()] = float(quality[2:]) if quality.startswith("q=") else 1.0
        except ValueError:
            qualities[name.strip().lower()] = 0.0
    return qualities.get(encoding, qualities.get("*", 0.0)) > 0


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        copies = [(name, path + suffix) for name, suffix in ENCODINGS if os.path.isfile(path + suffix)]
        if not (os.path.isfile(path) and copies):
            return super().send_head()
        self.vary = True
        accept_encoding = self.headers.get("Accept-Encoding", "")
        for name, copy in copies:
            if not takes(accept_encoding, name):
                continue
            try:
                body = open(copy, "rb")
            except OSError:
                continue
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", name)
            self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
            self.end_headers()
            return body
        return super().send_head()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        if getattr(self, "vary", False):
            self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def log_message(self, format, *args):
        pass


def main():
    folder, port = sys.argv[1], int(sys.argv[2])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"ruk is at http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
