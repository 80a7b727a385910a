#!/usr/bin/env python3
"""A small analytics collector for the tests: takes JSON-array posts on 127.0.0.1 and appends
each batch, as one line, to a file. Usage: collector.py PORT BATCHFILE"""
import json
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer

port, out = int(sys.argv[1]), sys.argv[2]


class Handler(BaseHTTPRequestHandler):
    def do_POST(self):
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        try:
            batch = json.loads(body)
            assert isinstance(batch, list)
        except Exception:
            self.send_response(400)
            self.end_headers()
            return
        with open(out, "a") as f:
            f.write(json.dumps({"bytes": len(body), "events": batch}) + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        self.wfile.write(b'{"ok":true}')

    def log_message(self, *args):
        pass


HTTPServer(("127.0.0.1", port), Handler).serve_forever()
