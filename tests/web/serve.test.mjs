// The page server: the compressed copy a request gets depends only on its Accept-Encoding (never
// on the copies' time stamps), nothing goes out in an encoding the client did not accept, and
// the build's copies hold exactly their file.
import assert from "node:assert/strict";
import { existsSync, readdirSync, readFileSync, utimesSync, writeFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import zlib from "node:zlib";
import { haveBuild, pageDir, startServer, tempDir } from "./lib.mjs";

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

const decode = (r) =>
  r.headers["content-encoding"] === "br" ? zlib.brotliDecompressSync(r.body)
  : r.headers["content-encoding"] === "gzip" ? zlib.gunzipSync(r.body)
  : r.body;

describe("page server", () => {
  const root = tempDir("vp-serve-");
  const original = Buffer.from("VoxPaint ".repeat(2000));
  let server;
  before(async () => {
    const f = path.join(root.dir, "voxpaint.js");
    writeFileSync(f + ".br", zlib.brotliCompressSync(original));
    writeFileSync(f + ".gz", zlib.gzipSync(original));
    writeFileSync(f, original);
    writeFileSync(path.join(root.dir, "logo.png"), Buffer.from([0x89, 0x50, 0x4e, 0x47]));
    // The file newer than its copies, as when brotli's whole seconds round the copy's time down.
    const later = new Date(Date.now() + 5000);
    utimesSync(f, later, later);
    server = await startServer(root.dir);
  });
  after(() => {
    server?.stop();
    root.remove();
  });

  test("the encoding follows Accept-Encoding alone", async () => {
    const cases = [
      ["gzip, deflate, br, zstd", "br"],  // what chromium sends
      ["br", "br"],
      ["gzip", "gzip"],
      ["br;q=0, gzip", "gzip"],
      ["gzip;q=0.5, br;q=0", "gzip"],
      ["*", "br"],
      ["*;q=0, identity", undefined],
      ["deflate", undefined],
      [undefined, undefined],
      ["identity", undefined],
    ];
    for (const [accept, expected] of cases) {
      const r = await get(server.url + "voxpaint.js", accept === undefined ? {} : { "Accept-Encoding": accept });
      assert.equal(r.status, 200, String(accept));
      assert.equal(r.headers["content-encoding"], expected, `Accept-Encoding: ${accept}`);
      assert.equal(r.headers["vary"], "Accept-Encoding");
      assert.equal(Number(r.headers["content-length"]), r.body.length);
      assert.ok(decode(r).equals(original), `the body is the file (Accept-Encoding: ${accept})`);
    }
  });

  test("a file without copies goes out as it is, or not at all when identity is refused", async () => {
    let r = await get(server.url + "logo.png", { "Accept-Encoding": "br" });
    assert.equal(r.status, 200);
    assert.equal(r.headers["content-encoding"], undefined);
    r = await get(server.url + "logo.png", { "Accept-Encoding": "br, identity;q=0" });
    assert.equal(r.status, 406);
    r = await get(server.url + "voxpaint.js.br");
    assert.equal(r.status, 404, "copies are not served by their own names");
  });

  test("each encoding has its own ETag", async () => {
    const br = await get(server.url + "voxpaint.js", { "Accept-Encoding": "br" });
    const gz = await get(server.url + "voxpaint.js", { "Accept-Encoding": "gzip" });
    assert.notEqual(br.headers.etag, gz.headers.etag);
    let r = await get(server.url + "voxpaint.js", { "Accept-Encoding": "br", "If-None-Match": br.headers.etag });
    assert.equal(r.status, 304);
    r = await get(server.url + "voxpaint.js", { "Accept-Encoding": "gzip", "If-None-Match": br.headers.etag });
    assert.equal(r.status, 200, "a gzip client never revalidates against the brotli form");
    assert.equal(r.headers["content-encoding"], "gzip");
  });
});

describe("the build's compressed copies", { skip: !haveBuild() && "no browser build" }, () => {
  test("every compressible file has a brotli and a gzip copy of exactly its bytes", () => {
    const names = readdirSync(pageDir).filter((f) => /\.(js|wasm|data|html|css|webmanifest)$/.test(f));
    assert.ok(names.includes("voxpaint.wasm") && names.includes("index.html"));
    for (const f of names) {
      const p = path.join(pageDir, f);
      assert.ok(existsSync(p + ".br") && existsSync(p + ".gz"), `${f} has both copies`);
      const bytes = readFileSync(p);
      assert.ok(zlib.brotliDecompressSync(readFileSync(p + ".br")).equals(bytes), `${f}.br is ${f}`);
      assert.ok(zlib.gunzipSync(readFileSync(p + ".gz")).equals(bytes), `${f}.gz is ${f}`);
    }
  });
});
