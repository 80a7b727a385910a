// The settings in the browser on a phone, by touch: the three accessibility switches and the
// language list. Each takes effect at once, and a reload (the preferences are in the page's
// store) keeps them. The chosen language's pictures and font come in its own package while the
// logo shows; the first visit in English does not download it.
import assert from "node:assert/strict";
import { mkdirSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  checkShot, findChromium, haveBuild, inLobby, launch, openPage, partCentre, phone, repo, shownParts, sleep,
  startServer, tempDir, text, waitState,
} from "./lib.mjs";

const shots = process.env.VP_WEB_SHOTS || path.join(repo, "build", "web", "shots");
const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

async function tap(page, part) {
  const p = await partCentre(page, part);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(120);
  await page.touchscreen.touchEnd();
}

const inSettings = (s) => shownParts(s).includes("uiSetup") && shownParts(s).includes("btnLargeText");
const switchesOn = (s) => ["largeTextOn", "wallsOn", "motionOn"].every((p) => shownParts(s).includes(p));
const fileThere = (page, file) => page.evaluate((f) => window.Module.FS.analyzePath(f).exists, file);

describe("settings in the browser", { skip }, () => {
  let server;
  before(async () => {
    mkdirSync(shots, { recursive: true });
    server = await startServer();
  });
  after(() => server && server.stop());

  test("phone: the accessibility switches and the language list by touch, kept after a reload", async () => {
    const profile = tempDir("vp-web-settings-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, phone);
      const fetched = [];
      page.on("requestfinished", (r) => fetched.push(path.basename(new URL(r.url()).pathname)));
      await page.goto(server.url);
      let s = await waitState(page, inLobby, "the lobby", 60);
      assert.equal(s.root.lang, "en");
      assert.deepEqual(s.access, { largeText: false, wallPatterns: false, reduceMotion: false, textScale: 1 });
      assert.ok(!fetched.some((f) => f.startsWith("lang-")), "English needs no language package: " + fetched);

      await tap(page, "btnSetup");
      await waitState(page, inSettings, "the settings", 30);
      await sleep(600);  // the pop-up opens
      for (const part of ["btnLargeText", "btnWalls", "btnMotion"]) {
        await tap(page, part);
        await sleep(300);
      }
      s = await waitState(page, switchesOn, "the three switches on", 10);
      assert.deepEqual(s.access, { largeText: true, wallPatterns: true, reduceMotion: true, textScale: 1.25 });
      await checkShot(page, shots, "phone-settings-access");

      // Escape closes the language list and leaves the settings open.
      await tap(page, "btnLang");
      await waitState(page, (x) => shownParts(x).includes("lang_ja"), "the language list", 10);
      await sleep(400);
      await page.keyboard.press("Escape");
      await waitState(page, (x) => inSettings(x) && !shownParts(x).includes("lang_ja"), "the settings after Escape", 10);
      await sleep(400);

      // The language list: Japanese, and the game comes back in it from the logo.
      await tap(page, "btnLang");
      await waitState(page, (x) => shownParts(x).includes("lang_ja"), "the language list", 10);
      await sleep(400);
      await tap(page, "lang_ja");
      s = await waitState(page, (x) => x.root.lang === "ja" && inLobby(x), "the lobby in Japanese", 60);
      assert.equal(text(s, "lvText"), "レベル1");
      assert.ok(fetched.includes("lang-ja.data"), "the Japanese package came: " + fetched);
      assert.ok(!fetched.some((f) => f.startsWith("lang-") && !f.startsWith("lang-ja.")), "only Japanese's: " + fetched);
      assert.ok(await fileThere(page, "/resources/fonts/ui-ja.ttf"), "the Japanese font is in");
      assert.ok(await fileThere(page, "/resources/images/lang/ja/text_tts.png"), "the Japanese pictures are in");
      assert.equal(s.access.textScale, 1.25, "larger text still in effect after the language change");
      await sleep(800);
      await checkShot(page, shots, "phone-lobby-ja", ["lvText"]);

      // A reload: the same language and switches from the page's store.
      await sleep(500);
      await page.reload();
      s = await waitState(page, (x) => inLobby(x) && x.root.lang === "ja", "the lobby in Japanese after a reload", 60);
      assert.deepEqual(s.access, { largeText: true, wallPatterns: true, reduceMotion: true, textScale: 1.25 });
      await tap(page, "btnSetup");
      s = await waitState(page, (x) => inSettings(x) && switchesOn(x), "the settings with the switches on", 30);
      await sleep(600);
      await checkShot(page, shots, "phone-settings-ja");
      // Escape closes the settings too.
      await page.keyboard.press("Escape");
      await waitState(page, (x) => inLobby(x) && !inSettings(x), "the lobby after Escape", 10);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });

  test("a Japanese phone: the first visit fetches Japanese's package, and the next one has it offline", async () => {
    if (!server) server = await startServer();
    const profile = tempDir("vp-web-settings-ja-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, phone);
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(navigator, "languages", { get: () => ["ja-JP", "ja"] });
        Object.defineProperty(navigator, "language", { get: () => "ja-JP" });
      });
      await page.goto(server.url);
      let s = await waitState(page, (x) => inLobby(x) && x.root.lang === "ja", "the lobby in Japanese", 60);
      assert.equal(text(s, "lvText"), "レベル1");
      assert.ok(await fileThere(page, "/resources/fonts/ui-ja.ttf"), "the Japanese font is in");
      await page.evaluate(() => navigator.serviceWorker.ready);
      // The worker keeps the package once it has the page (it may come after the package did).
      await page.waitForFunction(
        () => caches.keys().then((keys) => Promise.all(keys.map((k) => caches.open(k).then((c) => c.match("lang-ja.data")))))
          .then((hits) => hits.some((h) => !!h)),
        { timeout: 30000, polling: 500 });

      server.stop();
      server = null;
      await page.setOfflineMode(true);
      await page.reload();
      s = await waitState(page, (x) => inLobby(x) && x.root.lang === "ja", "the lobby in Japanese offline", 60);
      assert.ok(await fileThere(page, "/resources/fonts/ui-ja.ttf"), "the Japanese font offline");
      assert.ok(await fileThere(page, "/resources/images/lang/ja/text_tts.png"), "the Japanese pictures offline");
      await sleep(800);
      await checkShot(page, shots, "phone-lobby-ja-offline", ["lvText"]);
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
