// Memory of the page over a long session on a phone viewport: round after round it starts level
// 1, paints for a while, goes back, opens the skins screen (drawn pictures) and the gallery and
// closes them, and every minute samples the program's memory (the WebAssembly heap) and the
// page's JavaScript heap and the browser's resident memory. Fails when the last minutes hold more than the early ones by over the
// allowed growth.
//   node bench/web/soak_web.mjs [--minutes N]      (default 30; after scripts/setup-web.sh)
import { readdirSync, readFileSync } from "node:fs";
import {
  inLobby, launch, openPage, partCentre, phone, shownParts, sleep, startServer, state, tempDir, waitState,
} from "../../tests/web/lib.mjs";

const arg = (name, def) => (process.argv.includes(name) ? Number(process.argv[process.argv.indexOf(name) + 1]) : def);
const minutes = arg("--minutes", 30);
// The late samples' peak against the early ones': a tenth more, and 2 MB for the garbage a
// collection has not yet taken (the page's JavaScript heap swings by about 1 MB).
const ALLOWED_GROWTH = 1.1;
const SLACK = 2 * 1024 * 1024;
const MB = 1024 * 1024;

// Resident memory of the browser's whole process tree (page, GPU and browser processes), in bytes.
function treeRss(root) {
  const parent = new Map();
  for (const d of readdirSync("/proc")) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const st = readFileSync(`/proc/${d}/stat`, "utf8");
      parent.set(Number(d), Number(st.slice(st.lastIndexOf(")") + 2).split(" ")[1]));
    } catch {}
  }
  let total = 0;
  for (const pid of parent.keys()) {
    let p = pid;
    while (p && p !== root) p = parent.get(p);
    if (p !== root) continue;
    try {
      const m = readFileSync(`/proc/${pid}/status`, "utf8").match(/VmRSS:\s+(\d+) kB/);
      if (m) total += Number(m[1]) * 1024;
    } catch {}
  }
  return total;
}

const server = await startServer();
const profile = tempDir("vp-web-soak-");
const browser = await launch(profile.dir);
let failed = false;
try {
  const page = await openPage(browser, phone);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  await page.goto(server.url);
  await waitState(page, inLobby, "the lobby", 60);
  const tap = async (name) => {
    const c = await partCentre(page, name);
    await page.touchscreen.touchStart(c.x, c.y);
    await sleep(120);
    await page.touchscreen.touchEnd();
  };
  const sample = async () => {
    const { metrics } = await cdp.send("Performance.getMetrics");
    const m = Object.fromEntries(metrics.map((x) => [x.name, x.value]));
    const wasm = await page.evaluate(() => window.Module.HEAPU8.length);
    const s = await state(page);
    return { wasm, js: m.JSHeapUsedSize, rss: treeRss(browser.process().pid), nodes: m.Nodes, frame: s.frame };
  };
  const samples = [];
  const t0 = Date.now();
  let rounds = 0, nextSample = 0;
  while (Date.now() - t0 < minutes * 60000) {
    if (Date.now() - t0 >= nextSample) {
      const s = await sample();
      samples.push({ minute: (Date.now() - t0) / 60000, ...s });
      console.log(`${((Date.now() - t0) / 60000).toFixed(1).padStart(5)} min  round ${String(rounds).padStart(4)}  ` +
        `wasm ${(s.wasm / MB).toFixed(1)} MB  js ${(s.js / MB).toFixed(1)} MB  browser RSS ${(s.rss / MB).toFixed(0)} MB  ` +
        `dom nodes ${s.nodes}`);
      nextSample += 60000;
    }
    await tap("ImageBegin");
    await waitState(page, (s) => s.player?.InGameing && shownParts(s).includes("uiGameing"), "the level", 30);
    const fire = await partCentre(page, "uiGameingCenterBack");
    await page.touchscreen.touchStart(fire.x, fire.y);
    await sleep(6000);
    await page.touchscreen.touchEnd();
    const s = await state(page);
    if (s.level.lastFailStat < 0) await tap("btnReturnMain");
    else if (shownParts(s).includes("btnRetryDead")) await tap("btnRetryDead");
    await waitState(page, (s) => inLobby(s) || s.player?.InGameing, "the lobby or a level", 60);
    if (!inLobby(await state(page))) {
      await tap("btnReturnMain").catch(() => {});
      await waitState(page, inLobby, "the lobby", 60);
    }
    for (const [open, close, shown] of [["btnSkin", "btnReturn", "uiskincon"], ["btnFavorite", "btnReturn", "uiFavorite"]]) {
      await tap(open);
      await sleep(1500);
      const st = await state(page);
      const closer = st.screens.find((x) => x.name === shown)?.parts.find((p) => /return|close|back/i.test(p));
      await page.keyboard.press("Escape");
      await sleep(600);
      if (!inLobby(await state(page)) && closer) await tap(closer).catch(() => {});
      await waitState(page, inLobby, "the lobby after " + open, 30);
    }
    rounds += 1;
  }
  samples.push({ minute: (Date.now() - t0) / 60000, ...(await sample()) });
  const early = samples.filter((s) => s.minute >= 1 && s.minute <= Math.max(2, minutes / 5));
  const late = samples.slice(-Math.max(2, Math.floor(samples.length / 5)));
  const peak = (a, k) => Math.max(...a.map((s) => s[k]));
  for (const k of ["wasm", "js", "rss"]) {
    const e = peak(early.length ? early : samples.slice(0, 2), k), l = peak(late, k);
    console.log(`${k}: early peak ${(e / MB).toFixed(1)} MB, late peak ${(l / MB).toFixed(1)} MB (${rounds} rounds)`);
    if (l > e * ALLOWED_GROWTH + SLACK) failed = true;
  }
  if (page.errors.length) {
    console.log("page errors:", page.errors);
    failed = true;
  }
} finally {
  await browser.close();
  server.stop();
  profile.remove();
}
console.log(failed ? "memory grew: FAILED" : "memory bounded");
process.exit(failed ? 1 : 0);
