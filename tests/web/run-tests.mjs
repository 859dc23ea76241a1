#!/usr/bin/env node
// The browser build played in Debian's Chromium (headless, driven by playwright-core, no browser
// downloaded), on a page emulating a phone: 390 x 844 CSS pixels, pixel ratio 3, touch. Serves
// build/web on 127.0.0.1 as scripts/web does. Screenshots go to build/web-test/.
//
//   node tests/web/run-tests.mjs [--build DIR] [--only NAME]
import {execFileSync, spawn} from "node:child_process";
import {copyFileSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {inflateSync} from "node:zlib";
import {dirname, join} from "node:path";
import {startServer} from "../../scripts/web-server.mjs";
import {TUBES, drag, moveBall, tap, topBall, winFirstLevel} from "./touch.mjs";
import {PHONE, launchChromium, option, root} from "./page.mjs";
import {compareImages, decodePng} from "./png.mjs";

const buildDir = option("--build", join(root, "build/web"));
const shots = join(root, "build/web-test");
mkdirSync(shots, {recursive: true});
const only = option("--only", "");

function fail(message) {
  throw new Error(message);
}

async function newPhone(browser, device = PHONE) {
  const context = await browser.newContext(device);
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

// Animation frames run while the game moves (the loading screen, the tutorial's hand); a page at rest
// runs none, so a wait past start-up waits for a line of the game instead.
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

// The stored values, read from the settings database in the page's data folder (with its journal).
async function stored(page) {
  const files = await page.evaluate(() => {
    const out = {};
    const walk = (dir) => {
      for (const name of Module.FS.readdir(dir)) {
        if (name == "." || name == "..") continue;
        const path = dir + "/" + name;
        if (Module.FS.isDir(Module.FS.stat(path).mode)) walk(path);
        else if (name.startsWith("settings.db")) out[name] = Array.from(Module.FS.readFile(path));
      }
    };
    walk("/persistent");
    return out;
  });
  if (!files["settings.db"]) fail("no settings database in the data folder");
  const dir = mkdtempSync(join(tmpdir(), "ballsort-web-"));
  for (const [name, bytes] of Object.entries(files)) writeFileSync(join(dir, name), Buffer.from(bytes));
  const text = execFileSync("sqlite3", [join(dir, "settings.db"), "select key, value from settings where key in " +
    "('GAME_LEVEL', 'GAME_GEM', 'GAME_STARS', 'GAME_CHEST_KEYS', 'GAME_PENDING_WIN') order by key"], {encoding: "utf8"});
  return Object.fromEntries(text.trim().split("\n").filter(Boolean).map((l) => l.split("|")));
}

// The local promotion service of the desktop build, so that the page asks 127.0.0.1 and nothing else,
// with three one-colour clips (made with ffmpeg) for the win screen's promotion button.
async function startPromoService() {
  const program = join(root, "build/default/tools/promoserver");
  const videos = mkdtempSync(join(tmpdir(), "ballsort-promo-"));
  for (const colour of ["red", "green", "blue"])
    execFileSync("ffmpeg", ["-loglevel", "error", "-f", "lavfi", "-i", `color=c=${colour}:s=256x256:d=3:r=30`,
                            "-c:v", "libx264", "-pix_fmt", "yuv420p", join(videos, `${colour}.mp4`)]);
  const child = spawn(program, ["--videos", videos, "--port", "0", "--first", "1"], {stdio: ["ignore", "pipe", "inherit"]});
  const api = await new Promise((ok, no) => {
    let text = "";
    child.stdout.on("data", (d) => {
      text += d;
      const m = /Promotion service at (\S+)/.exec(text);
      if (m) ok(m[1]);
    });
    child.on("error", (e) => no(new Error(`cannot start ${program} (build the desktop version first): ${e.message}`)));
    child.on("exit", (code) => no(new Error(`${program} ended with ${code}`)));
  });
  return {child, api};
}

// The colour of one CSS pixel of the page as shown: a 1 x 1 screenshot, whose one row reads the same
// whatever PNG filter it was written with.
async function pixel(page, x, y) {
  const png = await page.screenshot({clip: {x, y, width: 1, height: 1}, scale: "css"});
  const parts = [];
  for (let at = 8; at < png.length;) {
    const size = png.readUInt32BE(at);
    if (png.toString("latin1", at + 4, at + 8) == "IDAT") parts.push(png.subarray(at + 8, at + 8 + size));
    at += size + 12;
  }
  const row = inflateSync(Buffer.concat(parts));
  return [row[1], row[2], row[3]];
}

function colourName([r, g, b]) {
  if (r > 200 && g < 60 && b < 60) return "red";
  if (g > 100 && r < 60 && b < 60) return "green";
  if (b > 200 && r < 60 && g < 60) return "blue";
  return "";
}

// The files the worker in `dir` keeps, as its list names them (the page's folder aside).
const keptFiles = (dir) => [...readFileSync(join(dir, "sw.js"), "utf8").matchAll(/^  "([^"]+)": "[0-9a-f]{64}",$/gm)]
  .map((m) => m[1]).filter((f) => f != "./");

// A copy of the built page's files in a folder of its own, served on its own port (so its own origin
// and service worker), for the update tests: they change what the server holds as a deploy would.
async function servedCopy() {
  const dir = mkdtempSync(join(tmpdir(), "ballsort-web-update-"));
  const kept = keptFiles(buildDir);
  if (!kept.includes("ballsort.wasm")) fail("cannot read the kept files from sw.js");
  for (const file of [...kept, "sw.js"]) {
    mkdirSync(dirname(join(dir, file)), {recursive: true});
    copyFileSync(join(buildDir, file), join(dir, file));
  }
  const {server, url} = await startServer({root: dir, port: 0});
  return {dir, kept, server, url: url.replace("127.0.0.1", "localhost")};
}

// Version `name` of the page: its index.html says which, and the worker is stamped for the files in
// `dir` as the build stamps it.
function makeVersion(dir, name) {
  const path = join(dir, "index.html");
  const page = readFileSync(path, "utf8").replace(/<meta name="ballsort-test-version"[^>]*>\n?/, "");
  writeFileSync(path, page.replace("<head>\n", `<head>\n<meta name="ballsort-test-version" content="${name}">\n`));
  execFileSync("cmake", [`-DOUT=${dir}`, `-DFILES=${keptFiles(dir).join(",")}`, `-DTEMPLATE=${join(root, "web/sw.js.in")}`,
                         "-P", join(root, "web/StampWorker.cmake")]);
}

const versionShown = (page) => page.evaluate(() => {
  const meta = document.querySelector('meta[name="ballsort-test-version"]');
  return meta ? meta.content : "";
});

// The worker's caches once the registration has settled (no worker installing, waiting or activating).
async function settledCaches(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    while (registration.installing || registration.waiting || registration.active.state != "activated")
      await new Promise((r) => setTimeout(r, 100));
    return (await caches.keys()).filter((n) => n.startsWith("ballsort-"));
  });
}

