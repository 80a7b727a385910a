// The browser build in headless chromium, played as a player would: a phone with touch and a
// tablet with a mouse each win level 1 from the lobby (each starts level 2 with a tap or click the
// first moment the lobby is back, the phone slowed down); the phone's progress survives a reload,
// a browser restart and, through the service worker, the network going away. Screens are
// checked as the window tests check theirs, and any console error fails the run.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  checkShot, findChromium, haveBuild, inLobby, launch, openPage, partCentre, phone, repo, shownParts, sleep,
  startServer, tablet, tempDir, text, waitState,
} from "./lib.mjs";

const shots = process.env.VP_WEB_SHOTS || path.join(repo, "build", "web", "shots");
const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
// test.sh builds the page and installs chromium, so there a skip would hide a fault.
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

// Touch and mouse as the page receives them from a finger or a mouse; a tap lasts as long as a
// person's (a slow machine may draw only a few frames a second).
const TAP_MS = 120;
const touch = (page) => ({
  tap: async (p) => {
    await page.touchscreen.touchStart(p.x, p.y);
    await sleep(TAP_MS);
    await page.touchscreen.touchEnd();
  },
  down: (p) => page.touchscreen.touchStart(p.x, p.y),
  up: () => page.touchscreen.touchEnd(),
});
const mouse = (page) => ({
  tap: (p) => page.mouse.click(p.x, p.y, { delay: TAP_MS }),
  down: async (p) => {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
  },
  up: () => page.mouse.up(),
});

// From the lobby: tap to start, hold until level 1 is won, Next back to the lobby.
async function winLevelOne(page, input, name, tapAtOnce = false) {
  let s = await waitState(page, inLobby, "the lobby", 60);
  assert.equal(text(s, "lvText"), "Level 1");
  const begin = await partCentre(page, "ImageBegin");
  await checkShot(page, shots, `${name}-lobby`, ["lvText"]);
  // Sound waits for the player: a browser holds the page's audio context until the first touch
  // or click (headless chromium does not, so the test holds it as a phone's browser would).
  const audio = () => page.evaluate(() => window.voxpaint.audio());
  await page.evaluate(() => window.voxpaint.holdAudio());
  assert.deepEqual(await audio(), ["suspended"], "no sound before the player touches the page");
  await input.tap(await partCentre(page, "ImageBegin"));
  await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 30);
  await sleep(1000);
  assert.deepEqual(await audio(), ["running"], "the first touch starts the sound");
  await checkShot(page, shots, `${name}-level`, ["haveTimeText"]);

  await input.down(await partCentre(page, "uiGameingCenterBack"));
  s = await waitState(page, (s) => s.level.lastFailStat >= 0, "the end of level 1", 300);
  await input.up();
  assert.equal(s.level.lastFailStat, 0, "level 1 is won, not lost");
  assert.ok(s.audio.available && s.audio.buffers > 0 && s.audio.plays > 0, "clips loaded and played: " + JSON.stringify(s.audio));
  assert.equal(s.audio.errors, 0, "the sound device refused nothing");
  assert.ok((s.audio.clips?.build ?? 0) > 10, "every built cube plays its sound: " + JSON.stringify(s.audio.clips));
  assert.ok(s.hud.score > 0, "painting scored");
  await waitState(page, (s) => shownParts(s).includes("btnBeginNext"), "the win panel", 60);
  await sleep(800);  // the panel pops in
  await checkShot(page, shots, `${name}-win`, ["txtNext"]);

  if (tapAtOnce === "finger") {
    // A busy phone (its processor four times slower) and the next finger down on tap to start
    // as the last one lifts off Next: the tap lands on the lobby's first frames and counts.
    const cdp = await page.createCDPSession();
    const finger = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p.x, y: p.y, id: 1 }] : [] });
    const next = await partCentre(page, "btnBeginNext");
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    try {
      await finger("touchStart", next);
      await sleep(TAP_MS);
      await Promise.all([finger("touchEnd"), finger("touchStart", begin)]);
      await sleep(TAP_MS);
      await finger("touchEnd");
      s = await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "level 2 from the first tap", 30);
    } finally {
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    }
    assert.equal(s.userData.nowLv, 2);
    return s;
  }
  await input.tap(await partCentre(page, "btnBeginNext"));
  if (tapAtOnce) {
    // The first moment the lobby is back, a tap starts the next level: it is not lost while the
    // lobby settles.
    await page.waitForFunction(() => !!window.voxpaint.partRect("ImageBegin"), { polling: "raf", timeout: 60000 });
    await input.tap(await partCentre(page, "ImageBegin"));
    s = await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "level 2 from the first tap", 30);
    assert.equal(s.userData.nowLv, 2);
    return s;
  }
  s = await waitState(page, (s) => inLobby(s) && text(s, "lvText") === "Level 2", "the lobby at level 2", 60);
  assert.equal(s.userData.nowLv, 2);
  return s;
}

