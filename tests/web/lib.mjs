// Shared pieces of the browser tests: the page server, chromium, and waiting on the game's
// state as the page exports it (window.voxpaint.state(), the script command `dump`'s JSON).
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import puppeteer from "puppeteer-core";

export const here = path.dirname(fileURLToPath(import.meta.url));
export const repo = path.resolve(here, "..", "..");
export const pageDir = process.env.VP_WEB_PAGE || path.join(repo, "build", "web", "page");

export function findChromium() {
  if (process.env.VP_CHROMIUM) return process.env.VP_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  return null;
}

export function tempDir(prefix) {
  const dir = mkdtempSync(path.join(os.tmpdir(), prefix));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// The page server on a free loopback port.
export function startServer(root = pageDir) {
  const child = spawn(process.execPath, [path.join(repo, "scripts", "serve-web.mjs"), "--port", "0", "--root", root], {
    stdio: ["ignore", "pipe", "inherit"],
  });
  return new Promise((resolve, reject) => {
    let out = "";
    child.stdout.on("data", (d) => {
      out += d;
      const m = out.match(/serving (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (m) resolve({ url: m[1], stop: () => child.kill() });
    });
    child.on("exit", (code) => reject(new Error("page server exited with " + code)));
  });
}

export async function launch(userDataDir) {
  // The browser's own sound policy: nothing plays before the player touches the page.
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"];
  // Chromium's sandbox refuses to run as root; anyone else keeps it.
  if (process.getuid?.() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: findChromium(), headless: true, userDataDir, args });
}

export const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
export const tablet = { width: 768, height: 1024, deviceScaleFactor: 2, isMobile: false, hasTouch: false };

// A page whose console errors and uncaught exceptions are collected in `page.errors`.
export async function openPage(browser, viewport) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") page.errors.push(m.text());
  });
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.setViewport(viewport);
  return page;
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

export async function state(page) {
  return page.evaluate(() => (window.voxpaint ? window.voxpaint.state() : null));
}

// Polls the game's state until `pred(state)` holds; fails naming `what` after `seconds`.
export async function waitState(page, pred, what, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && pred(last)) return last;
    await sleep(100);
  }
  const shown = last ? JSON.stringify(screenNames(last)) : "no state";
  throw new Error(`timed out waiting for ${what} (screens: ${shown}; errors: ${JSON.stringify(page.errors)})`);
}

export const screenNames = (s) => s.screens.map((x) => x.name);
export const shownParts = (s) => s.screens.flatMap((x) => [x.name, ...x.parts]);
export const text = (s, part) => {
  for (const sc of s.screens) for (const t of sc.texts) if (t.part === part) return t.text;
  return undefined;
};
export const inLobby = (s) =>
  !!s.root?.loadFinished && !!s.player && !s.player.InGameing && shownParts(s).includes("ImageBegin");

// The centre of a shown UI part in CSS pixels of the page (of the frame, for a frame).
export async function partCentre(page, name) {
  const r = await page.evaluate((n) => window.voxpaint.partRect(n), name);
  if (!r) throw new Error(`UI part ${name} is not shown`);
  // A page or one of its frames (an embedded game).
  const dpr = (page.viewport ? page : page.page()).viewport().deviceScaleFactor;
  return { x: (r[0] + r[2]) / 2 / dpr, y: (r[1] + r[3]) / 2 / dpr };
}

// A screenshot of the page with the game's dump beside it, checked as the window tests check
// theirs: the picture is the canvas's size and not blank, every shown text fits and nothing
// covers anything else, and the named texts are drawn (light letters in a dark outline).
export async function checkShot(page, dir, name, readableParts = []) {
  const png = path.join(dir, name + ".png");
  const dump = path.join(dir, name + ".json");
  await page.screenshot({ path: png });
  writeFileSync(dump, JSON.stringify(await state(page)));
  const v = page.viewport();
  const w = String(v.width * v.deviceScaleFactor), h = String(v.height * v.deviceScaleFactor);
  execFileSync("python3", [path.join(here, "shotcheck.py"), png, dump, w, h, ...readableParts], { stdio: "inherit" });
  return png;
}

export const haveBuild = () => existsSync(path.join(pageDir, "voxpaint.wasm")) && existsSync(path.join(pageDir, "sw.js"));
