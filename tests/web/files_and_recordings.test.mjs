// The browser build's files in a real browser: saves kept in its storage over a reload,
// moved to and from the desktop program byte for byte, recordings played back.
//   WEXHOLLOW_SITE=build-web/site WEXHOLLOW_DESKTOP=build/wexhollow node --test tests/web/
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  dayWithBingoSavedAs, downloadFile, newGame, openGame, runDesktop, screenText, startSite,
  typeKeys, waitForEnd, waitForText,
} from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const desktop = process.env.WEXHOLLOW_DESKTOP ?? 'build/wexhollow';

// A recording the game replays, made longer by `pads` files of 64 KiB that the game never
// opens, after its header; as the parts of a file, for node and for the page alike.
function paddedRecording(recording, pads) {
  const lines = recording.split('\n');
  const header = `${lines.slice(0, 4).join('\n')}\n`;
  const hex = '00'.repeat(65536);
  const padding = Array.from({ length: pads }, (_, n) =>
    `file PAD${String(n).padStart(4, '0')}.DAT 65536 ${hex}\n`);
  return [header, ...padding, lines.slice(4).join('\n')];
}

// A port of this machine where nothing listens.
async function closedPort() {
  const server = createServer();
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  const { port } = server.address();
  await new Promise((closed) => server.close(closed));
  return port;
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

  test('recordings past session storage\'s 5 MiB play, picked or dropped; past 64 MiB the desktop\'s refusal', async () => {
    const recording = join(work, 'short.rec');
    const dir = mkdtempSync(join(work, 'recorded-'));
    assert.equal(await runDesktop(desktop, `${newGame('ANN')}8\nREC\ny\n`, ['--record', recording, '--dir', dir]), 0);
    const short = readFileSync(recording, 'utf8');
    for (const [name, pads] of [['long.rec', 42], ['huge.rec', 520]]) {
      const parts = paddedRecording(short, pads);
      writeFileSync(join(work, name), parts.join(''));
      const onDesktop = spawnSync(resolve(desktop), ['--replay', name], { cwd: work, input: '', encoding: 'utf8' });
      for (const how of ['picked', 'dropped']) {
        const { page, context, errors } = await openGame(site, '?speed=1000');
        await waitForText(page, 'Game graphics and other enhancements by:');
        const handedOver = page.waitForEvent('load');
        if (how === 'picked') {
          await page.click('#files-button');
          await page.setInputFiles('#replay', join(work, name));
        } else {
          await page.evaluate(`window.paddedRecording = ${paddedRecording}`);
          await page.evaluate(({ text, count, file }) => {
            const data = new DataTransfer();
            data.items.add(new File(window.paddedRecording(text, count), file));
            document.dispatchEvent(new DragEvent('drop', { dataTransfer: data }));
          }, { text: short, count: pads, file: name });
        }
        await handedOver;
        const status = await waitForEnd(page);
        assert.equal(status, onDesktop.status, `${name} ${how}`);
        if (name === 'long.rec') {
          assert.equal(status, 0);
          assert.match(await screenText(page), /What do you want to save it as\? REC/);
        } else {
          assert.match(onDesktop.stderr, /too large to be a recording/);
          assert.equal(await page.locator('#ended-why').textContent(), onDesktop.stderr.trim());
        }
        assert.deepEqual(errors, [], `${name} ${how}`);
        await context.close();
      }
    }
  });

  test('an unreachable ?replay= starts no game and writes nothing; a new game is a choice', async () => {
    const unreachable = [
      ['missing.rec', /^missing\.rec: 404 /],
      [`http://127.0.0.1:${await closedPort()}/game.rec`, /game\.rec: /],
    ];
    for (const [address, why] of unreachable) {
      const { page, context, errors } = await openGame(site, `?replay=${encodeURIComponent(address)}&speed=4&seed=7`);
      await page.getByText('The recording could not be fetched.').waitFor();
      assert.match(await page.locator('#ended-why').textContent(), why);
      assert.deepEqual(await page.evaluate(async () => ({
        paints: window.wexhollow.paints,
        databases: (await indexedDB.databases()).map((database) => database.name),
      })), { paints: 0, databases: [] });
      await Promise.all([page.waitForEvent('load'), page.click('#new-game')]);
      assert.equal(new URL(page.url()).search, '?seed=7');
      await waitForText(page, 'Game graphics and other enhancements by:');
      assert.deepEqual(errors, []);
      await context.close();
    }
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
    // The program there started before the lock was known: no frame of it stays on the canvas.
    assert.equal(await second.page.evaluate(() => {
      const canvas = /** @type {HTMLCanvasElement} */ (document.getElementById('screen'));
      const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
      return data.some((value, at) => at % 4 !== 3 && value !== 0);
    }), false);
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
