// The page as an app: it loads visibly, fails and ends in words, installs and plays offline,
// takes a new build whole, deletes files, and records games the desktop replays.
//   WEXHOLLOW_SITE=build-web/site WEXHOLLOW_DESKTOP=build/wexhollow node --test tests/web/
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { after, before, describe, test } from 'node:test';
import {
  dayWithBingoSavedAs, newGame, openGame, runDesktop, startSite, typeKeys, waitForEnd, waitForText,
} from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const desktop = process.env.WEXHOLLOW_DESKTOP ?? 'build/wexhollow';
const kIntro = 'Game graphics and other enhancements by:';
const kMenu = 'WHAT DO YOU WANT TO DO?';
const kWait = 60_000;
// Words of the toolchain or of a status that must never reach the player.
const kNotForPlayers = /status|Aborted|ASSERTIONS|wasm|RuntimeError|130/;

let site;
let work;
before(async () => {
  site = await startSite(siteDir);
  work = mkdtempSync(join(tmpdir(), 'wexhollow-app-'));
});
after(async () => {
  await site.close();
  rmSync(work, { recursive: true, force: true });
});

// A context whose pages the site's service worker never serves, so that a route or a
// throttle meets every request.
const plainContext = () => site.browser.newContext({ serviceWorkers: 'block', acceptDownloads: true });

const endedWords = async (page) => ({
  headline: await page.locator('#ended-title').textContent(),
  why: await page.locator('#ended-why').textContent(),
});

// Once this build's worker controls the page and holds the site in its cache: its name.
async function cachedVersion(page) {
  const deadline = Date.now() + kWait;
  for (;;) {
    const names = await page.evaluate(async () => (navigator.serviceWorker.controller === null ? []
      : (await caches.keys()).filter((name) => name.startsWith('wexhollow-site-'))));
    if (names.length) return names;
    assert.ok(Date.now() < deadline, 'the service worker never took the page');
    await new Promise((later) => setTimeout(later, 100));
  }
}

describe('loading and failing', () => {
  test('on a slow network a progress bar shows before the first frame and goes with it', async () => {
    const context = await plainContext();
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 150 * 1024, uploadThroughput: 50 * 1024,
    });
    await page.goto(site.address, { waitUntil: 'commit' });
    // Part of the program has arrived, none of the screen.
    await page.waitForFunction(() => {
      const bar = document.getElementById('loading-bar');
      return bar && bar.checkVisibility() && bar.value > 0 && bar.value < 1 && !window.wexhollow?.paints;
    }, null, { timeout: kWait, polling: 20 });
    await waitForText(page, kIntro);
    assert.equal(await page.locator('#loading').isVisible(), false);
    await context.close();
  });

  // The program and its glue are fetched apart; either one missing stops the start in words.
  for (const name of ['wexhollow.wasm', 'wexhollow.js']) {
    test(`${name} answered 404 says so in words, and "Try again" plays once it is there`, async () => {
      const context = await plainContext();
      const page = await context.newPage();
      await page.route(`**/${name}`, (route) => route.fulfill({ status: 404, body: 'missing' }));
      await page.goto(site.address);
      assert.equal(await waitForEnd(page), 1);
      const words = await endedWords(page);
      assert.equal(words.headline, 'The game could not be started.');
      assert.match(words.why, /could not be loaded/);
      assert.doesNotMatch(words.why, kNotForPlayers);
      assert.equal(await page.locator('#loading').isVisible(), false);
      await page.unroute(`**/${name}`);
      await Promise.all([page.waitForEvent('load'), page.click('#try-again')]);
      await waitForText(page, kIntro);
      await context.close();
    });
  }

  test('a program sent as another type than application/wasm still plays', async () => {
    const context = await plainContext();
    const page = await context.newPage();
    const program = readFileSync(join(siteDir, 'wexhollow.wasm'));
    await page.route('**/wexhollow.wasm', (route) => route.fulfill({
      status: 200, contentType: 'application/octet-stream', body: program,
    }));
    await page.goto(site.address);
    await waitForText(page, kIntro);
    await context.close();
  });

  test('a program that aborts while it plays says so in words', async () => {
    const context = await plainContext();
    // Once asked, every call into the program throws: the next key's resumption is then the
    // toolchain's abort, which only the module's onAbort tells the page of.
    await context.addInitScript(() => {
      const instantiate = WebAssembly.instantiate;
      WebAssembly.instantiate = async (...how) => {
        const made = await instantiate(...how);
        const instance = made instanceof WebAssembly.Instance ? made : made.instance;
        const exports = Object.fromEntries(Object.entries(instance.exports).map(([name, value]) => [
          name, typeof value !== 'function' ? value : (...call) => {
            if (window.breakTheProgram) throw new Error('broken');
            return value(...call);
          }]));
        return made instanceof WebAssembly.Instance ? { exports } : { module: made.module, instance: { exports } };
      };
    });
    const page = await context.newPage();
    await page.goto(site.address);
    await waitForText(page, kIntro);
    await page.evaluate(() => { window.breakTheProgram = true; });
    await page.keyboard.press('Enter');
    assert.equal(await waitForEnd(page), 1);
    const words = await endedWords(page);
    assert.equal(words.headline, 'The game could not be started.');
    assert.match(words.why, /arrived damaged, or the browser stopped it/);
    assert.doesNotMatch(words.why, kNotForPlayers);
    assert.equal(await page.locator('#try-again').isVisible(), true);
    await context.close();
  });

  test('a browser without WebAssembly is told so, in words', async () => {
    const context = await plainContext();
    await context.addInitScript(() => { delete window.WebAssembly; });
    const page = await context.newPage();
    await page.goto(site.address);
    assert.equal(await waitForEnd(page), 1);
    const words = await endedWords(page);
    assert.equal(words.headline, 'The game could not be started.');
    assert.match(words.why, /it has no WebAssembly/);
    assert.equal(await page.locator('#try-again').isVisible(), true);
    await context.close();
  });

  test('where the browser refuses its storage the game plays, and the page says saves will not last', async () => {
    const context = await plainContext();
    // As some private windows do: every database refused.
    await context.addInitScript(() => {
      IDBFactory.prototype.open = () => { throw new DOMException('refused', 'InvalidStateError'); };
    });
    const page = await context.newPage();
    await page.goto(site.address);
    await waitForText(page, kIntro);
    await page.getByText('saves last only while it is open').waitFor();
    await typeKeys(page, newGame('ANN'));
    await waitForText(page, kMenu);
    await context.close();
  });
});

