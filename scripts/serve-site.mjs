// Serves a folder of static files on 127.0.0.1, as any web host would: plain files, the
// right content types, nothing else. Prints the address; a port of 0 takes a free one.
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
};

export function serveSite(root, port = 0) {
  const top = resolve(root);
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = normalize(join(top, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(top)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {
        'Content-Type': kTypes[extname(file)] ?? 'application/octet-stream',
        'Cache-Control': 'no-cache',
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
