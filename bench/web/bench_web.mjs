// Figures of the browser build: download sizes (raw, brotli, gzip), time to the first frame and
// to the lobby in headless chromium on a phone viewport (first visit from the server, second
// visit from the service worker), and the main thread's time per frame in the lobby, while
// firing in level 1, and while firing in a busy level (mission 12: two turning rings with their
// walls, about 460 cubes, its effects), reached through a save the desktop build writes.
//   node bench/web/bench_web.mjs [--runs N]     (after scripts/setup-web.sh)
// Targets: first frame under 0.5 s, lobby under 1.5 s on a first visit; compressed download
// under 2.5 MB before the first frame and under 5 MB whole; busy frame under 2.5 ms.
import { execFileSync } from "node:child_process";
import os from "node:os";
import { existsSync, readFileSync, statSync, writeFileSync } from "node:fs";
import path from "node:path";
import {
  inLobby, launch, openPage, pageDir, partCentre, phone, repo, shownParts, sleep, startServer, state, tempDir, text,
  waitState,
} from "../../tests/web/lib.mjs";

const runs = Number(process.argv[process.argv.indexOf("--runs") + 1]) || 3;
const mb = (n) => (n / 1e6).toFixed(2) + " MB";
const size = (f) => (existsSync(f) ? statSync(f).size : 0);

console.log("download sizes (raw / brotli / gzip):");
let raw = 0, br = 0, gz = 0;
const row = (name, r, b, g) => console.log(`  ${name.padEnd(26)} ${mb(r).padStart(10)} ${mb(b).padStart(10)} ${mb(g).padStart(10)}`);
// What the first frame waits for (everything: the model pictures are drawn on the device), then
// what the page fetches beside it. Pictures go as they are.
for (const f of ["voxpaint.wasm", "voxpaint.js", "voxpaint.data", "voxpaint.data.js", "index.html", "loader.js", "style.css",
  "logo.png", "manifest.webmanifest", "icon-192.png", "sw.js"]) {
  const p = path.join(pageDir, f);
  const r = size(p), png = f.endsWith(".png"), b = png ? r : size(p + ".br"), g = png ? r : size(p + ".gz");
  raw += r;
  br += b;
  gz += g;
  row(f, r, b, g);
}
row("total", raw, br, gz);
console.log("  (targets: compressed under 2.5 MB before the first frame, under 5 MB whole)");

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];

async function visit(browser, url, tapFirst = false) {
  const page = await openPage(browser, phone);
  const t0 = Date.now();
  await page.goto(url);
  // Polled closely: the lobby is the first moment tap to start is shown.
  const end = Date.now() + 60000;
  while (!inLobby((await state(page).catch(() => null)) || {}) && Date.now() < end) await sleep(25);
  const lobby = Date.now() - t0;
  const timing = await page.evaluate(() => window.VP_TIMING);
  // The first tap that counts: tap to start at once, again until a tap starts the level.
  let firstTap = null;
  while (tapFirst && firstTap === null && Date.now() < end) {
    const at = Date.now() - t0;
    const c = await partCentre(page, "ImageBegin");
    await page.touchscreen.touchStart(c.x, c.y);
    await sleep(100);
    await page.touchscreen.touchEnd();
    await sleep(150);
    if ((await state(page)).player?.InGameing) firstTap = at;
  }
  // timing.firstFrame counts from the page's own start (performance.now()), the rest from goto.
  return { page, firstFrame: timing.firstFrame, lobby, firstTap };
}

async function frameCost(page, seconds) {
  await page.evaluate(() => window.voxpaint.frameStats(true));
  await sleep(seconds * 1000);
  const s = await page.evaluate(() => window.voxpaint.frameStats(true));
  return { avg: s.busyMs / Math.max(1, s.frames), max: s.maxMs, fps: s.frames / seconds };
}

// A save at mission 12, written by the desktop build's headless runner.
const BUSY_MISSION = 12;
function busySave() {
  const home = tempDir("vp-web-bench-home-");
  const script = path.join(home.dir, "make.txt");
  writeFileSync(script, `wait-loaded\nplayer-set nowLv ${BUSY_MISSION}\nmission\nwait 2\nlevel-leave\nwait 2\nquit\n`);
  const build = path.join(repo, "build", "release");
  execFileSync(path.join(build, "voxpaint"), ["--headless", "--home", home.dir, "--data", path.join(build, "data"), "--script", script],
    { env: { ...process.env, ALSOFT_DRIVERS: "null" }, stdio: "ignore" });
  const files = {};
  for (const f of ["ud.dat", "prefs.json"]) files[f] = [...readFileSync(path.join(home.dir, f))];
  home.remove();
  return files;
}

