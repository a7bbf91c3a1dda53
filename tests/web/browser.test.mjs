// The browser build in a real browser: the site as a web host serves it, keys as a player
// types them, the canvas's pixels and the files the page keeps.
//   WEXHOLLOW_SITE=build-web/site WEXHOLLOW_DESKTOP=build/wexhollow node --test tests/web/
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  canvasPixels, downloadFile, openGame, runDesktop, screenText, startSite, typeKeys, waitForEnd,
  waitForText,
} from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const desktop = process.env.WEXHOLLOW_DESKTOP ?? 'build/wexhollow';

const kVgaRed = [170, 0, 0];
const kWhite = [255, 255, 255];
const kVgaPalette = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170], [170, 0, 0], [170, 0, 170], [170, 85, 0],
  [170, 170, 170], [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255], [255, 85, 85],
  [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

const newGame = (name) => `\n\nN\n${name}\n\n`;
// A whole day with a bingo visit (its cards and its winnings come from the seed), then a
// save and the exit. The Enters end the visits of the seeds below; with other seeds the
// player may be asked to quit a winning streak and play on.
const dayWithBingoSavedAs = (name) =>
  `${newGame('ANN')}7\n2\n\n4\n${'\n'.repeat(400)}5\nY\n${'\n'.repeat(8)}8\n${name}\ny\n`;

// The colour of the screen's image pixel (x, y) as the canvas shows it: the middle of the
// canvas pixels it covers.
function shownColour(pixels, x, y) {
  const v = pixels.viewport;
  const cx = v.x + Math.floor(((x + 0.5) * v.width) / v.imageWidth);
  const cy = v.y + Math.floor(((y + 0.5) * v.height) / v.imageHeight);
  const at = (cy * pixels.width + cx) * 4;
  return pixels.data.slice(at, at + 3);
}

function countColour(pixels, colour) {
  let count = 0;
  for (let at = 0; at < pixels.data.length; at += 4) {
    if (pixels.data[at] === colour[0] && pixels.data[at + 1] === colour[1] &&
        pixels.data[at + 2] === colour[2]) ++count;
  }
  return count;
}

let site;
let work;
before(async () => {
  site = await startSite(siteDir);
  work = mkdtempSync(join(tmpdir(), 'wexhollow-web-'));
});
after(async () => {
  await site.close();
  rmSync(work, { recursive: true, force: true });
});

describe('the screen', () => {
  test('the intro shows the red figure in exact palette colours, scaled whole', async () => {
    const { page, context, errors } = await openGame(site);
    await waitForText(page, 'Game graphics and other enhancements by:');
    const pixels = await canvasPixels(page);
    const v = pixels.viewport;
    assert.equal(v.width % 640, 0, 'a whole-number scale');
    assert.equal(v.width / 640, v.height / 480);
    const scale = v.width / 640;
    // The pinwheel and the credit text are the exact VGA red, nothing smoothed between.
    assert.ok(countColour(pixels, kVgaRed) >= 1500 * scale * scale, `${countColour(pixels, kVgaRed)}`);
    for (let at = 0; at < pixels.data.length; at += 4) {
      const colour = pixels.data.slice(at, at + 3);
      assert.ok(kVgaPalette.some((p) => p.every((c, i) => c === colour[i])), `${colour} at ${at / 4}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('the title stands at 4:3, letterboxed on black, and follows the page size', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, '!WEXHOLLOW!');
    for (const size of [{ width: 1000, height: 800 }, { width: 1400, height: 760 }]) {
      await page.setViewportSize(size);
      await page.waitForFunction((w) => document.getElementById('screen').width === w, size.width);
      const pixels = await canvasPixels(page);
      const v = pixels.viewport;
      assert.equal(v.imageWidth, 320);
      assert.equal(v.imageHeight, 200);
      assert.equal(v.width * 3, v.height * 4, `${v.width} x ${v.height}`);
      assert.equal(v.width % 320, 0);
      assert.ok(v.x + v.width <= pixels.width && v.y + v.height <= pixels.height);
      const left = (Math.floor(pixels.height / 2) * pixels.width + Math.max(0, v.x - 1)) * 4;
      assert.deepEqual(pixels.data.slice(left, left + 3), [0, 0, 0]);
    }
    await context.close();
  });
});

describe('playing', () => {
  test('a new game, a name, the menu, a room, a bingo card on the canvas', async () => {
    const { page, context, errors } = await openGame(site, '?seed=4711');
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    await typeKeys(page, '\n');
    await waitForText(page, 'Load game or a new game(L/N)?');
    await typeKeys(page, 'n\n');
    await waitForText(page, 'Alright, whats your name?');
    // Backspace edits the answer; a character code page 437 lacks is refused.
    await typeKeys(page, 'Rox\b');
    await page.keyboard.type('€');
    await typeKeys(page, 'se\n');
    await waitForText(page, 'Rose ? Kinda gay name, but then again its a pretty gay game.');
    await typeKeys(page, '\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await typeKeys(page, '1\n');
    await waitForText(page, 'HEALTH');
    await typeKeys(page, '\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');

    await typeKeys(page, '7\n');
    await waitForText(page, 'WHERE TO:');
    await typeKeys(page, '4\n');
    await waitForText(page, 'A ZERO WILL TAKE ITS PLACE');
    await typeKeys(page, '\n');
    await waitForText(page, 'THE NEXT NUMBER IS..');
    const rows = (await screenText(page)).split('\n');
    assert.match(rows[0], /B\s+I\s+N\s+G\s+O/);
    // The card's frame is drawn without gaps: its left and right edges run down every
    // pixel row of the five number rows, in white.
    const pixels = await canvasPixels(page);
    const right = rows[2].lastIndexOf('║');
    assert.ok(right > 0, rows.slice(0, 9).join('\n'));
    for (let y = 2 * 16; y < 7 * 16; ++y) {
      const edge = [0, 1, 2, 3, 4, 5, 6, 7].some((dx) =>
        shownColour(pixels, right * 8 + dx, y).every((c, i) => c === kWhite[i]));
      assert.ok(edge, `the right edge has a gap at pixel row ${y}`);
    }
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('pasting into a line input types the characters', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    await typeKeys(page, '\nn\n');
    await waitForText(page, 'Alright, whats your name?');
    await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', 'Pearl\n');
      document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data }));
    });
    await waitForText(page, 'Alright, whats your name?Pearl');
    await typeKeys(page, '\n');
    await waitForText(page, 'Pearl ? Kinda gay name');
    await context.close();
  });

  test('on a touch screen a tap brings up the keyboard, whose text and Enter button answer', async () => {
    const touch = await site.browser.newContext({
      viewport: { width: 800, height: 700 }, hasTouch: true, isMobile: true,
    });
    const { page } = await openGame(site, '', touch);
    await waitForText(page, '!WEXHOLLOW!');
    assert.ok(await page.locator('#enter').isVisible());
    await page.tap('#screen');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
    await page.tap('#enter');
    await waitForText(page, 'Press Enter');
    await page.tap('#enter');
    await waitForText(page, 'Load game or a new game(L/N)?');
    // An on-screen keyboard types into the hidden field, which hands the text on at once.
    await page.locator('#typing').evaluate((field) => {
      field.value = 'n';
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: 'n' }));
    });
    assert.equal(await page.locator('#typing').inputValue(), '');
    await page.tap('#enter');
    await waitForText(page, 'Alright, whats your name?');
    await touch.close();
  });

  test('Ctrl+C ends with the fatal report, then "Play again" starts anew', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, '!WEXHOLLOW!');
    await page.keyboard.press('Control+c');
    await waitForText(page, 'Hit any key to return to system');
    await page.keyboard.press('x');
    assert.equal(await waitForEnd(page), 130);
    await page.getByText('The game has ended.').waitFor();
    await page.click('#play-again');
    await waitForText(page, 'Game graphics and other enhancements by:');
    await context.close();
  });
});

describe('recordings', () => {
  test('a recording made on the desktop plays back in the page, apart from its files', async () => {
    const recording = join(work, 'desktop.rec');
    const dir = mkdtempSync(join(work, 'recorded-'));
    const keys = `${newGame('ANN')}8\nREC\ny\n`;
    assert.equal(await runDesktop(desktop, keys, ['--record', recording, '--dir', dir]), 0);

    const { page, context } = await openGame(site, '?speed=20');
    await waitForText(page, 'Game graphics and other enhancements by:');
    await page.click('#files-button');
    await Promise.all([page.waitForEvent('load'), page.setInputFiles('#replay', recording)]);
    assert.equal(await waitForEnd(page), 0);
    assert.match(await screenText(page), /What do you want to save it as\? REC/);
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), []);
    await context.close();
  });
});

describe('files', () => {
  test('a save lasts through a reload and loads again', async () => {
    const { page, context } = await openGame(site, '?seed=99');
    await typeKeys(page, '\n');  // cuts the intro short
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, `\n\nN\nRose\n\n`);
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await typeKeys(page, '8\nrose\ny\n');
    assert.equal(await waitForEnd(page), 0);
    await page.getByRole('button', { name: 'Play again' }).waitFor();
    const saved = await downloadFile(page, 'ROSE.DAT');
    assert.equal(saved.length, 2820);

    await page.reload();
    await page.waitForFunction(() => window.wexhollow.files().includes('ROSE.DAT'));
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, '\n\nL\nrose\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    assert.deepEqual(await downloadFile(page, 'ROSE.DAT'), saved);
    await context.close();
  });

  test('the same keys and seed save the same bytes as the desktop program', async () => {
    const dir = mkdtempSync(join(work, 'desktop-'));
    assert.equal(await runDesktop(desktop, dayWithBingoSavedAs('SAME'), ['--seed', '2', '--dir', dir]), 0);
    const fromDesktop = readFileSync(join(dir, 'SAME.DAT'));

    const { page, context } = await openGame(site, '?seed=2');
    await waitForText(page, 'Game graphics and other enhancements by:');
    await typeKeys(page, dayWithBingoSavedAs('SAME'));
    assert.equal(await waitForEnd(page), 0);
    assert.deepEqual(await downloadFile(page, 'SAME.DAT'), fromDesktop);
    await context.close();
  });

  test('a save made on the desktop uploads and loads; a bad name is refused', async () => {
    const dir = mkdtempSync(join(work, 'upload-'));
    assert.equal(await runDesktop(desktop, dayWithBingoSavedAs('GRAN'), ['--seed', '8', '--dir', dir]), 0);
    const fromDesktop = readFileSync(join(dir, 'GRAN.DAT'));

    const { page, context } = await openGame(site);
    await waitForText(page, 'Game graphics and other enhancements by:');
    await page.click('#files-button');
    // A name with a backslash is a path on other systems; the game refuses it as the desktop does.
    await page.setInputFiles('#upload', { name: 'a\\b.DAT', mimeType: 'application/octet-stream',
                                          buffer: Buffer.from('x') });
    await page.getByText('Bad file name: a\\b.DAT').waitFor();
    await page.setInputFiles('#upload', join(dir, 'GRAN.DAT'));
    await page.getByText('GRAN.DAT uploaded').waitFor();
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), ['GRAN.DAT']);

    await page.locator('#screen').click();  // the keys go to the game again
    await waitForText(page, '!WEXHOLLOW!');
    // Loaded and saved again under another name, the game is the desktop's to the byte.
    await typeKeys(page, '\n\nL\nGRAN\n\n8\nAGAIN\ny\n');
    assert.equal(await waitForEnd(page), 0);
    assert.deepEqual(await downloadFile(page, 'AGAIN.DAT'), fromDesktop);
    await context.close();
  });
});
