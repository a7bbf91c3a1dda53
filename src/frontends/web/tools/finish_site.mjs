// The site's last build step, once every other file is in place:
//   node finish_site.mjs SITE_DIR SERVICE_WORKER_TEMPLATE
// - writes the program's size on the page's loading bar;
// - writes service-worker.js from its template with the build's version (a hash of every
//   file the site serves) and the list of those files, so a new build is a new cache, whole;
// - writes a gzip and a brotli copy beside each file, for a host that serves them as they are.
import { createHash } from 'node:crypto';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { join, relative } from 'node:path';

const [site, template] = process.argv.slice(2);
const kServiceWorker = 'service-worker.js';
const compressed = /\.(gz|br)$/;

function filesUnder(dir) {
  return readdirSync(dir).sort().flatMap((name) => {
    const path = join(dir, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [relative(site, path)];
  });
}

for (const name of filesUnder(site).filter((file) => compressed.test(file))) {
  rmSync(join(site, name));
}
// The program's size on the page's loading bar: a compressed download's length tells the
// page nothing of the bytes it reads.
const page = join(site, 'index.html');
const programBytes = statSync(join(site, 'wexhollow.wasm')).size;
writeFileSync(page, readFileSync(page, 'utf8')
  .replace(/data-program-bytes="\d*"/, `data-program-bytes="${programBytes}"`));

const served = filesUnder(site).filter((name) => name !== kServiceWorker);
const hash = createHash('sha256');
for (const name of served) hash.update(`${name}\0`).update(readFileSync(join(site, name)));
const version = hash.digest('hex').slice(0, 16);

const worker = readFileSync(template, 'utf8')
  .replace("'@SITE_VERSION@'", JSON.stringify(version))
  .replace("['@SITE_FILES@']", JSON.stringify(served));
writeFileSync(join(site, kServiceWorker), worker);

// Files a browser takes as they are gain nothing from a second compression.
const alreadyCompressed = /\.(png)$/;
for (const name of [...served, kServiceWorker].filter((file) => !alreadyCompressed.test(file))) {
  const bytes = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(join(site, `${name}.br`), brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}
console.log(`site version ${version}`);
