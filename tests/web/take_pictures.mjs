// Takes the README's pictures of the page: a new game's menu on a laptop and on a phone.
//   node tests/web/take_pictures.mjs build-web/site docs
import path from 'node:path';
import { startSite, waitForText, typeKeys, newGame } from './site_harness.mjs';

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error('usage: node tests/web/take_pictures.mjs SITE_DIR OUT_DIR');
  process.exit(2);
}
const pictures = [
  ['web-laptop.png', { viewport: { width: 1280, height: 800 } }],
  ['web-phone.png', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true,
                      hasTouch: true }],
];
const site = await startSite(siteDir);
for (const [name, options] of pictures) {
  const context = await site.browser.newContext(options);
  const page = await context.newPage();
  await page.goto(site.address + '?seed=7');
  await waitForText(page, 'WEXHOLLOW');
  await typeKeys(page, newGame('ANN'));
  await waitForText(page, 'WHAT DO YOU WANT TO DO?');
  await page.screenshot({ path: path.join(outDir, name) });
  await context.close();
}
await site.close();
