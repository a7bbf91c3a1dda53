// The browser's lasting storage when it refuses, stalls or is cut off by a reload: a save it
// does not take is a failed save with the game's message, the game goes on, and only whole,
// named files are ever kept.
//   WEXHOLLOW_SITE=build-web/site node --test tests/web/
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { openGame, startSite, typeKeys, waitForEnd, waitForText } from './site_harness.mjs';

const siteDir = process.env.WEXHOLLOW_SITE ?? 'build-web/site';
const kSaveLength = 2820;
const kSmallQuota = 4000;

let site;
before(async () => {
  site = await startSite(siteDir);
});
after(() => site.close());

// The page's origin may store this many bytes; null gives it the browser's own quota again.
// The session stays open: the browser drops an override when it closes.
async function setQuota(cdp, bytes) {
  const origin = new URL(site.address).origin;
  await cdp.send('Storage.overrideQuotaForOrigin',
                 bytes === null ? { origin } : { origin, quotaSize: bytes });
}

// What the browser's database holds, each key with the length of its bytes; first it takes
// the entry { key, length } when one is given, laid out as the page's storage lays them.
function storedFiles(page, entry = null) {
  return page.evaluate((entry) => new Promise((resolve, reject) => {
    const opening = indexedDB.open('/wexhollow');
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const transaction = db.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      if (entry) {
        store.put({ timestamp: new Date(), mode: 0o100666, contents: new Uint8Array(entry.length) },
                  entry.key);
      }
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.onabort = () => reject(transaction.error);
      transaction.oncomplete = () => {
        db.close();
        resolve(keys.result.map((key, i) => [key, values.result[i].contents?.length ?? null]));
      };
    };
  }), entry);
}

// From the intro to the day's menu in a new game.
async function startNewGame(page) {
  await waitForText(page, 'Game graphics and other enhancements by:');
  await typeKeys(page, '\n');  // cuts the intro short
  await waitForText(page, '!WEXHOLLOW!');
  await typeKeys(page, '\n\nN\nRose\n\n');
  await waitForText(page, 'WHAT DO YOU WANT TO DO?');
}

// A save the storage does not take: the game's message, then Enter back to the menu.
async function failedSave(page, message) {
  await typeKeys(page, '8\nrose\n');
  await waitForText(page, message);
  await typeKeys(page, '\n');
  await waitForText(page, 'WHAT DO YOU WANT TO DO?');
}

// A save and the exit; after a reload the storage holds that save alone.
async function saveLasts(page) {
  await typeKeys(page, '8\nrose\ny\n');
  assert.equal(await waitForEnd(page), 0);
  await page.reload();
  await page.waitForFunction(() => window.wexhollow?.files().includes('ROSE.DAT'));
  assert.deepEqual(await storedFiles(page), [['/wexhollow/ROSE.DAT', kSaveLength]]);
}

describe('lasting storage', () => {
  test('a full storage refuses an upload and a save with a message; with room a save lasts',
       async () => {
    const { page, context, errors } = await openGame(site, '?seed=99');
    await waitForText(page, 'Game graphics and other enhancements by:');
    const cdp = await context.newCDPSession(page);
    await setQuota(cdp, kSmallQuota);
    await page.click('#files-button');
    await page.setInputFiles('#upload', { name: 'BIG.DAT', mimeType: 'application/octet-stream',
                                          buffer: Buffer.alloc(8 * 1024 * 1024, 1) });
    await page.getByText('BIG.DAT could not be stored in this browser').waitFor();
    assert.deepEqual(await page.evaluate(() => window.wexhollow.files()), []);

    await page.locator('#screen').click();  // the keys go to the game again
    await startNewGame(page);
    await failedSave(page, 'Disk full');
    await setQuota(cdp, null);
    await saveLasts(page);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('a storage that never answers fails the save; once it answers a save lasts', async () => {
    const { page, context, errors } = await openGame(site, '?seed=99');
    await startNewGame(page);
    await page.evaluate(() => window.wexhollow.stallStorage(true));
    await failedSave(page, 'Device I/O error');
    await failedSave(page, 'Device I/O error');  // a stalled write does not hold up the next
    await page.evaluate(() => window.wexhollow.stallStorage(false));
    await saveLasts(page);
    assert.deepEqual(errors, []);
    await context.close();
  });

  test('reloads in the middle of saves leave only whole, named files', async () => {
    const { page, context, errors } = await openGame(site, '?seed=99');
    await startNewGame(page);
    // A save as the earlier pages kept it, and a temporary file as a save cut off under them
    // could leave it.
    await storedFiles(page, { key: '/wexhollow/KEPT.DAT', length: kSaveLength });
    await storedFiles(page, { key: '/wexhollow/.OLD.DAT.tmp-Ab12Cd', length: 100 });
    for (let round = 0; round < 12; ++round) {
      await typeKeys(page, `8\nS${round}\n`);
      // Each round reloads a little later, to land at another step of the save.
      for (let wait = 0; wait < round % 4; ++wait) await page.evaluate(() => 0);
      await page.reload();
      await startNewGame(page);
    }
    const stored = await storedFiles(page);
    assert.deepEqual(stored.filter(([key]) => key.split('/').pop().startsWith('.')), []);
    for (const [key, length] of stored) assert.equal(length, kSaveLength, key);
    assert.ok(stored.some(([key]) => key === '/wexhollow/KEPT.DAT'));
    assert.ok((await page.evaluate(() => window.wexhollow.files())).includes('KEPT.DAT'));
    assert.deepEqual(errors, []);
    await context.close();
  });
});
