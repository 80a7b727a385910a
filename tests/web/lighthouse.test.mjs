// Lighthouse's mobile audit of a first visit (its default: a mid-range phone on a slow 4G
// network, simulated): the page is an installable web app, and its performance score does not
// fall below what it has reached. Raise MIN_PERFORMANCE when the page gets faster.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { findChromium, haveBuild, launch, repo, startServer, tempDir } from "./lib.mjs";

const skip = !haveBuild() ? "no browser build (scripts/setup-web.sh)" : !findChromium() ? "no chromium" : false;
if (skip && process.env.VP_WEB_REQUIRED === "1") throw new Error("browser tests cannot run: " + skip);

// Reached: 0.8 beside other work on 15 cores, 0.73 beside the other page tests (the largest
// paint is the loading logo at 1.5 s; the total blocking time, 0.7 to 1.7 s, swings with what
// else the machine does, as Lighthouse scales the main-thread time it measured). So the best of
// up to three runs counts, against a floor the slowest of them has kept.
const MIN_PERFORMANCE = 0.6;
const RUNS = 3;
const INSTALLABILITY = ["installable-manifest", "splash-screen", "themed-omnibox", "maskable-icon", "viewport", "content-width"];

describe("lighthouse", { skip }, () => {
  let server;
  before(async () => {
    server = await startServer();
  });
  after(() => server && server.stop());

  test("mobile: installable, and performance at least what it was", async () => {
    const { default: lighthouse } = await import("lighthouse");
    const profile = tempDir("vp-web-lighthouse-");
    const browser = await launch(profile.dir);
    try {
      const port = Number(new URL(browser.wsEndpoint()).port);
      let lhr;
      for (let run = 0; run < RUNS && !(lhr?.categories.performance.score >= MIN_PERFORMANCE); ++run) {
        const r = (await lighthouse(server.url, { port, output: "json", logLevel: "error", onlyCategories: ["performance", "pwa"] })).lhr;
        console.log(`run ${run + 1}: performance ${r.categories.performance.score}`);
        if (!lhr || r.categories.performance.score > lhr.categories.performance.score) lhr = r;
      }
      writeFileSync(path.join(repo, "build", "web", "lighthouse.json"), JSON.stringify(lhr));
      assert.equal(lhr.runtimeError, undefined, JSON.stringify(lhr.runtimeError));
      const a = (id) => lhr.audits[id];
      console.log(`performance ${lhr.categories.performance.score}, pwa ${lhr.categories.pwa.score}; ` +
        ["first-contentful-paint", "largest-contentful-paint", "speed-index", "total-blocking-time", "interactive"]
          .map((id) => `${id} ${a(id).displayValue}`).join(", "));
      for (const id of INSTALLABILITY) assert.equal(a(id)?.score, 1, `${id}: ${JSON.stringify(a(id)?.details?.items ?? a(id)?.explanation)}`);
      assert.ok(lhr.categories.performance.score >= MIN_PERFORMANCE, `performance ${lhr.categories.performance.score}`);
    } finally {
      await browser.close();
      profile.remove();
    }
  });
});
