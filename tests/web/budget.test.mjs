// What a first visit downloads, as the browser's network records it: under 2.5 MB before the
// first frame and under 5 MB for the whole game, every big file in brotli. The model pictures
// the skins screen shows are drawn on the device and kept in the page's store, not downloaded.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  findChromium, haveBuild, inLobby, launch, openPage, partCentre, phone, repo, shownParts, sleep, startServer, tempDir,
  waitState,
} from "./lib.mjs";

const shots = process.env.VP_WEB_SHOTS || path.join(repo, "build", "web", "shots");
const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

const MB = 1e6;
const FIRST_FRAME_BUDGET = 2.5 * MB;
const WHOLE_BUDGET = 5 * MB;
const PICTURES = "/home/web_user/VoxPaint/pictures/pic";

// Every response of the page (not its service worker) with its bytes on the wire.
async function recordNetwork(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("Network.enable");
  const byId = new Map();
  const log = { responses: [], total: 0 };
  cdp.on("Network.responseReceived", (e) => {
    const h = Object.fromEntries(Object.entries(e.response.headers).map(([k, v]) => [k.toLowerCase(), v]));
    byId.set(e.requestId, { url: e.response.url, status: e.response.status, encoding: h["content-encoding"] || "" });
  });
  cdp.on("Network.loadingFinished", (e) => {
    const r = byId.get(e.requestId);
    if (!r) return;
    r.bytes = e.encodedDataLength;
    log.responses.push(r);
    log.total += e.encodedDataLength;
  });
  return log;
}

describe("download budget", { skip }, () => {
  let server;
  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await startServer();
  });
  after(() => server && server.stop());

  test("a first visit stays under budget; the skins screen's pictures are drawn on the device", async () => {
    const profile = tempDir("vp-web-budget-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, phone);
      const net = await recordNetwork(page);
      await page.goto(server.url);
      await page.waitForFunction(() => window.VP_TIMING.firstFrame > 0, { timeout: 60000 });
      const firstFrame = net.total;
      const table = net.responses.map((r) => `${path.basename(new URL(r.url).pathname) || "/"} ${r.encoding || "-"} ${r.bytes}`);
      console.log(`before the first frame: ${(firstFrame / MB).toFixed(2)} MB\n  ${table.join("\n  ")}`);
      assert.ok(firstFrame < FIRST_FRAME_BUDGET, `${firstFrame} bytes before the first frame`);
      for (const name of ["voxpaint.wasm", "voxpaint.data", "voxpaint.js"]) {
        const r = net.responses.find((x) => x.url.endsWith("/" + name));
        assert.ok(r, `${name} downloaded`);
        assert.equal(r.encoding, "br", `${name} comes in brotli`);
        // Over the network by the page itself: a service worker that took the download over
        // would hide its bytes from this count (and fetch the file twice).
        assert.ok(r.bytes > 10000, `${name}: ${r.bytes} bytes reached the page from the network`);
      }

      await waitState(page, inLobby, "the lobby", 60);
      await page.touchscreen.tap(...Object.values(await partCentre(page, "btnSkin")));
      await waitState(page, (s) => s.screens.some((x) => x.name === "uiskincon"), "the skins screen", 30);
      // Drawn one after another and written to the page's store.
      const drawn = await page.waitForFunction((dir) => {
        try {
          return window.Module.FS.readdir(dir).filter((f) => f.endsWith(".png")).length >= 2;
        } catch {
          return false;
        }
      }, { timeout: 60000 }, PICTURES).then(() => page.evaluate((dir) => window.Module.FS.readdir(dir), PICTURES));
      await sleep(1500);
      await page.screenshot({ path: path.join(shots, "phone-skins.png") });
      assert.ok(drawn.some((f) => /^\w+-\d+-[0-9a-f]{8}\.png$/.test(f)), "pictures named by size and model: " + drawn);
      assert.equal(net.responses.filter((r) => /\.png$/.test(r.url) && !/icon|logo/.test(r.url)).length, 0,
        "no model picture downloaded");
      assert.ok(net.total < WHOLE_BUDGET, `${net.total} bytes for the whole game`);
      console.log(`whole game so far: ${(net.total / MB).toFixed(2)} MB in ${net.responses.length} responses`);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