// The update check runs beside the start: waits for its outcome.
async function cachesBecome(page, stamp, what, timeout = 20000) {
  const end = Date.now() + timeout;
  let caches = [];
  while (Date.now() < end) {
    caches = await settledCaches(page);
    if (caches.join() == stamp) return;
    await page.waitForTimeout(200);
  }
  fail(`${what}: caches ${caches}, the server's build ${stamp}`);
}

const stampOf = (dir) => /const CACHE = "([^"]+)"/.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];

async function startAndWait(phone, how) {
  phone.lines.length = 0;
  await how();
  await waitForLine(phone.lines, /LOAD LEVEL:/);
}

// Version A is installed by the first visit; B is put on the server; the next start still runs A (its
// files come from the cache) while B installs, and the start after it runs B, with what was stored.
async function updateTakenOnNextStart({browser, url}) {
  const site = await servedCopy();
  const query = new URL(url).search;
  try {
    makeVersion(site.dir, "A");
    const phone = await newPhone(browser);
    await startAndWait(phone, () => phone.page.goto(site.url + query));
    if ((await settledCaches(phone.page)).join() != stampOf(site.dir)) fail("version A was not kept");
    await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
    const before = await stored(phone.page);
    makeVersion(site.dir, "B");
    await startAndWait(phone, () => phone.page.reload());
    await cachesBecome(phone.page, stampOf(site.dir), "the update was not installed");
    await startAndWait(phone, () => phone.page.reload());
    const shown = await versionShown(phone.page);
    if (shown != "B") fail(`the second start after the update runs version ${JSON.stringify(shown)}, not B`);
    const after = await stored(phone.page);
    if (JSON.stringify(after) != JSON.stringify(before))
      fail(`the update lost progress: before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    await waitForFrames(phone.page, 1);
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  } finally {
    site.server.close();
  }
}

// An update half copied to the server (its worker there, its page not yet): the worker must refuse
// it, say so in the page's console, and keep version A whole, with what was stored; once the rest of
// the update is there, it is taken as usual. Installed as it came, the cache named after B would
// hold A's page for good.
async function halfCopiedUpdateRefused({browser, url}) {
  const site = await servedCopy();
  const query = new URL(url).search;
  const next = mkdtempSync(join(tmpdir(), "ballsort-web-next-"));
  try {
    makeVersion(site.dir, "A");
    const phone = await newPhone(browser);
    await startAndWait(phone, () => phone.page.goto(site.url + query));
    const a = stampOf(site.dir);
    if ((await settledCaches(phone.page)).join() != a) fail("version A was not kept");
    await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
    const before = await stored(phone.page);
    // B made beside the served folder; only its worker reaches the server.
    copyFileSync(join(site.dir, "index.html"), join(next, "index.html"));
    for (const file of site.kept.filter((f) => f != "index.html")) {
      mkdirSync(dirname(join(next, file)), {recursive: true});
      copyFileSync(join(site.dir, file), join(next, file));
    }
    copyFileSync(join(site.dir, "sw.js"), join(next, "sw.js"));
    makeVersion(next, "B");
    copyFileSync(join(next, "sw.js"), join(site.dir, "sw.js"));
    await startAndWait(phone, () => phone.page.reload());
    await waitForLine(phone.lines, /Update not installed: index\.html/);
    for (const start of [1, 2]) {
      const caches = await settledCaches(phone.page);
      if (caches.join() != a) fail(`start ${start} after the half-copied update: caches ${caches}, not A's ${a} alone`);
      const shown = await versionShown(phone.page);
      if (shown != "A") fail(`start ${start} after the half-copied update runs version ${JSON.stringify(shown)}`);
      const now = await stored(phone.page);
      if (JSON.stringify(now) != JSON.stringify(before))
        fail(`the refused update lost progress: before ${JSON.stringify(before)}, after ${JSON.stringify(now)}`);
      if (start == 1) await startAndWait(phone, () => phone.page.reload());
    }
    // The rest of B arrives: the next start installs it, the one after runs it.
    copyFileSync(join(next, "index.html"), join(site.dir, "index.html"));
    await startAndWait(phone, () => phone.page.reload());
    await cachesBecome(phone.page, stampOf(site.dir), "the completed update was not installed");
    await startAndWait(phone, () => phone.page.reload());
    if ((await versionShown(phone.page)) != "B") fail("the completed update does not run");
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  } finally {
    site.server.close();
  }
}