describe("browser build", { skip }, () => {
  let server;
  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await startServer();
  });
  after(() => server && server.stop());

  test("phone: touch wins level 1; the save survives a reload, a restart and going offline", async () => {
    const profile = tempDir("vp-web-phone-");
    let browser = await launch(profile.dir);
    try {
      let page = await openPage(browser, phone);
      const started = Date.now();
      await page.goto(server.url);
      await winLevelOne(page, touch(page), "phone", "finger");
      const timing = await page.evaluate(() => window.VP_TIMING);
      console.log(`phone: first frame ${Math.round(timing.firstFrame)} ms, level 1 won after ${Date.now() - started} ms`);

      // Saved on the win; a reload reads it back from the page's store.
      await sleep(500);
      await page.reload();
      let s = await waitState(page, inLobby, "the lobby after a reload", 60);
      assert.equal(text(s, "lvText"), "Level 2", "progress kept across a reload");
      assert.deepEqual(page.errors, []);

      // A new browser on the same profile: the store is on disk.
      await browser.close();
      browser = await launch(profile.dir);
      page = await openPage(browser, phone);
      await page.goto(server.url);
      s = await waitState(page, inLobby, "the lobby after a restart", 60);
      assert.equal(text(s, "lvText"), "Level 2", "progress kept across a browser restart");
      assert.ok(await page.evaluate(() => navigator.serviceWorker.ready.then((r) => !!r.active)), "service worker active");
      assert.deepEqual(page.errors, []);

      // No server and no network: the second visit comes from the service worker's cache.
      server.stop();
      server = null;
      await page.setOfflineMode(true);
      await page.reload();
      s = await waitState(page, inLobby, "the lobby offline", 60);
      assert.equal(text(s, "lvText"), "Level 2", "progress kept offline");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });

  test("tablet: the mouse wins level 1; a hidden page lets go of the fire", async () => {
    if (!server) server = await startServer();
    const profile = tempDir("vp-web-tablet-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, tablet);
      await page.goto(server.url);
      await winLevelOne(page, mouse(page), "tablet", true);

      // Hiding the page is an app sent to the background: the held fire lets go at once, before
      // any frame (a hidden page gets none), and the game goes on when the page shows again.
      const m = mouse(page);
      await m.down(await partCentre(page, "uiGameingCenterBack"));
      await waitState(page, (s) => s.hud.backMouseDown, "the fire held", 15);
      const held = await page.evaluate(() => {
        for (const [k, v] of [["hidden", true], ["visibilityState", "hidden"]])
          Object.defineProperty(document, k, { value: v, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
        return window.voxpaint.state().hud.backMouseDown;
      });
      assert.equal(held, false, "hiding the page releases the fire");
      await sleep(200);
      assert.deepEqual(await page.evaluate(() => window.voxpaint.audio()), ["suspended"], "a hidden page is silent");
      await page.evaluate(() => {
        for (const k of ["hidden", "visibilityState"]) delete document[k];
        document.dispatchEvent(new Event("visibilitychange"));
      });
      await m.up();
      await sleep(200);
      assert.deepEqual(await page.evaluate(() => window.voxpaint.audio()), ["running"], "sound again when shown");
      const t0 = (await waitState(page, () => true, "the state")).time;
      const s = await waitState(page, (s) => s.time > t0 + 0.5, "the game going on after the page shows", 30);
      assert.ok(s.player.InGameing, "still in level 2");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
