#!/usr/bin/env python3
"""A small analytics collector for the tests: takes JSON-array posts on 127.0.0.1 and appends
each batch it takes, as one line, to a file.
Usage: collector.py PORT BATCHFILE [--refuse-name TEXT] [--max-events N] [--fail-first K]
  --refuse-name TEXT  answers 400 to a batch holding an event whose name holds TEXT, or an
                      event without an id
  --max-events N      answers 413 to a batch of more than N events
  --fail-first K      answers 500 to the first K posts"""
import argparse
import json
from http.server import BaseHTTPRequestHandler, HTTPServer

ap = argparse.ArgumentParser()
ap.add_argument("port", type=int)
ap.add_argument("out")
ap.add_argument("--refuse-name")
ap.add_argument("--max-events", type=int)
ap.add_argument("--fail-first", type=int, default=0)
args = ap.parse_args()
posts = 0


class Handler(BaseHTTPRequestHandler):
    def answer(self, status):
        self.send_response(status)
        self.end_headers()

    def do_POST(self):
        global posts
        posts += 1
        body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        try:
            batch = json.loads(body)
            assert isinstance(batch, list)
        except Exception:
            return self.answer(400)
        if posts <= args.fail_first:
            return self.answer(500)
        if args.max_events is not None and len(batch) > args.max_events:
            return self.answer(413)
        if args.refuse_name is not None and any(
                not isinstance(e, dict) or "id" not in e or args.refuse_name in str(e.get("name", "")) for e in batch):
            return self.answer(400)
        with open(args.out, "a") as f:
            f.write(json.dumps({"bytes": len(body), "events": batch}) + "\n")
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.end_headers()
        self.wfile.write(b'{"ok":true}')

    def log_message(self, *args):
        pass


HTTPServer(("127.0.0.1", args.port), Handler).serve_forever()
