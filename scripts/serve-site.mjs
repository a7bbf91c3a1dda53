// Serves a folder of static files on 127.0.0.1, as any web host would: plain files, the
// right content types, and a file's precompressed copy beside it (NAME.br, NAME.gz) to a
// browser that takes that encoding. Prints the address; a port of 0 takes a free one.
//   node scripts/serve-site.mjs DIR [PORT]
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { pathToFileURL } from 'node:url';

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The copies the site's build writes, best first.
const kEncodings = [['br', '.br'], ['gzip', '.gz']];

// The file's bytes in the best encoding the request accepts that has a copy beside it.
async function encodedFile(file, accepted) {
  for (const [encoding, suffix] of kEncodings) {
    if (!accepted.includes(encoding)) continue;
    try {
      return { body: await readFile(file + suffix), encoding };
    } catch {
      // no copy in this encoding
    }
  }
  return { body: await readFile(file), encoding: null };
}

// `headers` go with every file (the benchmarks' cross-origin isolation).
export function serveSite(root, port = 0, headers = {}) {
  const top = resolve(root);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = normalize(join(top, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(top)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const accepted = String(request.headers['accept-encoding'] ?? '').split(/\s*,\s*/)
        .map((entry) => entry.split(';')[0]);
      const { body, encoding } = await encodedFile(file, accepted);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
        Vary: 'Accept-Encoding',
        ...(encoding ? { 'Content-Encoding': encoding } : {}),
        ...headers,
      });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((done) => {
    server.listen(port, '127.0.0.1', () => {
      done({ server, address: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [root, port = '8000'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node scripts/serve-site.mjs DIR [PORT]');
    process.exit(2);
  }
  const { address } = await serveSite(root, Number(port));
  console.log(`Wexhollow is served at ${address} (Ctrl+C stops the server)`);
}
