// The browser build's files in a real browser: saves kept in its storage over a reload,
// moved to and from the desktop program byte for byte, recordings played back.
//   WEXHOLLOW_SITE=build-web/site WEXHOLLOW_DESKTOP=build/wexhollow node --test tests/web/
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  dayWithBingoSavedAs, downloadFile, newGame, openGame, runDesktop, screenText, startSite,
  typeKeys, waitForEnd, waitForText,
} from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const desktop = process.env.WEXHOLLOW_DESKTOP ?? 'build/wexhollow';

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

  test('a second tab of the same browser does not play over the files of the first', async () => {
    const first = await openGame(site);
    await waitForText(first.page, 'Game graphics and other enhancements by:');
    const second = await openGame(site, '', first.context);
    await second.page.getByText('The game is open in another tab of this browser.').waitFor();
    await first.page.close();
    await second.page.click('#play-again');
    await waitForText(second.page, 'Game graphics and other enhancements by:');
    await first.context.close();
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

  test('an upload is refused, in the game\'s words, unless the game can type its name', async () => {
    const { page, context, errors } = await openGame(site);
    await waitForText(page, 'Game graphics and other enhancements by:');
    await page.click('#files-button');
    const upload = (name) => page.setInputFiles('#upload', {
      name, mimeType: 'application/octet-stream', buffer: Buffer.from('x'),
    });
    const message = () => page.locator('#file-message').textContent();
    const refused = [
      '日本.DAT',        // no character of code page 437
      'A\u0085B.DAT',    // a C1 control
      '\u202eTAD.exe',   // a right-to-left override
      '\u263a.DAT',      // a glyph of the code page, but on a control byte no key types
      '.hidden',         // hidden: a save being written goes by such a name
    ];
    for (const name of refused) {
      await upload(name);
      await page.waitForFunction((shown) =>
        document.getElementById('file-message').textContent === `Bad file name: ${shown}`, name);
    }
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), []);
    assert.equal(await page.locator('#file-list li').count(), 0);
    // The code page's own letters are names the game types.
    await upload('CAF\u00e9.DAT');
    await page.getByText('CAF\u00e9.DAT uploaded').waitFor();
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), ['CAF\u00e9.DAT']);
    assert.equal(await message(), 'CAF\u00e9.DAT uploaded');
    assert.deepEqual(errors, []);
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
