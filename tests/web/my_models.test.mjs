// "My models" on the phone's page: a .vox file given to the page's file input shows in the
// gallery's last tab with its picture drawn on the device, plays to the win panel by touch, and
// is still there with its grade after a reload (IndexedDB), and is renamed by touch and typing
// and keeps its name over a reload; a file that is not VOX is refused with the message and
// changes nothing.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import {
  findChromium, haveBuild, inLobby, launch, openPage, partCentre, phone, repo, shownParts, sleep,
  startServer, tempDir, waitState,
} from "./lib.mjs";

const shots = process.env.VP_WEB_SHOTS || path.join(repo, "build", "web", "shots");
const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

// A 3 x 3 x 3 box in two colours: small enough for the first missions' open rings.
function boxVox() {
  const cells = [];
  for (let x = 0; x < 3; x++) for (let y = 0; y < 3; y++) for (let z = 0; z < 3; z++) cells.push([x, y, z, z === 2 ? 2 : 1]);
  const int = (v) => { const b = Buffer.alloc(4); b.writeInt32LE(v); return b; };
  const chunk = (id, content, children = Buffer.alloc(0)) =>
    Buffer.concat([Buffer.from(id), int(content.length), int(children.length), content, children]);
  const size = chunk("SIZE", Buffer.concat([int(3), int(3), int(3)]));
  const xyzi = chunk("XYZI", Buffer.concat([int(cells.length), Buffer.from(cells.flat())]));
  return Buffer.concat([Buffer.from("VOX "), int(150), chunk("MAIN", Buffer.alloc(0), Buffer.concat([size, xyzi]))]);
}

const tap = async (page, name) => {
  const p = await partCentre(page, name);
  await page.touchscreen.touchStart(p.x, p.y);
  await sleep(120);
  await page.touchscreen.touchEnd();
};

describe("my models in the browser", { skip }, () => {
  let server, files;
  before(async () => {
    mkdirSync(shots, { recursive: true });
    files = tempDir("vp-web-models-");
    writeFileSync(path.join(files.dir, "little_box.vox"), boxVox());
    writeFileSync(path.join(files.dir, "photo.vox"), Buffer.from("\x89PNG\r\n\x1a\n not a model"));
    server = await startServer();
  });
  after(() => {
    if (server) server.stop();
    files.remove();
  });

  test("phone: add a model through the file input, win it by touch, keep it over a reload", async () => {
    const profile = tempDir("vp-web-mymodels-");
    const browser = await launch(profile.dir);
    try {
      const page = await openPage(browser, phone);
      await page.goto(server.url);
      await waitState(page, inLobby, "the lobby", 60);
      await tap(page, "btnFavorite");
      await waitState(page, (s) => s.UIFavorite?.shown, "the gallery", 30);

      const input = await page.$("#vox-file");
      await input.uploadFile(path.join(files.dir, "little_box.vox"));
      let s = await waitState(page, (s) => s.myModels?.count === 1 && s.UIFavorite?.tab === 10, "the model in My models", 30);
      assert.equal(s.myModels.models[0].name, "little_box");
      s = await waitState(page, (s) => s.UIFavorite.tiles.some((t) => t.picture), "its picture drawn on the device", 60);
      await sleep(500);
      // A plain picture: the tab strip's texts are wider than a tab on a phone this narrow, which
      // the layout check reads as overlaps whenever the strip is scrolled.
      await page.screenshot({ path: path.join(shots, "phone-mymodels.png") });

      // Not a model: refused with the message, nothing kept.
      const before = s.userData;
      await input.uploadFile(path.join(files.dir, "photo.vox"));
      s = await waitState(page, (s) => shownParts(s).includes("uiYesno"), "the refusal", 30);
      assert.equal(s.myModels.count, 1);
      assert.deepEqual(s.userData, before, "a refusal leaves the record as it was");
      await sleep(800);  // the pop-up pops in
      await tap(page, "bOkBut");
      await waitState(page, (s) => !shownParts(s).includes("uiYesno"), "the refusal closed", 30);

      // Its view, then play and win it holding the finger down.
      await tap(page, "tile_0");
      await waitState(page, (s) => s.UIFavorite.showIdx === s.myModels.models[0].level, "the model's view", 30);
      await tap(page, "btnVoxShowRetry");
      await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 30);
      const p = await partCentre(page, "uiGameingCenterBack");
      await page.touchscreen.touchStart(p.x, p.y);
      s = await waitState(page, (s) => s.level.lastFailStat >= 0, "the end of the level", 120);
      await page.touchscreen.touchEnd();
      assert.equal(s.level.lastFailStat, 0, "won");
      await waitState(page, (s) => shownParts(s).includes("btnBeginNext"), "the win panel", 60);

      await sleep(800);
      await page.reload();
      s = await waitState(page, (s) => inLobby(s) && s.myModels?.count === 1, "the model after a reload", 60);
      assert.ok(s.myModels.models[0].grade, "its grade is kept: " + JSON.stringify(s.myModels.models[0]));

      // Renamed by touch and the phone's keyboard: the pencil focuses the page's own input (no
      // keyboard shows for a canvas), whose keys edit it and whose Enter keeps the name.
      await tap(page, "btnFavorite");
      await waitState(page, (s) => s.UIFavorite?.shown && s.UIFavorite.tab === 10, "My models again", 30);
      await tap(page, "tile_0");
      await waitState(page, (s) => s.UIFavorite.showIdx === s.myModels.models[0].level, "the model's view again", 30);
      await sleep(500);
      await tap(page, "btnVoxShowRename");
      s = await waitState(page, (s) => s.UIFavorite.view?.field?.focused, "the name field", 30);
      assert.equal(s.UIFavorite.view.field.text, "little_box");
      assert.equal(await page.evaluate(() => document.activeElement?.id), "vox-text", "the page's input has the focus");
      for (let i = 0; i < 4; i++) await page.keyboard.press("Backspace");
      await page.keyboard.type(" château");
      s = await waitState(page, (s) => s.UIFavorite.view?.field?.text === "little château", "the typed name in the field", 30);
      await page.screenshot({ path: path.join(shots, "phone-rename.png") });
      await page.keyboard.press("Enter");
      s = await waitState(page, (s) => !s.UIFavorite.view?.renaming && s.myModels.models[0].name === "little château", "the new name", 30);
      assert.equal(s.UIFavorite.view.name, "little château");
      assert.notEqual(await page.evaluate(() => document.activeElement?.id), "vox-text", "the page's input is left on Enter");
      await sleep(500);
      await page.reload();
      s = await waitState(page, (s) => inLobby(s) && s.myModels?.count === 1, "the model after a second reload", 60);
      assert.equal(s.myModels.models[0].name, "little château", "the new name is kept in the page's store");
      assert.deepEqual(page.errors, []);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
