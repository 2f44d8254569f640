"""A page's folder served on 127.0.0.1, on a port the system picks: the .wasm as
application/wasm, as a browser compiles it only so, and the manifest as a web app's. As a
command it prints the port first and serves until it is stopped; each request goes to the
standard error:
    serve_page.py FOLDER
A check in Python serves in its own process, and can stop and start again on the same port:
    server = Server(folder)   # serving; server.url("index.html"), server.port
    server.stop(); server.start()
"""
import functools
import http.server
import sys
import threading


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".svg": "image/svg+xml", ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), args[0] % args[1:]))


class QuietHandler(Handler):
    def log_message(self, *args):
        pass


class Server:
    """The folder served in a thread of the caller's process."""

    def __init__(self, folder, handler=QuietHandler):
        self.folder = folder
        self.handler = handler
        self.port = 0
        self.server = None
        self.start()

    def start(self):
        self.server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", self.port), functools.partial(self.handler, directory=self.folder))
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def url(self, path="index.html"):
        return "http://127.0.0.1:%d/%s" % (self.port, path)


if __name__ == "__main__":
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(Handler, directory=sys.argv[1]))
    print(server.server_address[1], flush=True)
    server.serve_forever()
