// The browser build's figures beside a reference page measured in the same run, both served
// from 127.0.0.1 and loaded in Debian's chromium: the bytes the page loads (gzip), navigation
// to the first frame, main-thread work over an idle spell at a prompt, key to canvas; and the
// game's alone: the whole precompressed site as a host sends it, and the first frame of a
// reload with the service worker's cache warm against the cold one.
// Prints rows for scripts/bench's table (measure, wexhollow, reference, ratio, goal, met).
//   node bench/web/web_bench.mjs SITE_DIR [--idle-seconds N] [--keys N] [--rounds N]
import { gzipSync } from 'node:zlib';
import { existsSync, readdirSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serveSite } from '../../scripts/serve-site.mjs';
import { execFileSync } from 'node:child_process';

const [siteDir, ...rest] = process.argv.slice(2);
const setting = (name, fallback) => {
  const at = rest.indexOf(`--${name}`);
  return at >= 0 ? Number(rest[at + 1]) : fallback;
};
const idleSeconds = setting('idle-seconds', 10);
const keyCount = setting('keys', 200);
const rounds = setting('rounds', 3);
const log = (line) => process.stderr.write(`web: ${line}\n`);

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const chromiumPath = process.env.CHROMIUM ??
  execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
const browser = await chromium.launch({
  executablePath: chromiumPath,
  args: process.getuid() === 0 ? ['--no-sandbox'] : [],
});
const referenceDir = dirname(fileURLToPath(import.meta.url));
const game = await serveSite(siteDir);
const reference = await serveSite(referenceDir);
// For the keys, both pages isolated from other origins: only there does the browser's clock
// step in microseconds rather than in tenths of a millisecond, coarser than what is measured.
const kIsolated = { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' };
const isolatedGame = await serveSite(siteDir, 0, kIsolated);
const isolatedReference = await serveSite(referenceDir, 0, kIsolated);
const pages = {
  game: { address: game.address, isolatedAddress: isolatedGame.address, hook: 'wexhollow',
          mark: 'wexhollow-first-frame' },
  reference: { address: `${reference.address}reference.html`,
               isolatedAddress: `${isolatedReference.address}reference.html`, hook: 'reference',
               mark: 'reference-first-frame' },
};

// A fresh profile each time: nothing cached, nothing stored.
async function freshPage(which, prepare = null, isolated = false) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  if (prepare) await prepare(await context.newCDPSession(page));
  const bodies = [];
  page.on('response', async (response) => {
    try {
      bodies.push(await response.body());
    } catch {
      // a response without a body (a redirect) loads nothing
    }
  });
  await page.goto(isolated ? pages[which].isolatedAddress : pages[which].address, { waitUntil: 'load' });
  await page.waitForFunction((mark) => performance.getEntriesByName(mark).length > 0,
                             pages[which].mark, { timeout: 60_000 });
  return { page, context, bodies };
}

async function bytesAndFirstFrame(which) {
  const { page, context, bodies } = await freshPage(which);
  await page.waitForLoadState('networkidle');
  const gzipBytes = bodies.reduce((sum, body) => sum + gzipSync(body, { level: 9 }).length, 0);
  const firstFrame = await page.evaluate((mark) => performance.getEntriesByName(mark)[0].startTime,
                                         pages[which].mark);
  await context.close();
  return { gzipBytes, firstFrame };
}

// At the name prompt for the game, on the canvas for the reference.
async function atPrompt(which, isolated = false) {
  const opened = await freshPage(which, null, isolated);
  if (which === 'game') {
    const until = (text) => opened.page.waitForFunction(
      (wanted) => window.wexhollow.text().includes(wanted), text, { timeout: 60_000, polling: 50 });
    await until('!WEXHOLLOW!');
    await opened.page.keyboard.press('Enter');
    await until('Press Enter');
    await opened.page.keyboard.press('Enter');
    await until('Load game or a new game(L/N)?');
    await opened.page.keyboard.type('n');
    await opened.page.keyboard.press('Enter');
    await until('Alright, whats your name?');
  }
  return opened;
}

