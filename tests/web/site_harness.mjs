// What every browser test needs: the built site served on 127.0.0.1, Debian's chromium
// driven by playwright-core, and waits for what the page shows. Every wait is bounded and
// polls the page; none depends on how fast the machine is.
import { execFileSync, spawn } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serveSite } from '../../scripts/serve-site.mjs';

const kWait = 60_000;

// The browser: $CHROMIUM, or chromium from PATH. Root cannot use chromium's sandbox.
function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim();
}

export async function startSite(siteDir) {
  const { server, address } = await serveSite(siteDir);
  const args = process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [];
  const browser = await chromium.launch({ executablePath: chromiumPath(), args });
  return {
    address,
    browser,
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// A page in a browser profile of its own (its own storage), at the given query.
export async function openGame(site, query = '', context = null) {
  const ownContext = context ?? await site.browser.newContext({
    viewport: { width: 1000, height: 800 }, acceptDownloads: true,
  });
  const page = await ownContext.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(site.address + query);
  return { page, context: ownContext, errors };
}

// A browser profile whose page shows the screen at the whole-number scale (the player's
// setting, kept in the browser).
export async function wholeScaleContext(site, options = { viewport: { width: 1000, height: 800 } }) {
  const context = await site.browser.newContext(options);
  await context.addInitScript(() => localStorage.setItem('wexhollow-scale', 'whole'));
  return context;
}

export const screenText = (page) => page.evaluate(() => window.wexhollow.text());

// A page being loaded again has no hook until its script runs: the wait goes on meanwhile.
export async function waitForText(page, text) {
  try {
    await page.waitForFunction((wanted) => window.wexhollow?.text().includes(wanted), text,
                               { timeout: kWait, polling: 50 });
  } catch (error) {
    throw new Error(`the screen never showed "${text}"; it shows:\n${await screenText(page)}`);
  }
}

export async function waitForEnd(page) {
  await page.waitForFunction(() => window.wexhollow.status !== null, null, { timeout: kWait });
  return page.evaluate(() => window.wexhollow.status);
}

// Types keys as a player would: '\n' is Enter, '\b' Backspace.
export async function typeKeys(page, keys) {
  for (const key of keys) {
    if (key === '\n') await page.keyboard.press('Enter');
    else if (key === '\b') await page.keyboard.press('Backspace');
    else await page.keyboard.type(key);
  }
}

// The bytes of a file the page offers for download from its file list.
export async function downloadFile(page, name) {
  if (await page.locator('#files').isHidden()) await page.click('#files-button');
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: kWait }),
    page.click(`text=Download ${name}`),
  ]);
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  return Buffer.concat(chunks);
}

// The screen's own pixels as the page's Screenshot button downloads them (a PNG).
export async function downloadScreenshot(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download', { timeout: kWait }),
    page.click('#screenshot'),
  ]);
  const stream = await download.createReadStream();
  const chunks = [];
  for await (const chunk of stream) chunks.push(chunk);
  return Buffer.concat(chunks);
}

// The visible canvas's pixels and where the screen's image lies on it.
export async function canvasPixels(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, data: Array.from(data),
             viewport: window.wexhollow.viewport() };
  });
}

// Runs the desktop program as a text stream with these keys; resolves with its status.
export function runDesktop(program, keys, args) {
  return new Promise((resolve, reject) => {
    const child = spawn(program, args, { stdio: ['pipe', 'ignore', 'inherit'] });
    child.on('error', reject);
    child.on('exit', (status) => resolve(status));
    child.stdin.end(keys);
  });
}

// --- what the tests share -----------------------------------------------------------

export const kVgaRed = [170, 0, 0];
export const kWhite = [255, 255, 255];
export const kVgaPalette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

export const newGame = (name) => `\n\nN\n${name}\n\n`;
// A whole day with a bingo visit (its cards and its winnings come from the seed), then a
// save and the exit. The Enters end the visits of the seeds below; with other seeds the
// player may be asked to quit a winning streak and play on.
export const dayWithBingoSavedAs = (name) =>
  `${newGame('ANN')}7\n2\n\n4\n${'\n'.repeat(400)}5\nY\n${'\n'.repeat(8)}8\n${name}\ny\n`;

// The colour of the screen's image pixel (x, y) as the canvas shows it: the middle of the
// canvas pixels it covers.
export function shownColour(pixels, x, y) {
  const v = pixels.viewport;
  const cx = v.x + Math.floor(((x + 0.5) * v.width) / v.imageWidth);
  const cy = v.y + Math.floor(((y + 0.5) * v.height) / v.imageHeight);
  const at = (cy * pixels.width + cx) * 4;
  return pixels.data.slice(at, at + 3);
}

export function countColour(pixels, colour) {
  let count = 0;
  for (let at = 0; at < pixels.data.length; at += 4) {
    if (pixels.data[at] === colour[0] && pixels.data[at + 1] === colour[1] &&
        pixels.data[at + 2] === colour[2]) ++count;
  }
  return count;
}
