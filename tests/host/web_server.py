#!/usr/bin/env python3
"""A web server for the tests: serves a folder on 127.0.0.1 at a free port
and writes that port to a file. Usage: web_server.py FOLDER PORTFILE"""
import functools
import http.server
import sys

folder, port_file = sys.argv[1], sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=folder)
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
with open(port_file + ".tmp", "w") as f:
    f.write(f"{server.server_address[1]}\n")
import os
os.replace(port_file + ".tmp", port_file)
server.serve_forever()
