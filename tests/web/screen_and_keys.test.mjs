// The browser build in a real browser, its screen and its keys: the canvas's pixels, the
// frame it keeps, keys as a player types, pastes and taps them, the ending.
//   WEXHOLLOW_SITE=build-web/site node --test tests/web/
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  canvasPixels, countColour, kVgaPalette, kVgaRed, kWhite, openGame, screenText, shownColour,
  startSite, typeKeys, waitForEnd, waitForText, wholeScaleContext,
} from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';

let site;
before(async () => {
  site = await startSite(siteDir);
});
after(() => site.close());

describe('the screen', () => {
  test('at the whole-number setting the intro shows the red figure in exact palette colours', async () => {
    const { page, context, errors } = await openGame(site, '', await wholeScaleContext(site));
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
    // The pinwheel has as many red pixels as the desktop draws (the renderer's own test
    // counts them), though its turns take the browser's sines here.
    const reach = Math.hypot(50, 10) + 1.5;  // a hook's farthest point from its centre
    let figureRed = 0;
    for (let y = 0; y < 480; ++y) {
      for (let x = 0; x < 640; ++x) {
        const isRed = shownColour(pixels, x, y).every((c, i) => c === kVgaRed[i]);
        if (isRed && Math.hypot(x - 310, y - 200) <= reach) ++figureRed;
      }
    }
    assert.equal(figureRed, 2195);
    assert.deepEqual(errors, []);
    await context.close();
  });

  for (const setting of ['fit', 'whole']) {
    test(`the title stands at 4:3, letterboxed on black, and follows the page size (${setting})`, async () => {
      const { page, context } = await openGame(
        site, '', setting === 'whole' ? await wholeScaleContext(site) : null);
      await waitForText(page, '!WEXHOLLOW!');
      for (const size of [{ width: 1000, height: 800 }, { width: 1400, height: 760 }]) {
        await page.setViewportSize(size);
        await page.waitForFunction((w) => document.getElementById('screen').width === w, size.width);
        const pixels = await canvasPixels(page);
        const v = pixels.viewport;
        assert.equal(v.imageWidth, 320);
        assert.equal(v.imageHeight, 200);
        assert.ok(Math.abs(v.width * 3 - v.height * 4) <= 4, `${v.width} x ${v.height}`);
        if (setting === 'whole') assert.equal(v.width % 320, 0);
        // Fitted, it takes the whole width or the whole height.
        else assert.ok(v.width === pixels.width || v.height === pixels.height, `${v.width} x ${v.height}`);
        assert.ok(v.x + v.width <= pixels.width && v.y + v.height <= pixels.height);
        const left = (Math.floor(pixels.height / 2) * pixels.width + Math.max(0, v.x - 1)) * 4;
        assert.deepEqual(pixels.data.slice(left, left + 3), [0, 0, 0]);
      }
      await context.close();
    });
  }

  // A key repaints only its rows on the canvas; a resize there and back repaints it whole.
  // Both must leave the same pixels, at one canvas pixel a pixel and at two, and fitted.
  for (const { size, scale } of [{ size: { width: 1000, height: 800 }, scale: 1 },
                                 { size: { width: 1400, height: 1100 }, scale: 2 },
                                 { size: { width: 1366, height: 768 }, scale: 'fit' }]) {
    test(`keys leave the canvas as a whole repaint does, at ${scale} canvas pixels a pixel`, async () => {
      const context = scale === 'fit' ? await site.browser.newContext({ viewport: size })
                                       : await wholeScaleContext(site, { viewport: size });
      const { page } = await openGame(site, '', context);
      await waitForText(page, '!WEXHOLLOW!');
      await typeKeys(page, '\n');
      await waitForText(page, 'Press Enter');
      await typeKeys(page, '\nn\n');
      await waitForText(page, 'Alright, whats your name?');
      await typeKeys(page, 'Maud\b\bry');
      await waitForText(page, 'Alright, whats your name?Mary');
      const shown = await page.evaluate(() => window.wexhollow.viewport());
      if (scale === 'fit') assert.ok(!Number.isInteger(shown.width / 640), `${shown.width}`);
      else assert.equal(shown.width, 640 * scale);
      const keep = () => {
        const canvas = document.getElementById('screen');
        window.keptPixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      };
      await page.evaluate(keep);
      await page.setViewportSize({ width: size.width + 40, height: size.height });
      await page.waitForFunction((w) => document.getElementById('screen').width === w, size.width + 40);
      await page.setViewportSize(size);
      await page.waitForFunction((w) => document.getElementById('screen').width === w, size.width);
      const unlike = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const now = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        if (now.length !== window.keptPixels.length) return -1;
        let count = 0;
        for (let at = 0; at < now.length; ++at) count += now[at] !== window.keptPixels[at];
        return count;
      });
      assert.equal(unlike, 0, 'canvas bytes unlike the whole repaint');
      await context.close();
    });
  }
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

  test('a paste costs time in proportion to its length and types no more than an answer keeps', async () => {
    // From the paste at the name prompt to the name taken, timed in the page; the best of a
    // few tries of each length, as a pause of the machine's lengthens one try alone.
    async function pasteName(length) {
      const { page, context, errors } = await openGame(site);
      await waitForText(page, '!WEXHOLLOW!');
      await typeKeys(page, '\n');
      await waitForText(page, 'Press Enter');
      await typeKeys(page, '\nn\n');
      await waitForText(page, 'Alright, whats your name?');
      const taken = await page.evaluate((characters) => new Promise((resolve) => {
        const text = 'abcdefghij'.repeat(characters / 10);
        const spoken = document.getElementById('spoken');
        const start = performance.now();
        new MutationObserver((changes, watch) => {
          if (!spoken.textContent.includes('Kinda gay name')) return;
          watch.disconnect();
          resolve({ milliseconds: performance.now() - start,
                    lines: Array.from(spoken.children, (line) => line.textContent) });
        }).observe(spoken, { childList: true });
        const data = new DataTransfer();
        data.setData('text/plain', text);
        document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data }));
        document.body.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }));
      }), length);
      assert.deepEqual(errors, []);
      await context.close();
      return taken;
    }
    const best = { 125_000: Infinity, 1_000_000: Infinity };
    for (let round = 0; round < 3; ++round) {
      for (const length of Object.keys(best)) {
        const taken = await pasteName(Number(length));
        best[length] = Math.min(best[length], taken.milliseconds);
        const name = 'abcdefghij'.repeat(26).slice(0, 255);
        assert.ok(taken.lines.includes(name), `the name taken is the paste's first 255 characters:\n${
          taken.lines.join('\n')}`);
      }
    }
    // Eight times the paste costs at most some eight times the time; a queue shifted key by key
    // cost sixty times.
    const ratio = best[1_000_000] / best[125_000];
    assert.ok(ratio < 16, `1 M characters took ${best[1_000_000]} ms, 125 k took ${best[125_000]} ms`);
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
