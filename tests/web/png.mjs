// PNG images read and compared, for the browser tests: 8-bit RGB or RGBA, not interlaced (what the
// desktop build's screenshots and Chromium's are).
import {inflateSync} from "node:zlib";

export function decodePng(png) {
  if (png.readUInt32BE(0) != 0x89504e47) throw new Error("not a PNG");
  let width = 0, height = 0, channels = 0;
  const parts = [];
  for (let at = 8; at < png.length;) {
    const size = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + size);
    if (type == "IHDR") {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      const depth = data[8], colour = data[9], interlace = data[12];
      channels = {2: 3, 6: 4}[colour];
      if (depth != 8 || !channels || interlace) throw new Error(`unsupported PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
    } else if (type == "IDAT") {
      parts.push(data);
    }
    at += size + 12;
  }
  const raw = inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; ++i) {
      const a = i >= channels ? line[i - channels] : 0, b = previous[i], c = i >= channels ? previous[i - channels] : 0;
      let add = 0;
      if (filter == 1) add = a;
      else if (filter == 2) add = b;
      else if (filter == 3) add = (a + b) >> 1;
      else if (filter == 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        add = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = (line[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      const o = (y * width + x) * 4;
      line.copy(out, o, x * channels, x * channels + 3);
      out[o + 3] = channels == 4 ? line[x * channels + 3] : 255;
    }
    previous = line;
  }
  return {width, height, pixels: out};
}

// How two images of one size differ: the share of pixels with a colour channel more than `levels` apart,
// and the box around them (pixels, y down). Rows from skip.top to skip.bottom are left out.
export function compareImages(a, b, levels = 3, skip = null) {
  if (a.width != b.width || a.height != b.height)
    throw new Error(`the images differ in size: ${a.width} x ${a.height} and ${b.width} x ${b.height}`);
  let off = 0, worst = 0, compared = 0;
  const box = {left: a.width, top: a.height, right: -1, bottom: -1};
  for (let y = 0; y < a.height; ++y) {
    if (skip && y >= skip.top && y <= skip.bottom) continue;
    compared += a.width;
    for (let x = 0; x < a.width; ++x) {
      const o = (y * a.width + x) * 4;
      const d = Math.max(Math.abs(a.pixels[o] - b.pixels[o]), Math.abs(a.pixels[o + 1] - b.pixels[o + 1]),
                         Math.abs(a.pixels[o + 2] - b.pixels[o + 2]));
      worst = Math.max(worst, d);
      if (d <= levels) continue;
      ++off;
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.top = Math.min(box.top, y);
      box.bottom = Math.max(box.bottom, y);
    }
  }
  return {share: off / Math.max(compared, 1), worst, box: off ? box : null};
}
