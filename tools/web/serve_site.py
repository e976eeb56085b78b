"""Serves a folder on 127.0.0.1 and prints its address once it listens.

The .wasm files go out as application/wasm, which the browser's streaming
compilation wants; nothing is cached, so a rebuilt page is always the one seen.
A file with a gzip copy beside it (NAME.gz, made by build-site.sh) goes out as
that copy with Content-Encoding: gzip to a browser that takes gzip, as a web
server configured for precompressed files sends it.
"""
import functools
import http.server
import os
import sys


def takes_gzip(accept_encoding):
    """Whether an Accept-Encoding header allows gzip (a q of 0 refuses it)."""
    for item in accept_encoding.split(","):
        name, _, parameters = item.strip().partition(";")
        if name.strip().lower() not in ("gzip", "*"):
            continue
        quality = parameters.strip()
        if quality.startswith("q="):
            try:
                return float(quality[2:]) > 0
            except ValueError:
                return False
        return True
    return False


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?", 1)[0].endswith("/"):
            path = os.path.join(path, "index.html")
        compressed = path + ".gz"
        if not (os.path.isfile(path) and os.path.isfile(compressed)):
            return super().send_head()
        if not takes_gzip(self.headers.get("Accept-Encoding", "")):
            self.vary = True
            return super().send_head()
        try:
            body = open(compressed, "rb")
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(os.fstat(body.fileno()).st_size))
        self.vary = True
        self.end_headers()
        return body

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
