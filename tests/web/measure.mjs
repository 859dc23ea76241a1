#!/usr/bin/env node
// Figures of the browser build in Debian's Chromium as a phone (390 x 844, pixel ratio 3), served as
// scripts/web serves it: bytes received from navigation to the first playable level and their split,
// time to the first drawn frame and to the playable level (first visit, then with the files cached by
// the service worker), the page's CPU and frames at rest on level 2 (level 1, won by touch first, has the
// tutorial's moving hand) and while dragging, and the WebAssembly memory after that. Prints; asserts
// nothing.
//
//   node tests/web/measure.mjs [--build DIR]
import {join} from "node:path";
import {readFileSync} from "node:fs";
import {chromium} from "playwright-core";
import {startServer} from "../../scripts/web-server.mjs";
import {winFirstLevel} from "./touch.mjs";

const args = process.argv.slice(2);
const i = args.indexOf("--build");
const root = new URL("../..", import.meta.url).pathname;
const buildDir = i >= 0 ? args[i + 1] : join(root, "build/web");
const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

const {server, url} = await startServer({root: buildDir, port: 0});
const base = url.replace("127.0.0.1", "localhost") + "?promo-url=" + encodeURIComponent("http://127.0.0.1:9/api");
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
const context = await browser.newContext(PHONE);
const page = await context.newPage();
const cdp = await context.newCDPSession(page);
await cdp.send("Network.enable");
const urls = new Map();
const bytes = new Map();
cdp.on("Network.requestWillBeSent", (e) => urls.set(e.requestId, e.request.url));
cdp.on("Network.loadingFinished", (e) => {
  const name = new URL(urls.get(e.requestId) || "x:").pathname.split("/").pop() || "index.html";
  bytes.set(name, (bytes.get(name) || 0) + e.encodedDataLength);
});
// The page's own times of the start-up's lines (a console event reaches this script a little later).
await context.addInitScript(() => {
  const times = window.ballsortLineTimes = {};
  for (const kind of ["log", "warn"]) {
    const write = console[kind].bind(console);
    console[kind] = (...args) => {
      const text = String(args[0]);
      for (const [name, pattern] of [["loading", /ZestABTest: Initializing/], ["level", /LOAD LEVEL:/]])
        if (!(name in times) && pattern.test(text)) times[name] = performance.now();
      write(...args);
    };
  }
});
let playable = null;
const lines = [];
page.on("console", (m) => {
  lines.push(m.text());
  if (!playable && /LOAD LEVEL:0/.test(m.text())) playable = page.evaluate(() => performance.now());
});

async function visit(label) {
  playable = null;
  bytes.clear();
  await page.goto(base);
  await page.waitForFunction(() => window.Module && Module.ballsortFrames > 30, null, {timeout: 60000});
  while (!playable) await page.waitForTimeout(50);
  const level = await playable;
  const first = await page.evaluate(() => performance.getEntriesByName("ballsort-first-frame")[0].startTime);
  const total = [...bytes.values()].reduce((a, b) => a + b, 0);
  console.log(`${label}: first frame ${first.toFixed(0)} ms, level 1 up ${level.toFixed(0)} ms after navigation; ` +
              `${(total / 1e6).toFixed(2)} MB received`);
  for (const [name, n] of [...bytes].sort((a, b) => b[1] - a[1])) console.log(`  ${name.padEnd(24)} ${n} bytes`);
  await startUp(page);
}

// Where the time to the level goes, in the page's own times from navigation.
async function startUp(page) {
  const at = await page.evaluate(() => {
    const mark = (name) => (performance.getEntriesByName(name)[0] || {}).startTime;
    const file = (name) => (performance.getEntriesByType("resource").find((e) => e.name.endsWith("/" + name)) || {}).responseEnd;
    return {js: file("ballsort.js"), wasm: file("ballsort.wasm"), data: file("ballsort.data"),
            asked: mark("ballsort-prerun"), folder: mark("ballsort-data-folder"), runtime: mark("ballsort-runtime"), frame: mark("ballsort-first-frame"),
            ...window.ballsortLineTimes};
  });
  const ms = (t) => (t === undefined ? "?" : t.toFixed(0));
  console.log(`  start-up: ballsort.js in ${ms(at.js)} ms, .wasm in ${ms(at.wasm)}, .data in ${ms(at.data)}, ` +
              `data folder read from ${ms(at.asked)} to ${ms(at.folder)}, runtime up ${ms(at.runtime)}, first frame ${ms(at.frame)}, ` +
              `loading screen's wait begun ${ms(at.loading)}, level ${ms(at.level)}: ` +
              `${ms(at.level - at.loading)} ms behind the loading screen (its minimum 2000), ${ms(at.loading)} before it`);
}