// Main-thread task time (the browser's own count) over the idle spell.
async function idleBusy(which) {
  const { page, context } = await atPrompt(which);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const taskTime = async () => (await session.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskTime();
  await new Promise((done) => setTimeout(done, idleSeconds * 1000));
  const busy = (await taskTime()) - before;
  await context.close();
  return busy * 1000;
}

// At the name prompt, isolated from other origins (for the fine clock), with the key times
// taken by a listener ahead of the page's own.
async function readyForKeys(which) {
  const opened = await atPrompt(which, true);
  if (!await opened.page.evaluate(() => crossOriginIsolated)) throw new Error(`${which}: not isolated`);
  await opened.page.evaluate(() => {
    window.keyTimes = [];
    document.addEventListener('keydown', (event) => window.keyTimes.push(event.timeStamp), true);
  });
  return opened;
}

// From the key event's time to the canvas painted with it.
async function timeKey(page, hook, key) {
  const paintsBefore = await page.evaluate((name) => window[name].paints, hook);
  await page.keyboard.press(key);
  await page.waitForFunction(([name, count]) => window[name].paints > count,
                             [hook, paintsBefore], { timeout: 10_000, polling: 'raf' });
  return page.evaluate((name) => window[name].lastPaint - window.keyTimes.at(-1), hook);
}

// Key to canvas on both pages open at once, a key on each in turn (a character, then
// Backspace, so every key changes the screen): whatever else the machine does meanwhile
// weighs on both alike.
async function keysInTurns() {
  const opened = { game: await readyForKeys('game'), reference: await readyForKeys('reference') };
  const latencies = { game: [], reference: [] };
  for (let i = 0; i < keyCount; ++i) {
    for (const which of ['game', 'reference']) {
      latencies[which].push(await timeKey(opened[which].page, pages[which].hook, i % 2 ? 'Backspace' : 'a'));
    }
  }
  for (const { context } of Object.values(opened)) await context.close();
  return { game: median(latencies.game), reference: median(latencies.reference) };
}

// Every file of the site as a host sends it: its brotli copy where the build wrote one.
function precompressedSiteBytes() {
  return readdirSync(siteDir).filter((name) => !/\.(gz|br)$/.test(name)).reduce((sum, name) => {
    const copy = join(siteDir, `${name}.br`);
    return sum + statSync(existsSync(copy) ? copy : join(siteDir, name)).size;
  }, 0);
}

// A player's network rather than this machine's loopback, where a cache has nothing to save.
const kPlayersNetwork = { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };

// The first frame of a first visit, then of a reload once the service worker holds the site,
// both over the player's network.
async function coldAndWarm() {
  const { page, context } = await freshPage('game', async (session) => {
    await session.send('Network.enable');
    await session.send('Network.emulateNetworkConditions', kPlayersNetwork);
  });
  const firstFrame = () => page.evaluate(() => performance.getEntriesByName('wexhollow-first-frame')[0].startTime);
  const cold = await firstFrame();
  for (;;) {
    const held = await page.evaluate(async () => navigator.serviceWorker.controller !== null &&
      (await caches.keys()).some((name) => name.startsWith('wexhollow-site-')));
    if (held) break;
    await new Promise((later) => setTimeout(later, 50));
  }
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('wexhollow-first-frame').length > 0,
                             null, { timeout: 60_000 });
  const warm = await firstFrame();
  await context.close();
  return { cold, warm };
}

const results = { game: [], reference: [] };
const reloads = [];
for (let round = 0; round < rounds; ++round) {
  const measured = {};
  for (const which of ['game', 'reference']) {
    measured[which] = { ...await bytesAndFirstFrame(which), busy: await idleBusy(which) };
  }
  const latency = await keysInTurns();
  for (const which of ['game', 'reference']) {
    results[which].push({ ...measured[which], latency: latency[which] });
    log(`round ${round + 1} ${which}: ${JSON.stringify(results[which].at(-1))}`);
  }
  reloads.push(await coldAndWarm());
  log(`round ${round + 1} reload: ${JSON.stringify(reloads.at(-1))}`);
}
await browser.close();
for (const served of [game, reference, isolatedGame, isolatedReference]) served.server.close();

const of = (which, key, pick) => pick(results[which].map((r) => r[key]));
const worst = (values) => Math.max(...values);
const ratio = (a, b) => (b > 0 ? `${(a / b).toFixed(2)}x` : '-');
const row = (...cells) => console.log(cells.join('\t'));
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value, digits = 1) => `${value.toFixed(digits)} ms`;

const bytes = [of('game', 'gzipBytes', worst), of('reference', 'gzipBytes', worst)];
row('browser: everything the page loads, gzip', kb(bytes[0]), kb(bytes[1]), ratio(...bytes),
    '<= 120 KB', bytes[0] <= 120 * 1024 ? 'yes' : 'no');
const first = [of('game', 'firstFrame', median), of('reference', 'firstFrame', median)];
row(`browser: navigation to the first intro frame, median of ${rounds}`, ms(first[0]), ms(first[1]),
    ratio(...first), '<= 3x', first[0] <= 3 * first[1] ? 'yes' : 'no');
const busy = [of('game', 'busy', worst), of('reference', 'busy', worst)];
row(`browser: main-thread work in ${idleSeconds} s at a prompt (worst)`, ms(busy[0], 3), ms(busy[1], 3),
    ratio(...busy), '<= 5 ms', busy[0] <= 5 * idleSeconds / 10 ? 'yes' : 'no');
const latency = [of('game', 'latency', median), of('reference', 'latency', median)];
row(`browser: key to canvas, median of ${keyCount} keys`, ms(latency[0], 2), ms(latency[1], 2),
    ratio(...latency), '<= 1.2x', latency[0] <= 1.2 * latency[1] ? 'yes' : 'no');
const siteBytes = precompressedSiteBytes();
row('browser: the whole site precompressed (brotli), with service worker and manifest', kb(siteBytes), '-', '-',
    '<= 250 KB', siteBytes <= 250 * 1024 ? 'yes' : 'no');
const warmReload = [median(reloads.map((r) => r.warm)), median(reloads.map((r) => r.cold))];
row(`browser: first frame of a reload with the cache warm (against cold), 10 Mbit/s 40 ms, median of ${rounds}`,
    ms(warmReload[0]), ms(warmReload[1]), ratio(...warmReload), '<= 0.6x',
    warmReload[0] <= 0.6 * warmReload[1] ? 'yes' : 'no');
