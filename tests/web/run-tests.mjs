#!/usr/bin/env node
// The browser build played in Debian's Chromium (headless, driven by playwright-core, no browser
// downloaded), on a page emulating a phone: 390 x 844 CSS pixels, pixel ratio 3, touch. Serves
// build/web on 127.0.0.1 as scripts/web does. Screenshots go to build/web-test/.
//
//   node tests/web/run-tests.mjs [--build DIR] [--only NAME]
import {execFileSync} from "node:child_process";
import {mkdirSync, mkdtempSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {chromium} from "playwright-core";
import {startServer} from "../../scripts/web-server.mjs";

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
};
const root = new URL("../..", import.meta.url).pathname;
const buildDir = option("--build", join(root, "build/web"));
const shots = join(root, "build/web-test");
mkdirSync(shots, {recursive: true});
const only = option("--only", "");

const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
// Where level 1's tubes are on the phone's screen (CSS pixels): two tubes of three balls above two empty
// ones, as the desktop build draws them at 390 x 844.
const TUBES = [{x: 155, top: 308}, {x: 234, top: 308}, {x: 155, top: 540}, {x: 234, top: 540}];

function fail(message) {
  throw new Error(message);
}

async function newPhone(browser) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const problems = [];
  const lines = [];
  page.on("console", (m) => {
    lines.push(m.text());
    if (m.type() == "error") problems.push("console error: " + m.text());
  });
  page.on("pageerror", (e) => problems.push("page error: " + e.message));
  return {context, page, problems, lines};
}

async function waitForFrames(page, count, timeout = 30000) {
  await page.waitForFunction((n) => window.Module && Module.ballsortFrames >= n, count, {timeout});
}

async function waitForLine(lines, pattern, timeout = 20000) {
  const end = Date.now() + timeout;
  while (Date.now() < end) {
    if (lines.some((l) => pattern.test(l))) return;
    await new Promise((r) => setTimeout(r, 100));
  }
  fail(`no console line matching ${pattern} within ${timeout} ms`);
}

// A one-finger drag as touch events, in small steps, as a finger moves.
async function drag(page, from, to, steps = 12) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1}];
  await cdp.send("Input.dispatchTouchEvent", {type: "touchStart", touchPoints: point(from)});
  for (let i = 1; i <= steps; ++i) {
    const p = {x: from.x + (to.x - from.x) * i / steps, y: from.y + (to.y - from.y) * i / steps};
    await cdp.send("Input.dispatchTouchEvent", {type: "touchMove", touchPoints: point(p)});
    await page.waitForTimeout(16);
  }
  await page.waitForTimeout(50);
  await cdp.send("Input.dispatchTouchEvent", {type: "touchEnd", touchPoints: []});
  await cdp.detach();
  await page.waitForTimeout(700);  // the drop
}

async function moveBall(page, from, to) {
  await drag(page, {x: TUBES[from].x, y: TUBES[from].top}, {x: TUBES[to].x, y: TUBES[to].top - 30});
}

// The stored values, read from the settings database in the page's data folder.
async function stored(page) {
  const bytes = await page.evaluate(() => {
    const find = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name == "." || name == "..") continue;
        const path = dir + "/" + name;
        if (Module.FS.isDir(Module.FS.stat(path).mode)) {
          const found = find(path);
          if (found) return found;
        } else if (name == "settings.db") {
          return path;
        }
      }
      return null;
    };
    const path = find("/persistent");
    return path ? Array.from(Module.FS.readFile(path)) : null;
  });
  if (!bytes) fail("no settings database in the data folder");
  const dir = mkdtempSync(join(tmpdir(), "ballsort-web-"));
  const file = join(dir, "settings.db");
  writeFileSync(file, Buffer.from(bytes));
  const text = execFileSync("sqlite3", [file, "select key, value from settings where key in " +
    "('GAME_LEVEL', 'GAME_GEM', 'GAME_STARS', 'GAME_CHEST_KEYS') order by key"], {encoding: "utf8"});
  return Object.fromEntries(text.trim().split("\n").filter(Boolean).map((l) => l.split("|")));
}

const tests = {
  async "loads with no console error and draws the first level"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForFrames(phone.page, 120);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    await phone.page.screenshot({path: join(shots, "first-level.png")});
    const canvas = await phone.page.evaluate(() => {
      const c = document.getElementById("canvas");
      return {width: c.width, height: c.height, cssWidth: c.clientWidth, cssHeight: c.clientHeight};
    });
    if (canvas.cssWidth != 390 || canvas.cssHeight != 844) fail("the canvas does not fill the phone's screen: " + JSON.stringify(canvas));
    if (canvas.width != 390 * 3 || canvas.height != 844 * 3) fail("the canvas is not at the device's pixel ratio: " + JSON.stringify(canvas));
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  },

  async "level 1 is won by touch drags and a reload keeps the level and coins"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForFrames(phone.page, 120);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    await moveBall(phone.page, 0, 2);  // red onto the empty tube
    await moveBall(phone.page, 1, 0);  // blue onto the blues
    await moveBall(phone.page, 2, 1);  // red onto the reds
    await waitForLine(phone.lines, /progression event Complete/);
    await phone.page.waitForTimeout(1500);
    await phone.page.screenshot({path: join(shots, "won.png")});
    const before = await stored(phone.page);
    if (!(Number(before.GAME_LEVEL) >= 1)) fail("the win was not stored: " + JSON.stringify(before));
    // Written through to the browser's storage by now; a reload reads it back.
    await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
    phone.lines.length = 0;
    await phone.page.reload();
    await waitForFrames(phone.page, 120);
    const after = await stored(phone.page);
    if (JSON.stringify(after) != JSON.stringify(before))
      fail(`the reload lost progress: before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    await phone.page.screenshot({path: join(shots, "after-reload.png")});
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  },

  async "a second tab says so and writes nothing"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForFrames(phone.page, 60);
    const second = await phone.context.newPage();
    const lines = [];
    second.on("console", (m) => lines.push(m.text()));
    await second.goto(url);
    await waitForFrames(second, 120);
    const notice = await second.evaluate(() => document.getElementById("notice").textContent);
    if (!/another tab/.test(notice)) fail("the second tab shows no notice: " + JSON.stringify(notice));
    await second.screenshot({path: join(shots, "second-tab.png")});
    const syncs = await second.evaluate(() => Module.ballsortStorage.syncs);
    if (syncs != 0) fail(`the second tab wrote the data folder ${syncs} time(s)`);
    await phone.context.close();
  },

  async "starts again offline after the first visit"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForFrames(phone.page, 60);
    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await phone.page.waitForTimeout(1000);
    await phone.context.setOffline(true);
    phone.problems.length = 0;
    await phone.page.reload();
    await waitForFrames(phone.page, 60);
    await phone.page.screenshot({path: join(shots, "offline.png")});
    await phone.context.close();
  },
};

const {server, url} = await startServer({root: buildDir, port: 0});
// localhost is a secure origin: the service worker registers there.
const base = url.replace("127.0.0.1", "localhost");
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
});
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  try {
    await test({browser, url: base});
    console.log(`ok      ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED  ${name}: ${e.message}`);
  }
}
await browser.close();
server.close();
console.log(failed ? `${failed} browser test(s) failed` : "all browser tests passed");
process.exit(failed ? 1 : 0);