describe('endings', () => {
  // Each way out with the keys that take it there and the sentence the page says.
  const endings = [
    ['Ctrl+C', async (page) => {
      await waitForText(page, '!WEXHOLLOW!');
      await page.keyboard.press('Control+c');
      await waitForText(page, 'Hit any key to return to system');
      await page.keyboard.press('x');
    }, 130, /^You stopped the game with Ctrl\+C\.$/],
    // A death takes days of play: the desktop's game, recorded, dies again in the page.
    ['a death', async (page) => {
      const recording = join(work, 'death.rec');
      const dir = mkdtempSync(join(work, 'death-'));
      const nights = `${newGame('ANN')}${'5\nY\n\n\n\n'.repeat(40)}`;
      assert.equal(await runDesktop(desktop, nights, ['--seed', '1', '--record', recording, '--dir', dir]), 0);
      await page.click('#files-button');
      await Promise.all([page.waitForEvent('load'), page.setInputFiles('#replay', recording)]);
    }, 0, /^Granny died/],
    ['a save and leave', (page) => typeKeys(page, `${newGame('ANN')}8\nleft\ny\n`), 0,
     /^You saved the game as LEFT\.DAT and left\./],
  ];
  for (const [way, play, status, sentence] of endings) {
    test(`${way} ends with its sentence and no exit status`, async () => {
      const { page, context, errors } = await openGame(site, '?speed=1000');
      await waitForText(page, kIntro);
      await play(page);
      assert.equal(await waitForEnd(page), status);
      const words = await endedWords(page);
      assert.equal(words.headline, 'The game has ended.');
      assert.match(words.why, sentence);
      assert.doesNotMatch(words.why, kNotForPlayers);
      if (way === 'a save and leave') {
        // The save is offered; loading it answers the start's questions, so the intro's
        // Enters alone reach the menu (a new game would ask for a name).
        await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Load LEFT.DAT', exact: true }).click()]);
        await waitForText(page, kIntro);
        await typeKeys(page, '\n\n');
        await waitForText(page, kMenu);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test('leaving asks first only while a game has progress not yet kept', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, kIntro);
    await typeKeys(page, newGame('ANN'));
    await waitForText(page, kMenu);
    const [question] = await Promise.all([page.waitForEvent('dialog'), page.close({ runBeforeUnload: true })]);
    assert.equal(question.type(), 'beforeunload');
    await question.dismiss();
    assert.equal(page.isClosed(), false);
    // Once the game has ended there is nothing to lose: the page closes without a word.
    await typeKeys(page, '8\nkept\ny\n');
    await waitForEnd(page);
    const asked = [];
    page.on('dialog', (dialog) => asked.push(dialog.type()));
    await Promise.all([page.waitForEvent('close'), page.close({ runBeforeUnload: true })]);
    assert.deepEqual(asked, []);
    await context.close();
  });

  test('?seed=abc says what a seed is and plays on at the address without it', async () => {
    const { page, context } = await openGame(site, '?seed=abc&x=1');
    assert.equal(await waitForEnd(page), 2);
    const words = await endedWords(page);
    assert.match(words.why, /“abc” is not a seed\. A seed is a whole number from 0 to 16777215/);
    assert.doesNotMatch(words.why, /--help|status/);
    assert.equal(await page.locator('#play-again').isVisible(), false);
    await Promise.all([page.waitForEvent('load'), page.click('#without-seed')]);
    assert.equal(new URL(page.url()).search, '?x=1');
    await waitForText(page, kIntro);
    await context.close();
  });
});

describe('install and offline', () => {
  test('the manifest names its icons, each of the size it claims, and the page its icons', async () => {
    const { page, context } = await openGame(site);
    const found = await page.evaluate(async () => {
      const sizeOf = async (href) => {
        const response = await fetch(href);
        const image = await createImageBitmap(await response.blob());
        return { ok: response.ok, size: `${image.width}x${image.height}` };
      };
      const manifestLink = document.querySelector('link[rel=manifest]').href;
      const manifest = await (await fetch(manifestLink)).json();
      const icons = [];
      for (const icon of manifest.icons) {
        icons.push({ ...icon, found: await sizeOf(new URL(icon.src, manifestLink).href) });
      }
      return {
        manifest,
        icons,
        description: document.querySelector('meta[name=description]').content,
        favicon: await sizeOf(document.querySelector('link[rel=icon]').href),
        touchIcon: await sizeOf(document.querySelector('link[rel=apple-touch-icon]').href),
      };
    });
    const { manifest } = found;
    assert.equal(manifest.name, 'Wexhollow');
    assert.equal(manifest.display, 'standalone');
    assert.equal(manifest.start_url, './');
    assert.equal(manifest.description, found.description);
    assert.ok(manifest.theme_color && manifest.background_color);
    for (const icon of found.icons) assert.deepEqual(icon.found, { ok: true, size: icon.sizes }, icon.src);
    const purposes = found.icons.map((icon) => `${icon.sizes} ${icon.purpose}`);
    for (const wanted of ['192x192 any', '512x512 any', '512x512 maskable']) assert.ok(purposes.includes(wanted), wanted);
    assert.deepEqual(found.favicon, { ok: true, size: '32x32' });
    assert.deepEqual(found.touchIcon, { ok: true, size: '180x180' });
    await context.close();
  });

  test('after one visit the game starts and reaches the menu with the network off', async () => {
    const { page, context } = await openGame(site, '?seed=3');
    await waitForText(page, kIntro);
    await cachedVersion(page);
    await context.setOffline(true);
    await page.reload();
    await waitForText(page, kIntro);
    await typeKeys(page, newGame('ANN'));
    await waitForText(page, kMenu);
    await context.close();
  });

  test('a new build served in place replaces the cache whole, once the page reloads into it', async () => {
    const copy = join(work, 'site');
    cpSync(siteDir, copy, { recursive: true });
    const own = await startSite(copy);
    try {
      const { page, context } = await openGame(own);
      await waitForText(page, kIntro);
      const [first] = await cachedVersion(page);
      // The second build: its style changed, versioned and compressed by the build's own step.
      appendFileSync(join(copy, 'page.css'), '\n/* the second build */\n');
      const finished = spawnSync('node', ['src/frontends/web/tools/finish_site.mjs', copy,
                                          'src/frontends/web/service_worker.js'], { encoding: 'utf8' });
      assert.equal(finished.status, 0, finished.stderr);
      // The next visit is served by the first build's worker, which offers the second.
      await page.reload();
      await page.locator('#update').waitFor({ timeout: kWait });
      await Promise.all([page.waitForEvent('load'), page.click('#update-reload')]);
      await waitForText(page, kIntro);
      const [second, ...others] = await cachedVersion(page);
      assert.notEqual(second, first);
      assert.deepEqual(others, []);
      const style = await page.evaluate(async () => (await fetch('page.css')).text());
      assert.match(style, /the second build/);
      await context.close();
    } finally {
      await own.close();
    }
  });
});

describe('files and recordings', () => {
  test('a file deleted in the panel, after its confirmation, is gone after a reload', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, kIntro);
    await typeKeys(page, `${newGame('ANN')}8\ngone\ny\n`);
    await waitForEnd(page);
    await page.click('#files-button');
    assert.match(await page.locator('#file-list li').first().textContent(), /GONE\.DAT.*a save, 2\.8 KB, written/);
    page.once('dialog', (dialog) => dialog.dismiss());
    await page.click('text=Delete GONE.DAT');
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), ['GONE.DAT']);
    page.once('dialog', (dialog) => dialog.accept());
    await page.click('text=Delete GONE.DAT');
    await page.getByText('GONE.DAT deleted').waitFor();
    await page.reload();
    await waitForText(page, kIntro);
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), []);
    await context.close();
  });

  test('a game recorded in the page replays on the desktop to the desktop\'s own transcript', async () => {
    const keys = dayWithBingoSavedAs('SAME');
    const dir = mkdtempSync(join(work, 'desktop-'));
    const onDesktop = spawnSync(resolve(desktop), ['--seed', '2', '--dir', dir], { input: keys, encoding: 'utf8' });
    assert.equal(onDesktop.status, 0);

    const { page, context } = await openGame(site, '?seed=2');
    await waitForText(page, kIntro);
    assert.equal(await page.locator('#seed').textContent(), '2');
    await typeKeys(page, keys);
    assert.equal(await waitForEnd(page), 0);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#record')]);
    const recording = join(work, 'page.rec');
    await download.saveAs(recording);
    assert.match(readFileSync(recording, 'utf8'), /^wexhollow-recording 2\nprogram .*\nseed 2\n/);
    const replayed = spawnSync(resolve(desktop), ['--replay', recording], { input: '', encoding: 'utf8' });
    assert.equal(replayed.status, 0, replayed.stderr);
    assert.equal(replayed.stdout, onDesktop.stdout);
    await context.close();
  });

  test('"Copy link" gives the address that plays the same seed', async () => {
    const context = await site.browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const { page } = await openGame(site, '?seed=4711&x=1', context);
    await waitForText(page, kIntro);
    await page.click('#copy-link');
    await page.getByText('Link copied.').waitFor();
    const link = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(link, `${site.address}?seed=4711`);
    await context.close();
  });
});

// Each file of the site stands beside a gzip and a brotli copy of the same bytes, and the
// server sends the copy the browser takes, saying so in Content-Encoding.
test('the site\'s precompressed copies hold its bytes and are sent with their encoding', async () => {
  for (const name of ['index.html', 'page.js', 'wexhollow.js', 'wexhollow.wasm', 'service-worker.js', 'manifest.webmanifest']) {
    const bytes = readFileSync(join(siteDir, name));
    assert.deepEqual(gunzipSync(readFileSync(join(siteDir, `${name}.gz`))), bytes, name);
    assert.deepEqual(brotliDecompressSync(readFileSync(join(siteDir, `${name}.br`))), bytes, name);
  }
  for (const [accepted, sent] of [['gzip, deflate, br', 'br'], ['gzip', 'gzip'], ['identity', null]]) {
    const response = await fetch(`${site.address}wexhollow.wasm`, { headers: { 'Accept-Encoding': accepted } });
    assert.equal(response.headers.get('Content-Encoding'), sent, accepted);
    assert.deepEqual(Buffer.from(await response.arrayBuffer()), readFileSync(join(siteDir, 'wexhollow.wasm')));
  }
});
