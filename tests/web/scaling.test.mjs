// The screen fitted to the page: the largest 4:3 size the canvas holds on a laptop and on a
// phone, in the canvas's real device pixels; exact square blocks at the whole-number
// setting, which the browser keeps; a change of the pixel ratio followed.
//   WEXHOLLOW_SITE=build-web/site node --test tests/web/
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { downloadScreenshot, openGame, startSite, waitForText, wholeScaleContext } from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';

let site;
before(async () => {
  site = await startSite(siteDir);
});
after(() => site.close());

// The canvas's size in device pixels as its box and the pixel ratio give it, its pixels'
// size, and where the page says it drew the screen.
const canvasSizes = (page) => page.evaluate(() => {
  const canvas = document.getElementById('screen');
  const box = canvas.getBoundingClientRect();
  return { device: { width: Math.round(box.width * devicePixelRatio), height: Math.round(box.height * devicePixelRatio) },
           pixels: { width: canvas.width, height: canvas.height }, view: window.wexhollow.viewport() };
});

// The box around the pixels that are not black, on the canvas and in the screen's own image
// (the page's screenshot, decoded by the browser).
async function litBoxes(page, screenshot) {
  return page.evaluate(async (png) => {
    const litBox = (data, width, height) => {
      const box = { left: width, top: height, right: 0, bottom: 0 };
      for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
          const at = (y * width + x) * 4;
          if (data[at] + data[at + 1] + data[at + 2] < 96) continue;
          box.left = Math.min(box.left, x);
          box.right = Math.max(box.right, x + 1);
          box.top = Math.min(box.top, y);
          box.bottom = Math.max(box.bottom, y + 1);
        }
      }
      return { width: box.right - box.left, height: box.bottom - box.top };
    };
    const canvas = document.getElementById('screen');
    const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const bitmap = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
    const copy = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    copy.drawImage(bitmap, 0, 0);
    const own = copy.getImageData(0, 0, bitmap.width, bitmap.height).data;
    return { canvas: litBox(shown, canvas.width, canvas.height), image: litBox(own, bitmap.width, bitmap.height) };
  }, [...screenshot]);
}

const displays = [
  { name: 'a 1280 x 800 laptop', options: { viewport: { width: 1280, height: 800 } } },
  { name: 'a 1366 x 768 laptop', options: { viewport: { width: 1366, height: 768 } } },
  { name: 'a phone of 390 x 844 at 3 device pixels a pixel',
    options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

describe('fitting the screen', () => {
  for (const { name, options } of displays) {
    test(`on ${name} the screen is drawn at the largest 4:3 size that fits`, async () => {
      const context = await site.browser.newContext({ ...options, acceptDownloads: true });
      const { page, errors } = await openGame(site, '', context);
      await waitForText(page, 'Game graphics and other enhancements by:');
      const { device, pixels, view } = await canvasSizes(page);
      // The canvas has as many pixels as the display gives its box, as on a real phone.
      assert.ok(Math.abs(pixels.width - device.width) <= 1 && Math.abs(pixels.height - device.height) <= 1,
                `canvas ${pixels.width} x ${pixels.height}, its box ${device.width} x ${device.height}`);
      const fittedWidth = Math.min(pixels.width, (pixels.height * 4) / 3);
      assert.ok(Math.abs(view.width - fittedWidth) <= fittedWidth * 0.02, `${view.width} for ${fittedWidth}`);
      assert.ok(Math.abs(view.height - (fittedWidth * 3) / 4) <= fittedWidth * 0.02, `${view.height}`);
      // What is drawn has that size: the intro's figure and text, measured in lit pixels.
      const lit = await litBoxes(page, await downloadScreenshot(page));
      const scale = fittedWidth / 640;
      for (const side of ['width', 'height']) {
        const drawn = lit.canvas[side] / lit.image[side];
        assert.ok(Math.abs(drawn - scale) <= scale * 0.03, `${side}: ${drawn} times, fitted ${scale}`);
      }
      assert.deepEqual(errors, []);
      await context.close();
    });
  }

  test('at the whole-number setting each screen pixel is a square block of its own colour', async () => {
    const context = await wholeScaleContext(site, { viewport: { width: 1400, height: 1100 }, acceptDownloads: true });
    const { page } = await openGame(site, '', context);
    await waitForText(page, 'Game graphics and other enhancements by:');
    const screenshot = await downloadScreenshot(page);
    const unlike = await page.evaluate(async (png) => {
      const bitmap = await createImageBitmap(new Blob([new Uint8Array(png)], { type: 'image/png' }));
      const copy = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
      copy.drawImage(bitmap, 0, 0);
      const own = copy.getImageData(0, 0, bitmap.width, bitmap.height).data;
      const canvas = document.getElementById('screen');
      const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const v = window.wexhollow.viewport();
      const scale = v.width / bitmap.width;
      if (!Number.isInteger(scale) || v.height !== bitmap.height * scale) return [`scale ${v.width} x ${v.height}`];
      const wrong = [];
      for (let y = 0; y < v.height; ++y) {
        for (let x = 0; x < v.width; ++x) {
          const from = (Math.floor(y / scale) * bitmap.width + Math.floor(x / scale)) * 4;
          const to = ((v.y + y) * canvas.width + v.x + x) * 4;
          if ([0, 1, 2].some((c) => own[from + c] !== shown[to + c])) wrong.push(`${x},${y}`);
        }
      }
      return wrong.slice(0, 5);
    }, [...screenshot]);
    assert.deepEqual(unlike, []);
    await context.close();
  });

  test('the whole-number setting is kept in the browser and switched back', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1400, height: 1100 } });
    const { page } = await openGame(site, '', context);
    await waitForText(page, 'Game graphics and other enhancements by:');
    const width = () => page.evaluate(() => window.wexhollow.viewport().width);
    assert.notEqual((await width()) % 640, 0);
    await page.click('#whole-scale');
    assert.equal(await width(), 1280);
    await page.reload();
    await waitForText(page, 'Game graphics and other enhancements by:');
    assert.ok(await page.isChecked('#whole-scale'));
    assert.equal(await width(), 1280);
    await page.click('#whole-scale');
    assert.notEqual((await width()) % 640, 0);
    await context.close();
  });

  // The emulated ratio changes without the media query's change event a real browser sends
  // on its zoom or on a move to another screen: the test sends it to the page's queries.
  test('a change of the pixel ratio draws the screen in the new device pixels', async () => {
    const context = await site.browser.newContext({ viewport: { width: 1000, height: 700 } });
    await context.addInitScript(() => {
      const queries = [];
      const matchMedia = window.matchMedia.bind(window);
      window.matchMedia = (query) => {
        const list = matchMedia(query);
        if (query.includes('resolution')) queries.push(list);
        return list;
      };
      window.sendResolutionChange = () => queries.forEach((list) => list.dispatchEvent(new Event('change')));
    });
    const { page } = await openGame(site, '', context);
    await waitForText(page, 'Game graphics and other enhancements by:');
    const before = await canvasSizes(page);
    const devtools = await context.newCDPSession(page);
    await devtools.send('Emulation.setDeviceMetricsOverride',
                        { width: 1000, height: 700, deviceScaleFactor: 2, mobile: false });
    await page.evaluate(() => window.sendResolutionChange());
    await page.waitForFunction((w) => window.wexhollow.viewport().width > w * 1.9, before.view.width);
    const after = await canvasSizes(page);
    assert.equal(after.pixels.width, before.pixels.width * 2);
    await context.close();
  });
});
