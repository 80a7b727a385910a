// The page as a game portal and a phone meet it: inside a cross-origin iframe on a desktop
// window (letterboxed, played with the keyboard, its store and service worker working), on a
// notched phone (clear of the unsafe edges, vibrating through navigator.vibrate) and on a phone
// held sideways (letterboxed).
import assert from "node:assert/strict";
import http from "node:http";
import { after, before, describe, test } from "node:test";
import {
  findChromium, haveBuild, inLobby, launch, openPage, partCentre, phone, shownParts, sleep, startServer, tempDir,
  waitState,
} from "./lib.mjs";

const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

// A portal's page on another origin (another host name and port) that embeds the game.
function startPortal(gameUrl) {
  const html = `<!doctype html><html><body style="margin:0;background:#222">
<iframe id="game" src="${gameUrl}" allow="fullscreen; autoplay; vibrate" style="border:0;width:1000px;height:700px"></iframe>
</body></html>`;
  const server = http.createServer((req, res) => res.writeHead(200, { "Content-Type": "text/html" }).end(html));
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({ url: `http://localhost:${server.address().port}/`, stop: () => server.close() })));
}

const rectOf = (frame, sel) =>
  frame.evaluate((s) => {
    const r = document.querySelector(s).getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, sel);

describe("the page on portals and phones", { skip }, () => {
  let server;
  before(async () => {
    server = await startServer();
  });
  after(() => server && server.stop());

  test("in a cross-origin iframe: letterboxed, Space fires, Escape goes back, the save and worker work", async () => {
    const portal = await startPortal(server.url);
    const profile = tempDir("vp-web-frame-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, { width: 1100, height: 760, deviceScaleFactor: 1 });
      await page.goto(portal.url);
      const gameFrame = () => page.frames().find((f) => f.url().startsWith(server.url));
      await page.waitForFunction(() => true);
      let frame = gameFrame();
      assert.ok(frame, "the game's frame");
      frame.errors = page.errors;
      const s0 = await waitState(frame, inLobby, "the lobby in the iframe", 60);
      assert.equal(s0.userData.nowLv, 1);

      // A portrait column in the landscape frame, centred, the whole height.
      const stage = await rectOf(frame, "#stage");
      assert.ok(Math.abs(stage.height - 700) < 1 && Math.abs(stage.width - 525) < 1, JSON.stringify(stage));
      assert.ok(Math.abs(stage.left - (1000 - 525) / 2) < 1, "centred: " + JSON.stringify(stage));

      // Clicks land in the frame at the frame's offset on the portal's page, plus the canvas's
      // own offset in the frame (the letterbox's side margin).
      const box = await (await page.$("#game")).boundingBox();
      const canvasInFrame = await rectOf(frame, "#canvas");
      const click = async (name) => {
        const c = await partCentre(frame, name);
        await page.mouse.click(box.x + canvasInFrame.left + c.x, box.y + canvasInFrame.top + c.y, { delay: 120 });
      };
      await click("ImageBegin");
      await waitState(frame, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 30);
      await sleep(500);

      // Space held is a finger held on the fire area; letting go lets go.
      await frame.focus("#canvas");
      await page.keyboard.down("Space");
      let s = await waitState(frame, (s) => s.hud.backMouseDown, "Space firing", 15);
      await sleep(1500);
      s = await waitState(frame, (s) => s.hud.score > 0, "paint scoring", 15);
      await page.keyboard.up("Space");
      await waitState(frame, (s) => !s.hud.backMouseDown, "Space let go", 15);

      // Escape is the in-level back button, which asks first; yes: the lobby again, and the
      // level's end saved.
      await page.keyboard.press("Escape");
      await waitState(frame, (s) => shownParts(s).includes("bOkBut"), "the leave question after Escape", 15);
      await sleep(300);
      await click("bOkBut");
      s = await waitState(frame, inLobby, "the lobby after Escape", 30);
      assert.equal(s.level.lastFailStat, 4, "left by the back button");
      const hasSave = () => frame.evaluate(() => {
        try {
          return window.Module.FS.stat("/home/web_user/VoxPaint/ud.dat").size > 0;
        } catch {
          return false;
        }
      });
      assert.ok(await hasSave(), "the save in the private folder");
      assert.ok(await frame.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), "service worker active in the frame");
      await sleep(800);  // the store's write-back

      // The portal reloads: the frame's store gives the save back.
      await page.reload();
      await page.waitForFunction(() => true);
      frame = gameFrame();
      frame.errors = page.errors;
      await waitState(frame, inLobby, "the lobby after the portal reloads", 60);
      assert.ok(await hasSave(), "the save read back from the frame's store");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
      portal.stop();
    }
  });

  test("a notched phone: the game keeps to the safe area and vibrates; held sideways it is letterboxed", async () => {
    const profile = tempDir("vp-web-notch-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, phone);
      const cdp = await page.createCDPSession();
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 47, bottom: 34, left: 0, right: 0 } });
      await page.evaluateOnNewDocument(() => {
        window.__vibrations = [];
        navigator.vibrate = (ms) => {
          window.__vibrations.push(ms);
          return true;
        };
      });
      await page.goto(server.url);
      await waitState(page, inLobby, "the lobby", 60);
      const canvas = await rectOf(page, "#canvas");
      assert.deepEqual([canvas.top, canvas.top + canvas.height, canvas.width], [47, 844 - 34, 390], JSON.stringify(canvas));

      // Holding the fire vibrates the phone briefly, as the game's long press does.
      const tap = async (name) => {
        const c = await partCentre(page, name);
        await page.touchscreen.touchStart(c.x, c.y);
        await sleep(120);
        await page.touchscreen.touchEnd();
      };
      await tap("ImageBegin");
      await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 30);
      const fire = await partCentre(page, "uiGameingCenterBack");
      await page.touchscreen.touchStart(fire.x, fire.y);
      await page.waitForFunction(() => window.__vibrations.length > 0, { timeout: 20000 });
      await page.touchscreen.touchEnd();
      const v = await page.evaluate(() => window.__vibrations);
      assert.ok(v.every((ms) => ms > 0 && ms <= 200), "short pulses: " + v);

      // Sideways: a portrait column the height of the safe area, centred.
      await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets: { top: 0, bottom: 21, left: 47, right: 47 } });
      await page.setViewport({ ...phone, width: 844, height: 390 });
      await sleep(500);
      const stage = await rectOf(page, "#stage");
      assert.ok(Math.abs(stage.height - (390 - 21)) < 1 && Math.abs(stage.width - 0.75 * (390 - 21)) < 1, JSON.stringify(stage));
      assert.ok(Math.abs(stage.left + stage.width / 2 - 844 / 2) < 1, "centred: " + JSON.stringify(stage));
      const drawn = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
      assert.ok(Math.abs(drawn[0] / drawn[1] - 0.75) < 0.02, "the game draws the column: " + drawn);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
  // The page makes no WebGL context of its own to check (it would start the GPU side twice): a
  // browser without WebGL 2, or whose GPU refuses the game's context, gets the page's message.
  test("no WebGL 2: the page says so, whether the browser lacks it or refuses the game's context", async () => {
    const profile = tempDir("vp-web-nogl-");
    const browser = await launch(profile.dir);
    try {
      for (const [what, cut] of [
        ["no WebGL 2 in the browser", () => delete window.WebGL2RenderingContext],
        ["a refused context", () => {
          const get = HTMLCanvasElement.prototype.getContext;
          HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
            return kind === "webgl2" ? null : get.call(this, kind, ...rest);
          };
        }],
      ]) {
        const page = await openPage(browser, phone);
        await page.evaluateOnNewDocument(cut);
        await page.goto(server.url);
        await page.waitForFunction(() => !document.getElementById("failure").hidden, { timeout: 60000 });
        const shown = await page.evaluate(() => document.getElementById("failure-text").textContent);
        assert.equal(shown, "This browser cannot run WebGL 2.", what);
        await page.close();
      }
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