await visit("first visit");
await page.evaluate(() => navigator.serviceWorker.ready);
await page.waitForTimeout(1000);
await visit("cached (service worker)");

// What the data file holds, by folder (uncompressed).
const loader = readFileSync(join(buildDir, "ballsort.js"), "utf8");
const files = [...loader.matchAll(/"filename":\s*"([^"]+)",\s*"start":\s*(\d+),\s*"end":\s*(\d+)/g)];
const split = new Map();
for (const [, name, start, end] of files) {
  const part = name.split("/").slice(0, 3).join("/");
  split.set(part, (split.get(part) || 0) + Number(end) - Number(start));
}
console.log("ballsort.data by folder (uncompressed):");
for (const [part, n] of [...split].sort((a, b) => b[1] - a[1])) console.log(`  ${part.padEnd(40)} ${n} bytes`);

// The page's CPU: main-thread task time over a stretch, from Chromium's own counters; the page's
// animation frames, those the engine ran and those it drew.
async function cpu(label, seconds, during) {
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const counters = () => page.evaluate(() => [Module.ballsortFrames | 0, Module.ballsortEngineFrames | 0, Module.ballsortFramesDrawn | 0]);
  const before = await counters();
  const a = await metric();
  await (during ? during() : page.waitForTimeout(seconds * 1000));
  const b = await metric();
  const [frames, ran, drawn] = (await counters()).map((n, k) => n - before[k]);
  const busy = b.TaskDuration - a.TaskDuration;
  const wall = b.Timestamp - a.Timestamp;
  console.log(`${label}: main thread busy ${(100 * busy / wall).toFixed(1)} % of ${wall.toFixed(1)} s, ` +
              `${frames} animation frames, ${ran} run by the engine (${(ran / wall).toFixed(2)} a second), ` +
              `${drawn} drawn (${(drawn / wall).toFixed(2)} a second), ` +
              `${(1000 * busy / Math.max(frames, 1)).toFixed(2)} ms of task time an animation frame`);
}
async function waitFor(pattern) {
  while (!lines.some((l) => pattern.test(l))) await page.waitForTimeout(100);
}
await cdp.send("Performance.enable");
await page.waitForTimeout(3000);
await cpu("at rest on level 1 (the tutorial's hand moving)", 20);
// Level 1 won, the win kept; the reload starts on level 2, which has no tutorial.
lines.length = 0;
await winFirstLevel(page);
await waitFor(/progression event Complete/);
await page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
lines.length = 0;
await page.reload();
await waitFor(/LOAD LEVEL:1/);
await cdp.send("Performance.enable");
await page.waitForTimeout(3000);
await cpu("at rest on level 2", 20);
const touch = await context.newCDPSession(page);
await cpu("dragging a ball for 3 s", 0, async () => {
  const at = (x, y) => [{x, y, id: 1}];
  await touch.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: at(155, 308)});
  for (let k = 0; k < 180; ++k) {
    await touch.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: at(155 + 60 * Math.sin(k / 20), 308 + k)});
    await page.waitForTimeout(16);
  }
  await touch.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
});
const memory = await page.evaluate(() => Module.HEAP8.length);
console.log(`WebAssembly memory after level 2 loaded, 20 s at rest and a drag: ${(memory / 1048576).toFixed(1)} MiB`);
// A start as a player's next one, in a new tab (the files cached): the visits above navigate away from
// a running game, whose page is taken down first.
await page.close();
const fresh = await context.newPage();
await fresh.goto(base);
await fresh.waitForFunction(() => window.ballsortLineTimes && "level" in ballsortLineTimes, null, {timeout: 60000});
console.log("cached, in a new tab:");
await startUp(fresh);
await browser.close();
server.close();
