// The page played by a game pad in headless Chromium: a stand-in pad of the standard layout,
// installed before the page's scripts (navigator.getGamepads, gamepadconnected), whose buttons
// the test presses. Start begins a game, the d-pad moves the trio, B drops it; every check
// reads the canvas's pixels.
// Usage: node gamepad.mjs <site> <driver folder>
import path from 'node:path';
import { createRequire } from 'node:module';
import {
  cols, rows, cell, wellLeft, wellTop, emptyWell, fail, sleep, showMap, waitUntil, serve, inPage, trioIn,
  spawnedTrio, withoutTrio, stones, browserArgs,
} from './page.mjs';

const [site, driverDir] = process.argv.slice(2).map(a => path.resolve(a));
const { chromium } = createRequire(path.join(driverDir, 'package.json'))('playwright-core');

// One pad, not yet connected; the standard layout's 17 buttons and 4 axes.
const standIn = () => {
  const pad = {
    id: 'Stand-in pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let plugged = false;
  Object.defineProperty(navigator, 'getGamepads', { value: () => [plugged ? pad : null, null, null, null] });
  window.__pad = {
    plug() {
      plugged = true;
      dispatchEvent(Object.assign(new Event('gamepadconnected'), { gamepad: pad }));
    },
    set(button, on) {
      pad.buttons[button] = { pressed: on, touched: on, value: on ? 1 : 0 };
      pad.timestamp++;
    },
  };
};
const button = { a: 0, b: 1, start: 9, left: 14, right: 15 };

const started = Date.now();
const step = text => console.log(`== ${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s  ${text}`);

const server = await serve(site);
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: browserArgs });
let status = 0;
try {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const pageErrors = [];
  page.on('pageerror', e => pageErrors.push(String(e)));
  await page.addInitScript(standIn);
  await page.addInitScript(inPage);
  const readWell = () => page.evaluate(a => window.__t.well(...a), [cols, rows, cell, wellLeft, wellTop]);
  // A press as a thumb makes it: down for a few frames, then up; shorter than the repeat delay.
  const press = async name => {
    await page.evaluate(b => window.__pad.set(b, true), button[name]);
    await sleep(100);
    await page.evaluate(b => window.__pad.set(b, false), button[name]);
    await sleep(60);
  };
  let map = emptyWell, settled = emptyWell;
  const columns = () => trioIn(map, settled).map(([c]) => c);
  const leftmost = () => Math.min(...columns());

  step(`the page at ${server.address().port}`);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  if (!await waitUntil(10000, () => page.evaluate(() => window.__t.framed(521, 410)).catch(() => false)))
    fail(`no main window on the canvas: ${pageErrors.join('; ')}`);
  if (!await waitUntil(2000, async () => (map = await readWell()) === emptyWell))
    fail(`the well is not empty at start:\n${showMap(map)}`);

  step('a pad connected; Start begins a game');
  await page.evaluate(() => window.__pad.plug());
  await press('start');
  if (!await waitUntil(3000, async () => !!spawnedTrio(map = await readWell())))
    fail(`Start began no game:\n${showMap(map)}`);
  settled = withoutTrio(map, spawnedTrio(map));
  const first = leftmost();

  step('the d-pad moves the trio a column each way');
  await press('left');
  if (!await waitUntil(2000, async () => { map = await readWell(); return leftmost() === first - 1; }))
    fail(`d-pad left did not move the trio from column ${first}:\n${showMap(map)}`);
  await press('right');
  await press('right');
  if (!await waitUntil(2000, async () => { map = await readWell(); return leftmost() === first + 1; }))
    fail(`d-pad right twice did not move the trio to column ${first + 1}:\n${showMap(map)}`);

  step('B drops it; the next trio comes');
  await press('b');
  const landedBefore = stones(settled);
  if (!await waitUntil(5000, async () => {
    map = await readWell();
    const next = spawnedTrio(map);
    return next && stones(withoutTrio(map, next)) >= landedBefore + 3;
  })) fail(`B did not drop the trio:\n${showMap(map)}`);
  if (pageErrors.length) fail(`errors on the page: ${pageErrors.join('; ')}`);
  step('played by pad');
} catch (e) {
  console.error(e instanceof Error ? e.message : e);
  status = 1;
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
