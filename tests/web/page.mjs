// What the browser tests and measures share: their command line, the source tree, the phone they
// emulate and Debian's Chromium, headless.
import {chromium} from "playwright-core";

const args = process.argv.slice(2);
// The value after `name` on the command line, or `fallback`.
export function option(name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

export const root = new URL("../..", import.meta.url).pathname;

export const PHONE = {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

export function launchChromium() {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader"],
  });
}
