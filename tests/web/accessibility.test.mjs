// What a screen reader and axe-core find in the page: no violation (best practices
// included) at the intro, the menu, the Files panel and the ended page; a live region that
// tells drawings in a few words, says when a pause waits for a key and reads an unchanged
// menu once.
//   WEXHOLLOW_SITE=build-web/site node --test tests/web/
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { openGame, startSite, typeKeys, waitForEnd, waitForText } from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const axePath = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

let site;
before(async () => {
  site = await startSite(siteDir);
});
after(() => site.close());

// axe-core's findings on the page as it is: every rule it has but the experimental ones.
async function violations(page) {
  if (!(await page.evaluate(() => 'axe' in window))) await page.addScriptTag({ path: axePath });
  const found = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return found.map((rule) => `${rule.id}: ${rule.help} (${rule.nodes.map((node) => node.target).join(', ')})`);
}

const spokenLines = (page) => page.evaluate(() =>
  Array.from(document.getElementById('spoken').children, (line) => line.textContent));
const kDrawn = /[\u2500-\u259F]/;

describe('accessibility', () => {
  for (const { name, options } of [
    { name: 'a laptop', options: { viewport: { width: 1280, height: 800 } } },
    { name: 'a phone', options: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  ]) {
    test(`on ${name}, axe-core finds nothing at the intro, the menu, the Files panel and the end`, async () => {
      const context = await site.browser.newContext(options);
      const { page } = await openGame(site, '?seed=4711', context);
      await waitForText(page, 'Game graphics and other enhancements by:');
      assert.deepEqual(await violations(page), [], 'the intro');
      await waitForText(page, '!WEXHOLLOW!');
      await typeKeys(page, '\n');
      await waitForText(page, 'Press Enter');
      await typeKeys(page, '\nn\nMaud\n\n');
      await waitForText(page, 'WHAT DO YOU WANT TO DO?');
      assert.deepEqual(await violations(page), [], 'the menu');
      await page.click('#files-button');
      assert.deepEqual(await violations(page), [], 'the Files panel');
      await page.keyboard.press('Escape');
      await page.keyboard.press('Control+c');
      await waitForText(page, 'Hit any key to return to system');
      await page.keyboard.press('x');
      await waitForEnd(page);
      await page.getByText('The game has ended.').waitFor();
      assert.deepEqual(await violations(page), [], 'the ended page');
      await context.close();
    });
  }
});

describe('the live region', () => {
  test('drawings are told once in words, never as their characters', async () => {
    const { page, context } = await openGame(site, '?seed=4711');
    await waitForText(page, 'Game graphics and other enhancements by:');
    await page.waitForFunction(() => document.getElementById('spoken').textContent.includes('Quillmarsh'));
    const intro = await spokenLines(page);
    assert.equal(intro.filter((line) => line.startsWith('A drawing')).length, 1, intro.join('\n'));
    await waitForText(page, '!WEXHOLLOW!');
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    await typeKeys(page, '\nn\nMaud\n\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await typeKeys(page, '7\n');
    await waitForText(page, 'WHERE TO:');
    await typeKeys(page, '4\n');
    await waitForText(page, 'A ZERO WILL TAKE ITS PLACE');
    await typeKeys(page, '\n');
    await waitForText(page, 'THE NEXT NUMBER IS..');
    const lines = await spokenLines(page);
    assert.deepEqual(lines.filter((line) => kDrawn.test(line)), []);
    // The bingo card's numbers are read, without its frame.
    const card = (await page.evaluate(() => window.wexhollow.text())).split('\n')
      .find((row) => /║/.test(row) && /\d/.test(row));
    assert.ok(lines.includes(card.replace(/[\u2500-\u259F]/g, ' ').replace(/\s+/g, ' ').trim()),
              `${card}\n${lines.join('\n')}`);
    await context.close();
  });

  test('a pause for a key alone is told, and an unchanged menu is read once', async () => {
    const { page, context } = await openGame(site, '?seed=4711');
    await waitForText(page, '!WEXHOLLOW!');
    await page.waitForFunction(() => document.getElementById('spoken').textContent.includes('Waiting for a key.'));
    await typeKeys(page, '\n');
    await waitForText(page, 'Press Enter');
    await typeKeys(page, '\nn\nMaud\n');
    await waitForText(page, 'Maud ? Kinda gay name');
    await page.waitForFunction(() => {
      const lines = Array.from(document.getElementById('spoken').children, (line) => line.textContent);
      return lines.at(-1) === 'Waiting for a key.' && lines.at(-2) === 'Press Enter';
    });
    await typeKeys(page, '\n');
    await waitForText(page, 'WHAT DO YOU WANT TO DO?');
    await typeKeys(page, '\n\n1\n');
    await waitForText(page, 'HEALTH');
    const lines = await spokenLines(page);
    assert.equal(lines.filter((line) => line.startsWith('WHAT DO YOU WANT TO DO?')).length, 1, lines.join('\n'));
    // A line input is no pause: its prompt says what it waits for.
    const afterName = lines.slice(lines.indexOf('Alright, whats your name?'));
    assert.notEqual(afterName[1], 'Waiting for a key.', afterName.join('\n'));
    await context.close();
  });
});
