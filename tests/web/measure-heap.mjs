#!/usr/bin/env node
// The WebAssembly heap over an autoplay in the page, as a phone (390 x 844, pixel ratio 3), served as
// scripts/web serves it: ?autoplay=30&seed=7 plays 30 levels as the desktop's --autoplay does. Sampled
// twice a second: the WebAssembly memory (it only grows), the bytes malloc has handed out and the
// heap's top; prints their peaks, how many levels were won by each, and the autoplay's lines. Asserts nothing.
//
//   node tests/web/measure-heap.mjs [--build DIR] [--levels N] [--seed N]
import {join} from "node:path";
import {startServer} from "../../scripts/web-server.mjs";
import {PHONE, launchChromium, option, root} from "./page.mjs";

const buildDir = option("--build", join(root, "build/web"));
const levels = Number(option("--levels", "30"));
const seed = Number(option("--seed", "7"));

const {server, url} = await startServer({root: buildDir, port: 0});
const browser = await launchChromium();
const context = await browser.newContext(PHONE);
const page = await context.newPage();
let won = 0;
let failure = "";
page.on("console", (m) => {
  const text = m.text();
  if (/^autoplay: level \d+ won/.test(text)) {
    ++won;
    console.log(`  ${text}`);
  } else if (/^autoplay: /.test(text) && m.type() != "log") {
    failure = text;
  }
});
page.on("pageerror", (e) => (failure = "page error: " + e.message));

const started = Date.now();
await page.goto(url.replace("127.0.0.1", "localhost") + `?autoplay=${levels}&seed=${seed}&promo-url=` +
                encodeURIComponent("http://127.0.0.1:9/api"));
await page.waitForFunction(() => window.Module && Module.ballsortFrames > 0, null, {timeout: 60000});
const sample = () => page.evaluate(() => ({
  memory: Module.HEAP8.length,
  inUse: Module._ballsort_heap_in_use(),
  top: Module._ballsort_heap_top(),
  frames: Module.ballsortEngineFrames | 0,
  stopped: /ended/.test(document.getElementById("notice").textContent),
}));
const peak = {memory: [0, 0], inUse: [0, 0], top: [0, 0]};
let last;
for (;;) {
  last = await sample();
  for (const key of Object.keys(peak)) if (last[key] > peak[key][0]) peak[key] = [last[key], won];
  if (last.stopped || failure) break;
  await page.waitForTimeout(500);
}
const seconds = (Date.now() - started) / 1000;
const mib = (n) => (n / 1048576).toFixed(1) + " MiB";
console.log(`autoplay of ${levels} levels in the page (seed ${seed}): ${won} won${failure ? "; " + failure : ""}; ` +
            `${seconds.toFixed(0)} s, ${last.frames} engine frames (${(last.frames / seconds).toFixed(1)} a second)`);
console.log(`  WebAssembly memory: peak ${mib(peak.memory[0])} (reached with ${peak.memory[1]} levels won)`);
console.log(`  heap in use (malloc): peak ${mib(peak.inUse[0])} (with ${peak.inUse[1]} won), at the end ${mib(last.inUse)}`);
console.log(`  heap top: peak ${mib(peak.top[0])} (with ${peak.top[1]} won)`);
await browser.close();
server.close();
process.exit(won == levels && !failure ? 0 : 1);