// Puts files into the page's private folder as the program's IndexedDB mirror keeps them, with
// no game page open (an open one would write its own folder back).
async function seedPrivateFolder(browser, url, files) {
  const page = await browser.newPage();
  await page.goto(url + "manifest.webmanifest");
  await page.evaluate((files) => new Promise((resolve, reject) => {
    const folder = "/home/web_user/VoxPaint";
    const req = indexedDB.open(folder, 21);
    req.onupgradeneeded = () => {
      const store = req.result.createObjectStore("FILE_DATA");
      store.createIndex("timestamp", "timestamp", { unique: false });
    };
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const tx = req.result.transaction(["FILE_DATA"], "readwrite");
      for (const [name, bytes] of Object.entries(files))
        tx.objectStore("FILE_DATA").put({ timestamp: new Date(), mode: 0o100600, contents: new Uint8Array(bytes) }, folder + "/" + name);
      tx.oncomplete = () => resolve();
      tx.onerror = () => reject(tx.error);
    };
  }), files);
  await page.close();
}

async function firingCost(page) {
  await page.touchscreen.tap(...Object.values(await partCentre(page, "ImageBegin")));
  await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 10);
  const hold = await partCentre(page, "uiGameingCenterBack");
  await page.touchscreen.touchStart(hold.x, hold.y);
  await sleep(1500);
  const cost = await frameCost(page, 4);
  await page.touchscreen.touchEnd();
  return cost;
}

const busyFiles = busySave();
const server = await startServer();
const cold = { firstFrame: [], lobby: [], firstTap: [] }, warm = { firstFrame: [], lobby: [] };
const lobbyCost = [], levelOneCost = [], busyCost = [];
for (let i = 0; i < runs; i++) {
  const profile = tempDir("vp-web-bench-");
  const browser = await launch(profile.dir);
  try {
    let v = await visit(browser, server.url, true);
    cold.firstFrame.push(v.firstFrame);
    cold.lobby.push(v.lobby);
    cold.firstTap.push(v.firstTap);
    await v.page.evaluate(() => navigator.serviceWorker.ready);
    await sleep(1500);
    await v.page.close();
    v = await visit(browser, server.url);
    warm.firstFrame.push(v.firstFrame);
    warm.lobby.push(v.lobby);
    const page = v.page;
    await sleep(1000);
    lobbyCost.push(await frameCost(page, 3));
    levelOneCost.push(await firingCost(page));
    await page.close();

    await seedPrivateFolder(browser, server.url, busyFiles);
    const busy = await openPage(browser, phone);
    await busy.goto(server.url);
    const s = await waitState(busy, inLobby, "the lobby at mission 12", 60);
    if (text(s, "lvText") !== `Level ${BUSY_MISSION}`) throw new Error("the seeded save did not load: " + text(s, "lvText"));
    busyCost.push(await firingCost(busy));
    const level = (await waitState(busy, () => true, "the state")).level;
    if (!(level.rings?.length >= 2 && level.cubes > 400)) throw new Error("mission 12 is not the busy level it was");
  } finally {
    await browser.close();
    profile.remove();
  }
}
server.stop();

console.log(`machine: ${os.cpus().length} cores, load average ${os.loadavg().map((x) => x.toFixed(1)).join(" / ")} (1 / 5 / 15 min)`);
const ms = (a) => `${Math.round(median(a))} ms (runs: ${a.map(Math.round).join(", ")})`;
console.log(`first visit:  first frame ${ms(cold.firstFrame)}, lobby ${ms(cold.lobby)}, first tap that counts ${ms(cold.firstTap)}`);
console.log(`second visit: first frame ${ms(warm.firstFrame)}, lobby ${ms(warm.lobby)}   (targets, first visit: 500 / 1500 ms)`);
const cost = (a) =>
  `${median(a.map((c) => c.avg)).toFixed(2)} ms average, ${median(a.map((c) => c.max)).toFixed(1)} ms worst, ` +
  `${median(a.map((c) => c.fps)).toFixed(0)} frames/s (runs: ${a.map((c) => c.avg.toFixed(2)).join(", ")} ms)`;
console.log(`main thread per frame, lobby:          ${cost(lobbyCost)}`);
console.log(`main thread per frame, firing level 1: ${cost(levelOneCost)}`);
console.log(`main thread per frame, firing mission ${BUSY_MISSION}: ${cost(busyCost)}   (target: under 2.5 ms)`);
