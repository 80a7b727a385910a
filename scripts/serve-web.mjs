// Serves the browser build's page folder on the loopback address, sending the build's brotli or
// gzip copy of a file when the browser accepts it.
//   node scripts/serve-web.mjs [--port N] [--root DIR]
// Prints "serving http://127.0.0.1:PORT/" once listening (port 0 picks a free one).
import { createServer } from "node:http";
import { createReadStream, promises as fs } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const option = (name, def) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : def;
};
const root = path.resolve(option("--root", path.join(here, "..", "build", "web", "page")));
const port = Number(option("--port", "8080"));

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
};

// Accept-Encoding as a test of one coding: listed with q > 0, or covered by "*" with q > 0;
// identity is acceptable unless it (or "*") is refused with q=0.
function acceptedEncodings(header) {
  const q = new Map();
  for (const part of String(header || "").split(",")) {
    const [name, ...params] = part.trim().toLowerCase().split(";");
    if (!name) continue;
    let value = 1;
    for (const p of params) {
      const m = p.trim().match(/^q=([0-9.]+)$/);
      if (m) value = Number(m[1]);
    }
    q.set(name, value);
  }
  return (coding) => {
    if (q.has(coding)) return q.get(coding) > 0;
    if (q.has("*")) return q.get("*") > 0;
    return coding === "identity";
  };
}

async function stat(file) {
  try {
    const s = await fs.stat(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

const server = createServer(async (req, res) => {
  if (req.method !== "GET" && req.method !== "HEAD") {
    res.writeHead(405, { Allow: "GET, HEAD" }).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, "http://x").pathname);
  } catch {
    res.writeHead(400).end();
    return;
  }
  if (name.endsWith("/")) name += "index.html";
  // Only files inside the page folder, never the compressed copies by their own names.
  const file = path.join(root, path.normalize(name));
  if (!file.startsWith(root + path.sep) || /\.(br|gz)$/.test(file)) {
    res.writeHead(404).end();
    return;
  }
  const info = await stat(file);
  if (!info) {
    res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
    return;
  }
  const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}"`;
  const headers = {
    "Content-Type": types[path.extname(file)] || "application/octet-stream",
    // Always ask again (cheap: an ETag answer); the service worker keeps the offline copy.
    "Cache-Control": "no-cache",
    ETag: etag,
    Vary: "Accept-Encoding",
    "X-Content-Type-Options": "nosniff",
  };
  // The build writes a brotli and a gzip copy beside each compressible file; which one goes out
  // depends only on what the client accepts (never on time stamps: brotli writes whole seconds).
  const accepted = acceptedEncodings(req.headers["accept-encoding"]);
  let body = file;
  let size = info.size;
  let tag = etag;
  for (const [enc, ext] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (!accepted(enc)) continue;
    const c = await stat(file + ext);
    if (c) {
      body = file + ext;
      size = c.size;
      tag = etag.slice(0, -1) + "-" + enc + '"';
      headers["Content-Encoding"] = enc;
      break;
    }
  }
  if (body === file && !accepted("identity")) {
    res.writeHead(406, { "Content-Type": "text/plain", Vary: "Accept-Encoding" }).end("no acceptable encoding\n");
    return;
  }
  headers.ETag = tag;
  if (req.headers["if-none-match"] === tag) {
    res.writeHead(304, headers).end();
    return;
  }
  headers["Content-Length"] = size;
  res.writeHead(200, headers);
  if (req.method === "HEAD") {
    res.end();
    return;
  }
  createReadStream(body).pipe(res);
});

server.listen(port, "127.0.0.1", () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/`);
});
