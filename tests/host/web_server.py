#!/usr/bin/env python3
"""A web server for the tests: serves a folder on 127.0.0.1 at a free port
and writes that port to a file. Usage: web_server.py FOLDER PORTFILE
An address under /trickle/ answers with a document of 1000 bytes sent at 2
bytes a second, as a stalled server would."""
import functools
import http.server
import os
import sys
import time

folder, port_file = sys.argv[1], sys.argv[2]


class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if not self.path.startswith("/trickle/"):
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Length", "1000")
        self.end_headers()
        try:
            for _ in range(500):
                self.wfile.write(b"WP")
                self.wfile.flush()
                time.sleep(1)
        except OSError:
            pass  # the client gave up


handler = functools.partial(Handler, directory=folder)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
server.daemon_threads = True
with open(port_file + ".tmp", "w") as f:
    f.write(f"{server.server_address[1]}\n")
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
