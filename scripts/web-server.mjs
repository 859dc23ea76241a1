#!/usr/bin/env node
// A static server for build/web on 127.0.0.1, with node's standard library only. Serves the game's
// files with their right content types (application/wasm for the code), gzip where the browser takes
// it, and no caching by the browser's HTTP cache (the service worker keeps the files for offline play).
//
//   node scripts/web-server.mjs [--root DIR] [--port N]     (port 0: any free port)
import {createServer} from "node:http";
import {readdirSync, readFileSync, statSync} from "node:fs";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, resolve, sep} from "node:path";
import {gzipSync} from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".mp4": "video/mp4",
  ".webm": "video/webm",
};
// Already compressed: sent as they are.
const STORED = new Set([".png", ".mp4", ".webm"]);

// The compressed copy of `file` kept in `gzipped` (path -> {mtime, body}), made again when the file
// has changed since.
function gzippedCopy(gzipped, file, mtime, body) {
  const kept = gzipped.get(file);
  if (kept && kept.mtime == mtime) return kept.body;
  const packed = gzipSync(body, {level: 9});
  gzipped.set(file, {mtime, body: packed});
  return packed;
}

export function startServer({root, port = 8080, host = "127.0.0.1"}) {
  const base = resolve(root);
  const gzipped = new Map();
  // The page's files compressed before the first visit asks for them (the code takes some 0.2 s),
  // not while the browser waits.
  for (const entry of readdirSync(base, {withFileTypes: true})) {
    const ext = extname(entry.name);
    if (!entry.isFile() || !TYPES[ext] || STORED.has(ext)) continue;
    const file = join(base, entry.name);
    gzippedCopy(gzipped, file, statSync(file).mtimeMs, readFileSync(file));
  }
  const server = createServer(async (req, res) => {
    try {
      if (req.method != "GET" && req.method != "HEAD") {
        res.writeHead(405, {"Allow": "GET, HEAD"}).end();
        return;
      }
      let path = decodeURIComponent(new URL(req.url, "http://x").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = resolve(join(base, normalize(path)));
      if (file != base && !file.startsWith(base + sep)) {
        res.writeHead(403).end();
        return;
      }
      const info = await stat(file).catch(() => null);
      if (!info || !info.isFile()) {
        res.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        return;
      }
      const ext = extname(file);
      const headers = {
        "Content-Type": TYPES[ext] || "application/octet-stream",
        "Cache-Control": "no-cache",
        "X-Content-Type-Options": "nosniff",
      };
      let body = await readFile(file);
      if (!STORED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        body = gzippedCopy(gzipped, file, info.mtimeMs, body);
        headers["Content-Encoding"] = "gzip";
        headers["Vary"] = "Accept-Encoding";
      }
      headers["Content-Length"] = body.length;
      res.writeHead(200, headers);
      res.end(req.method == "HEAD" ? undefined : body);
    } catch (e) {
      res.writeHead(500, {"Content-Type": "text/plain"}).end("server error\n");
    }
  });
  return new Promise((ok, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => ok({server, url: `http://${host}:${server.address().port}/`}));
  });
}

if (import.meta.url == `file://${process.argv[1]}`) {
  const args = process.argv.slice(2);
  const option = (name, fallback) => {
    const i = args.indexOf(name);
    return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
  };
  const root = option("--root", new URL("../build/web", import.meta.url).pathname);
  const port = Number(option("--port", "8080"));
  startServer({root, port}).then(({url}) => {
    console.log(`Serving ${root} at ${url}`);
    console.log(`Open ${url} (also as http://localhost:${new URL(url).port}/ for offline play)`);
  }, (e) => {
    console.error(`web-server: cannot listen on 127.0.0.1:${port}: ${e.message}`);
    process.exit(1);
  });
}
