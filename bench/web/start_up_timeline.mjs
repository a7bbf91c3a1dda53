// Where the page's start-up goes, from navigation to the first intro frame: each step's start
// and end in milliseconds from navigation, the median of a few fresh loads. A look for
// docs/PERFORMANCE.md, not a figure of the table.
//   node bench/web/start_up_timeline.mjs SITE_DIR [--loads N]
import { execFileSync } from 'node:child_process';
import { chromium } from '../../tests/web/node_modules/playwright-core/index.mjs';
import { serveSite } from '../../scripts/serve-site.mjs';

const [siteDir, ...rest] = process.argv.slice(2);
const loads = rest[0] === '--loads' ? Number(rest[1]) : 5;

// Wrapped before the page runs: each call's start and the moment its promise settles.
function markSteps() {
  const steps = [];
  window.startUpSteps = steps;
  const timed = (name, call) => function (...args) {
    const step = { name, start: performance.now() };
    steps.push(step);
    const result = call.apply(this, args);
    Promise.resolve(result).then(() => { step.end = performance.now(); }, () => {});
    return result;
  };
  for (const name of ['compileStreaming', 'instantiateStreaming', 'instantiate']) {
    if (WebAssembly[name]) WebAssembly[name] = timed(`WebAssembly.${name}`, WebAssembly[name]);
  }
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    const step = { name: `indexedDB.open ${args[0]}`, start: performance.now() };
    steps.push(step);
    const request = open.apply(this, args);
    request.addEventListener('success', () => { step.end = performance.now(); });
    return request;
  };
  if (navigator.locks) {
    const request = navigator.locks.request.bind(navigator.locks);
    navigator.locks.request = (name, options, callback) => {
      const step = { name: 'the lock', start: performance.now() };
      steps.push(step);
      return request(name, options, (lock) => { step.end = performance.now(); return callback(lock); });
    };
  }
}

const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM ??
    execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: process.getuid() === 0 ? ['--no-sandbox'] : [],
});
const site = await serveSite(siteDir);
const runs = [];
for (let load = 0; load < loads; ++load) {
  const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
  const page = await context.newPage();
  await page.addInitScript(markSteps);
  await page.goto(site.address, { waitUntil: 'load' });
  await page.waitForFunction(() => performance.getEntriesByName('wexhollow-first-frame').length > 0,
                             null, { timeout: 60_000 });
  runs.push(await page.evaluate(() => {
    const fetched = performance.getEntriesByType('resource').map((entry) => ({
      name: `fetch ${entry.name.split('/').pop()}`, start: entry.startTime, end: entry.responseEnd,
    }));
    // Any other mark the page makes (a look at one step of its own, say).
    const marks = performance.getEntriesByType('mark')
      .filter((mark) => mark.name !== 'wexhollow-first-frame')
      .map((mark) => ({ name: `mark ${mark.name}`, start: mark.startTime, end: mark.startTime }));
    const first = performance.getEntriesByName('wexhollow-first-frame')[0].startTime;
    return [...fetched, ...window.startUpSteps, ...marks,
            { name: 'first intro frame', start: first, end: first }];
  }));
  await context.close();
}
await browser.close();
site.server.close();

const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
for (const [at, step] of runs[0].entries()) {
  const same = runs.map((run) => run[at]).filter((s) => s?.name === step.name);
  const start = median(same.map((s) => s.start));
  const end = median(same.map((s) => s.end ?? NaN));
  console.log(`${step.name.padEnd(34)} ${start.toFixed(1).padStart(7)} ms  to ${end.toFixed(1).padStart(7)} ms`);
}
