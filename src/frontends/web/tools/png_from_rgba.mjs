// Turns the square raw RGBA images site_icons drew into PNG files beside them (node's own
// zlib: the browser build has no PNG library), and removes the raw ones.
//   node png_from_rgba.mjs DIR
import { deflateSync } from 'node:zlib';
import { readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const tail = Buffer.alloc(4);
  tail.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, tail]);
}

// The image's colours in the order they first come, if there are at most 256 of them (an
// icon's few): then a palette and a byte a pixel, a fraction of the RGBA bytes.
function paletteOf(rgba) {
  const colours = new Map();
  for (let at = 0; at < rgba.length; at += 4) {
    const colour = rgba.readUInt32BE(at);
    if (!colours.has(colour)) colours.set(colour, colours.size);
    if (colours.size > 256) return null;
  }
  return colours;
}

// Each row behind its filter byte (none), as PNG's image data holds it.
function filteredRows(pixels, rowBytes, side) {
  const rows = Buffer.alloc(side * (rowBytes + 1));
  for (let y = 0; y < side; y += 1) pixels.copy(rows, y * (rowBytes + 1) + 1, y * rowBytes, (y + 1) * rowBytes);
  return rows;
}

function png(rgba, side) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(side, 0);
  header.writeUInt32BE(side, 4);
  const palette = paletteOf(rgba);
  let chunks;
  if (palette) {
    header.set([8, 3, 0, 0, 0], 8);  // 8 bits a pixel, a palette's index, no interlace
    const colours = [...palette.keys()];
    const indices = Buffer.alloc(side * side);
    for (let at = 0; at < indices.length; at += 1) indices[at] = palette.get(rgba.readUInt32BE(at * 4));
    chunks = [
      chunk('PLTE', Buffer.from(colours.flatMap((colour) => [colour >>> 24, (colour >>> 16) & 0xff, (colour >>> 8) & 0xff]))),
      chunk('tRNS', Buffer.from(colours.map((colour) => colour & 0xff))),
      chunk('IDAT', deflateSync(filteredRows(indices, side, side), { level: 9 })),
    ];
  } else {
    header.set([8, 6, 0, 0, 0], 8);  // 8 bits a channel, RGBA, no interlace
    chunks = [chunk('IDAT', deflateSync(filteredRows(rgba, side * 4, side), { level: 9 }))];
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    ...chunks,
    chunk('IEND', Buffer.alloc(0)),
  ]);
}

const dir = process.argv[2];
for (const name of readdirSync(dir).filter((file) => file.endsWith('.rgba'))) {
  const rgba = readFileSync(join(dir, name));
  const side = Math.sqrt(rgba.length / 4);
  if (!Number.isInteger(side)) throw new Error(`${name}: not a square image`);
  writeFileSync(join(dir, name.replace(/\.rgba$/, '.png')), png(rgba, side));
  rmSync(join(dir, name));
}
