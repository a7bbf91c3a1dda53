// The page on a phone and from the keyboard: the pad answers the game without the phone's
// keyboard, whose own key brings it up for a name; a tap on the screen ends a pause; the
// keys go back to the game after the page's controls; full screen only where it exists.
//   WEXHOLLOW_SITE=build-web/site node --test tests/web/
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, screenText, startSite, typeKeys, waitForText } from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let site;
before(async () => {
  site = await startSite(siteDir);
});
after(() => site.close());

// Taps the pad's keys: '\n' is Enter, '\b' Backspace.
async function tapPad(page, keys) {
  for (const key of keys) {
    const name = { '\n': 'Enter', '\b': 'Backspace' }[key] ?? key;
    await page.tap(`#pad [data-key="${name}"]`);
  }
}

const focusedId = (page) => page.evaluate(() => document.activeElement?.id ?? '');

describe('a phone', () => {
  test('a new game and the menu are answered with the pad alone, the focus never moved', async () => {
    const context = await site.browser.newContext(phone);
    const { page, errors } = await openGame(site, '?seed=4711', context);
    await waitForText(page, '!WEXHOLLOW!');
    // Every key of the pad is a touch target of at least 44 CSS pixels each way.
    for (const box of await page.locator('#pad button').evaluateAll((keys) =>
      keys.map((key) => key.getBoundingClientRect().toJSON()))) {
      assert.ok(box.width >= 44 && box.height >= 44, JSON.stringify(box));
    }
    const focusedBefore = await focusedId(page);
    await tapPad(page, '\n');
    await waitForText(page, 'Press Enter');
    await tapPad(page, '\n');
    await waitForText(page, 'Load game or a new game(L/N)?');
    await tapPad(page, 'N\n');
    await waitForText(page, 'Alright, whats your name?');
    await tapPad(page, 'LY\b\b');
    assert.equal(await focusedId(page), focusedBefore);
    await page.tap('#keyboard-key');
    assert.equal(await focusedId(page), 'typing');
    assert.equal(await page.getAttribute('#typing', 'inputmode'), 'text');
    // The phone's keyboard types into the hidden field, which hands the text on at once.
    await page.locator('#typing').evaluate((field) => {
      field.value = 'Maud';
      field.dispatchEvent(new InputEvent('input', { inputType: 'insertText', data: 'Maud' }));
    });
    assert.equal(await page.locator('#typing').inputValue(), '');
    await waitForText(page, 'Alright, whats your name?Maud');
    // The pad's Enter leaves the phone's keyboard up: the focus stays in its field.
    await tapPad(page, '\n');
    await waitForText(page, 'Maud ? Kinda gay name');
    assert.equal(await focusedId(page), 'typing');
    // A tap on the screen ends the pause, and leaves the keyboard up too.
    await page.tap('#screen');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    assert.equal(await focusedId(page), 'typing');
    await page.tap('#keyboard-key');
    assert.equal(await page.getAttribute('#typing', 'inputmode'), 'none');
    await tapPad(page, '1\n');
    await waitForText(page, 'HEALTH');
    await tapPad(page, '\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await tapPad(page, '7\n');
    await waitForText(page, 'WHERE TO:');
    await tapPad(page, '5\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a tap on the screen ends a pause as a key does', async () => {
    const context = await site.browser.newContext(phone);
    const { page } = await openGame(site, '', context);
    await waitForText(page, '!WEXHOLLOW!');
    await page.tap('#screen');
    await page.waitForFunction(() => !window.wexhollow.text().includes('!WEXHOLLOW!'));
    await tapPad(page, '\n');
    await waitForText(page, 'Press Enter');
    await context.close();
  });

  for (const { name, layout } of [{ name: 'upright', layout: { width: 390, height: 844 } },
                                  { name: 'on its side', layout: { width: 844, height: 390 } }]) {
    test(`${name}, the screen and the whole pad are in view`, async () => {
      const context = await site.browser.newContext({ ...phone, viewport: layout });
      const { page } = await openGame(site, '', context);
      await waitForText(page, '!WEXHOLLOW!');
      const boxes = await page.evaluate(() => [document.getElementById('screen'),
        ...document.querySelectorAll('#pad button')].map((item) => item.getBoundingClientRect().toJSON()));
      for (const box of boxes) {
        assert.ok(box.left >= 0 && box.top >= 0 && box.right <= layout.width + 0.5 &&
                  box.bottom <= layout.height + 0.5, JSON.stringify(box));
      }
      const [screen, ...keys] = boxes;
      assert.ok(keys.every((key) => name === 'upright' ? key.top >= screen.bottom - 0.5
                                                       : key.left >= screen.right - 0.5));
      await context.close();
    });
  }

  test('full screen is offered only where the browser has it', async () => {
    const offered = async (has) => {
      const context = await site.browser.newContext(phone);
      if (!has) {
        // As on an iPhone: neither the standard nor the prefixed full screen.
        await context.addInitScript(() => {
          for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled']) {
            Object.defineProperty(Document.prototype, name, { get: () => false });
          }
        });
      }
      const { page } = await openGame(site, '', context);
      await waitForText(page, 'Game graphics and other enhancements by:');
      const visible = await page.isVisible('#full-screen');
      await context.close();
      return visible;
    };
    assert.equal(await offered(true), true);
    assert.equal(await offered(false), false);
  });
});

describe('the focus', () => {
  test("after the page's controls and Escape, digits and Enter answer the game", async () => {
    const { page, context } = await openGame(site, '?seed=4711');
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    await typeKeys(page, '\nn\nMaud\n\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await page.click('#files-button');
    assert.ok(await page.isVisible('#files'));
    await page.keyboard.press('Escape');
    assert.ok(await page.isHidden('#files'));
    assert.equal(await focusedId(page), 'stage');
    await page.click('#files-button');
    await page.click('#files-button');
    assert.ok(await page.isHidden('#files'));
    await page.click('#whole-scale');
    await page.click('#screenshot');
    await typeKeys(page, '1\n');
    await waitForText(page, 'HEALTH');
    await context.close();
  });

  test('the tab stops are the visible controls and the game area, with a focus ring', async () => {
    const { page, context } = await openGame(site);
    await waitForText(page, '!WEXHOLLOW!');
    // Once round the page's stops, until the focus leaves the page or comes back.
    const stops = [];
    for (let tab = 0; tab < 30; ++tab) {
      await page.keyboard.press('Tab');
      const stop = await page.evaluate(() => {
        const item = document.activeElement;
        if (!item || item === document.body) return null;
        const box = item.getBoundingClientRect();
        const style = getComputedStyle(item);
        return { id: item.id, role: item.getAttribute('role'), label: item.getAttribute('aria-label'),
                 seen: box.width > 1 && box.height > 1 && style.opacity !== '0' && style.visibility !== 'hidden',
                 ring: style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
      });
      if (!stop || stops.some((seen) => seen.id === stop.id)) break;
      stops.push(stop);
    }
    for (const stop of stops) assert.ok(stop.seen && stop.ring, JSON.stringify(stop));
    const game = stops.find((stop) => stop.id === 'stage');
    assert.ok(game, JSON.stringify(stops));
    assert.equal(game.role, 'application');
    assert.ok(game.label);
    // From the game area, keys go to the game.
    while ((await focusedId(page)) !== 'stage') await page.keyboard.press('Tab');
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    assert.ok(!(await screenText(page)).includes('!WEXHOLLOW!'));
    await context.close();
  });
});