// Level 2 as it follows level 1: blue over blue over red, blue over red over red, two empty tubes.
const LEVEL2 = [[0, 2], [0, 2], [1, 2], [1, 0], [1, 0]];

// The desktop build, run headless (simulated clock) in a fresh data folder with these options: its output.
const DESKTOP = join(root, "build/default/app/ballsort");
function desktopRun(args) {
  const dir = mkdtempSync(join(tmpdir(), "ballsort-desktop-"));
  try {
    return execFileSync(DESKTOP, ["--headless", "--data-dir", join(dir, "data"), ...args],
                        {encoding: "utf8", stdio: ["ignore", "pipe", "ignore"], maxBuffer: 64 << 20});
  } catch (e) {
    fail(`${DESKTOP} ${args.join(" ")} failed (build the desktop version first): ${e.message}`);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// The autoplay's lines of the levels won, without the game time (the page's clock is the wall's).
function wins(lines) {
  return lines.filter((l) => /^autoplay: level \d+ won/.test(l)).map((l) => l.replace(/, [0-9.]+ s of game time/, ""));
}

async function waitForRest(page, seconds = 1.5, timeout = 30000) {
  const end = Date.now() + timeout;
  let drawn = -1, since = Date.now();
  while (Date.now() < end) {
    const now = await page.evaluate(() => Module.ballsortFramesDrawn | 0);
    if (now != drawn) [drawn, since] = [now, Date.now()];
    else if (Date.now() - since >= seconds * 1000) return;
    await page.waitForTimeout(100);
  }
  fail(`the page still draws after ${timeout} ms`);
}

// The page's autoplay is the desktop's: the same levels won by the same moves, with the same coins,
// keys, stars and skins stored after each, and the program ends when they are played.
async function autoplayPlaysAsOnTheDesktop({browser, url, promoApi}) {
  const levels = 3;
  const phone = await newPhone(browser);
  await phone.page.goto(`${url}&autoplay=${levels}&seed=7`);
  await waitForLine(phone.lines, new RegExp(`^autoplay: level ${levels} won`), 240000);
  await phone.page.waitForFunction(() => /ended/.test(document.getElementById("notice").textContent));
  const desktop = wins(desktopRun(["--autoplay", String(levels), "--seed", "7", "--promo-url", promoApi]).split("\n"));
  const page = wins(phone.lines);
  if (desktop.length != levels || JSON.stringify(page) != JSON.stringify(desktop))
    fail(`the page played otherwise than the desktop:\n${page.join("\n")}\nthe desktop:\n${desktop.join("\n")}`);
  if (phone.problems.length) fail(phone.problems.join("\n"));
  await phone.context.close();
}

// Level 2 (no tutorial's hand) at rest: the page asks for no animation frames, and the touches that
// play it to the win wake it.
async function restsAndWakesOnTouch({browser, url}) {
  const phone = await newPhone(browser);
  await phone.page.goto(url);
  await waitForLine(phone.lines, /LOAD LEVEL:0/);
  await winFirstLevel(phone.page);
  await waitForLine(phone.lines, /progression event Complete/);
  await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
  phone.lines.length = 0;
  await phone.page.reload();
  await waitForLine(phone.lines, /LOAD LEVEL:1/);
  await phone.page.waitForFunction(() => Module.ballsortIdle === true, null, {timeout: 20000});
  const counts = [3, 3, 0, 0];
  for (const [from, to] of LEVEL2) await moveBall(phone.page, counts, from, to);
  await waitForLine(phone.lines, /progression event Complete/);
  if (phone.problems.length) fail(phone.problems.join("\n"));
  await phone.context.close();
}

// The page's canvas as shown, against the desktop build's frames of the same scene at the same size in
// pixels: within 3 levels a colour channel on 99 % of the pixels. Where the scene moves on its own (the
// tutorial's hand), the desktop's frames span one turn of it and the closest is the one compared. What
// is drawn at random (the win screen's cheer and stars) depends on how many random numbers the frames
// before took, and the page's frames follow the wall clock: with `randomRows`, the rows where the
// desktop's frame differs from its frames with other seeds are left out.
async function canvasMatchesDesktop(browser, url, {name, device, query, args, ready, frames, randomRows}) {
  const phone = await newPhone(browser, device);
  await phone.page.goto(url + query);
  await ready(phone);
  const shown = await phone.page.screenshot({scale: "device"});
  writeFileSync(join(shots, `${name}-page.png`), shown);
  if (phone.problems.length) fail(phone.problems.join("\n"));
  await phone.context.close();
  const page = decodePng(shown);
  const size = `${page.width}x${page.height}`;
  const dir = mkdtempSync(join(tmpdir(), "ballsort-frames-"));
  const paths = frames.map((f) => join(dir, `${f}.png`));
  const shotArgs = frames.flatMap((f, k) => ["--screenshot", paths[k], "--screenshot-at", String(f)]);
  desktopRun(["--size", size, "--frames", String(frames[frames.length - 1]), ...args, ...shotArgs]);
  let skip = null;
  if (randomRows) {
    const seven = decodePng(readFileSync(paths[0]));
    for (const seed of ["1", "2", "3", "4", "5"]) {
      const other = join(dir, `seed-${seed}.png`);
      const seeded = args.map((a, k) => (args[k - 1] == "--seed" ? seed : a));
      desktopRun(["--size", size, "--frames", String(frames[0]), ...seeded, "--screenshot", other, "--screenshot-at",
                  String(frames[0])]);
      const {box} = compareImages(seven, decodePng(readFileSync(other)), 3);
      if (box) skip = {top: Math.min(skip ? skip.top : box.top, box.top), bottom: Math.max(skip ? skip.bottom : 0, box.bottom)};
    }
  }
  let best = null;
  for (const [k, path] of paths.entries()) {
    const match = compareImages(page, decodePng(readFileSync(path)), 3, skip);
    if (!best || match.share < best.share) best = {...match, frame: frames[k], path};
  }
  writeFileSync(join(shots, `${name}-desktop.png`), readFileSync(best.path));
  rmSync(dir, {recursive: true, force: true});
  const skipped = skip ? `, rows ${skip.top} to ${skip.bottom} left out` : "";
  if (best.share > 0.01)
    fail(`${name} at ${size}: ${(100 * best.share).toFixed(2)} % of the pixels differ from the desktop's frame ` +
         `${best.frame} by more than 3 levels (up to ${best.worst}, within ${JSON.stringify(best.box)}${skipped}); ` +
         `see build/web-test/${name}-page.png and -desktop.png`);
  return {...best, skipped};
}

const DESKTOP_SIZE = {viewport: {width: 1280, height: 720}, deviceScaleFactor: 1};
const range = (from, count) => Array.from({length: count}, (_, k) => from + k);

async function canvasesMatchTheDesktop({browser, url, promoApi}) {
  const levelUp = async (phone) => {
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    await phone.page.waitForTimeout(2500);  // the level comes in
  };
  const onWinScreen = async (phone) => {
    await waitForLine(phone.lines, /^autoplay: on the win screen/, 120000);
    await waitForRest(phone.page);
  };
  // The page draws on the software window here, as the desktop does: the engine's pixels are compared,
  // not the phone's GPU filtering of them.
  const start = {query: "&seed=7&draw=software", args: ["--seed", "7", "--promo-url", promoApi], ready: levelUp,
                 frames: range(600, 96)};  // the hand's turn: 1.6 s
  const win = {query: "&seed=7&draw=software&autoplay=1&autoplay-linger=60",
               args: ["--seed", "7", "--promo-url", promoApi, "--autoplay", "1", "--autoplay-linger", "60"],
               ready: onWinScreen, frames: [1200], randomRows: true};
  const results = [];
  for (const [name, device, scene] of [["start-phone", PHONE, start], ["start-desktop", DESKTOP_SIZE, start],
                                       ["win-phone", PHONE, win], ["win-desktop", DESKTOP_SIZE, win]]) {
    const best = await canvasMatchesDesktop(browser, url, {name, device, ...scene});
    results.push(`${name} ${(100 * best.share).toFixed(2)} %${best.skipped}`);
  }
  console.log(`        pixels off by more than 3 levels: ${results.join(", ")}`);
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

  async "level 1 is won by touch, a drag beside the tubes puts the ball back, a reload keeps the win"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForFrames(phone.page, 120);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    await phone.page.waitForTimeout(1500);  // the level comes in
    const counts = [3, 3, 0, 0];
    // Beside the tubes: the ball goes back (else the moves below would not win).
    await drag(phone.page, topBall(counts, 0), {x: 350, y: 460});
    // One move by two taps: red onto the empty tube.
    await tap(phone.page, topBall(counts, 0));
    await tap(phone.page, TUBES[2]);
    --counts[0];
    ++counts[2];
    await moveBall(phone.page, counts, 1, 0);  // blue onto the blues
    await moveBall(phone.page, counts, 2, 1);  // red onto the reds
    await waitForLine(phone.lines, /progression event Complete/);
    await phone.page.waitForTimeout(1500);
    await phone.page.screenshot({path: join(shots, "won.png")});
    const before = await stored(phone.page);
    // Kept as on the desktop: the pending win until the win screen is left, then the next level.
    if (!before.GAME_PENDING_WIN && !(Number(before.GAME_LEVEL) >= 1))
      fail("the win was not stored: " + JSON.stringify(before));
    // Written through to the browser's storage by now; a reload reads it back.
    await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
    phone.lines.length = 0;
    await phone.page.reload();
    await waitForLine(phone.lines, /LOAD LEVEL:/);
    const after = await stored(phone.page);
    // The pending win is taken at start-up, as on the desktop: the next level, the stars, the coins.
    if (before.GAME_PENDING_WIN) {
      const win = JSON.parse(before.GAME_PENDING_WIN);
      const stars = JSON.parse(after.GAME_STARS || "[]");
      if (after.GAME_PENDING_WIN || Number(after.GAME_LEVEL) != win.Level + 1 || stars[win.Level] != win.Stars ||
          !(Number(after.GAME_GEM) > Number(before.GAME_GEM)))
        fail(`the reload did not keep the win: before ${JSON.stringify(before)}, after ${JSON.stringify(after)}`);
    }
    // And from then on a reload gives back exactly what is stored.
    await phone.page.waitForFunction(() => !Module.ballsortStorage.dirty && !Module.ballsortStorage.syncing);
    phone.lines.length = 0;
    await phone.page.reload();
    await waitForLine(phone.lines, /LOAD LEVEL:/);
    const again = await stored(phone.page);
    if (JSON.stringify(again) != JSON.stringify(after))
      fail(`the reload lost progress: before ${JSON.stringify(after)}, after ${JSON.stringify(again)}`);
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

  async "plays from memory and says so once where storage is refused"({browser, url}) {
    const phone = await newPhone(browser);
    // A browser that gives the page no IndexedDB (as some private modes do).
    await phone.page.addInitScript(() => Object.defineProperty(window, "indexedDB", {value: undefined}));
    await phone.page.goto(url);
    await waitForFrames(phone.page, 120);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    const notice = await phone.page.evaluate(() => document.getElementById("notice").textContent);
    if (!/Progress will not be kept/.test(notice)) fail("no notice that progress is not kept: " + JSON.stringify(notice));
    const said = phone.lines.filter((l) => /Progress will not be kept/.test(l)).length;
    if (said != 1) fail(`the notice was said ${said} times`);
    await phone.page.screenshot({path: join(shots, "no-storage.png")});
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  },

  async "the win screen's promotion button plays the local service's videos"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    await winFirstLevel(phone.page);
    await waitForLine(phone.lines, /progression event Complete/);
    await phone.page.waitForTimeout(1500);
    // Level 2's win shows the promotion (level 1's shows the skin progress).
    phone.lines.length = 0;
    await phone.page.reload();
    await waitForLine(phone.lines, /LOAD LEVEL:1/);
    await phone.page.waitForTimeout(1500);
    const counts = [3, 3, 0, 0];
    for (const [from, to] of LEVEL2) await moveBall(phone.page, counts, from, to);
    await waitForLine(phone.lines, /progression event Complete/);
    // The clip in the button's square, sampled at its middle.
    const seen = [];
    for (let k = 0; k < 40; ++k) {
      const name = colourName(await pixel(phone.page, 194, 372));
      if (name && seen[seen.length - 1] != name) {
        seen.push(name);
        if (seen.length == 1) await phone.page.screenshot({path: join(shots, "promotion.png")});
      }
      await phone.page.waitForTimeout(250);
    }
    if (seen.length < 2) fail("the promotion button did not play the clips one after another: saw " + JSON.stringify(seen));
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  },

  async "a page in a background tab pauses the game and goes on when shown again"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url);
    await waitForLine(phone.lines, /LOAD LEVEL:0/);
    // Headless Chromium keeps the page visible: the tab's visibility as the page sees it, and its event.
    const show = (hidden) => phone.page.evaluate((h) => {
      Object.defineProperty(document, "hidden", {configurable: true, get: () => h});
      Object.defineProperty(document, "visibilityState", {configurable: true, get: () => (h ? "hidden" : "visible")});
      document.dispatchEvent(new Event("visibilitychange"));
    }, hidden);
    phone.lines.length = 0;
    await show(true);
    await waitForLine(phone.lines, /Application paused/);
    if (phone.lines.some((l) => /Application resumed/.test(l))) fail("resumed while hidden: " + phone.lines.join("\n"));
    await show(false);
    await waitForLine(phone.lines, /Application resumed/);
    if (phone.problems.length) fail(phone.problems.join("\n"));
    await phone.context.close();
  },

  async "the daily board of a date is the one the desktop build makes"({browser, url}) {
    const phone = await newPhone(browser);
    await phone.page.goto(url + "&daily&date=2027-01-04");
    await waitForLine(phone.lines, /Daily board of 2027-01-04 opened/);
    await phone.page.waitForTimeout(500);
    await phone.page.screenshot({path: join(shots, "daily.png")});
    // As pinned in tests/daily/DailyBoardTest.cpp.
    const pinned = '{"Boxes":[[3,2,0,3],[4,2,2,3],[3,1,1,0],[4,4,1,1],[0,4,0,2]],"EmptyBoxes":2}';
    const line = phone.lines.find((l) => /Daily board of 2027-01-04 opened/.test(l));
    if (!line.endsWith("opened: " + pinned)) fail("another board: " + line);
    if (phone.problems.length) fail(phone.problems.join("\n"));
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

  "?autoplay=3&seed=7 plays in the page as the desktop's --autoplay does": autoplayPlaysAsOnTheDesktop,
  "the page's canvas shows the desktop's frames: level 1 and its win screen, phone and desktop sizes": canvasesMatchTheDesktop,
  "at rest the page asks for no frames, and a touch wakes it": restsAndWakesOnTouch,
  "an update is taken on the next start": updateTakenOnNextStart,
  "a half-copied update is refused and the current version stays": halfCopiedUpdateRefused,
};

const {server, url} = await startServer({root: buildDir, port: 0});
const promo = await startPromoService();
// localhost is a secure origin: the service worker registers there.
const base = url.replace("127.0.0.1", "localhost") + "?promo-url=" + encodeURIComponent(promo.api);
const browser = await launchChromium();
let failed = 0;
for (const [name, test] of Object.entries(tests)) {
  if (only && !name.includes(only)) continue;
  const started = Date.now();
  try {
    await test({browser, url: base, promoApi: promo.api});
    console.log(`ok      ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    ++failed;
    console.log(`FAILED  ${name}: ${e.message}`);
  }
}
await browser.close();
server.close();
promo.child.kill();
console.log(failed ? `${failed} browser test(s) failed` : "all browser tests passed");
process.exit(failed ? 1 : 0);
