// The page played by a game pad in headless Chromium: a stand-in pad of the standard layout,
// installed before the page's scripts (navigator.getGamepads, gamepadconnected), whose buttons
// the test presses. Start begins a game, the d-pad moves the trio, B drops it; every check
// reads the canvas's pixels.
// Usage: node gamepad.mjs <site> <driver folder>
import path from 'node:path';
import { createRequire } from 'node:module';
import {
  cols, rows, cell, wellLeft, wellTop, emptyWell, fail, sleep, showMap, waitUntil, serve, inPage, trioText,
  landed, followWell, browserArgs,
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
    // Down for that long by the page's own clock: from the test, a busy machine's late release
    // would hold the button past the repeat delay.
    press(button, ms) {
      window.__pad.set(button, true);
      return new Promise(resolve => setTimeout(() => resolve(window.__pad.set(button, false)), ms));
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
  const well = followWell(() => page.evaluate(a => window.__t.look(...a), [cols, rows, cell, wellLeft, wellTop]));
  // A press as a thumb makes it: down for a few frames, then up; shorter than the repeat delay.
  const press = async name => {
    await page.evaluate(b => window.__pad.press(b, 100), button[name]);
    await sleep(60);
  };
  // The presses move the trio, fallen meanwhile as far as the time since it was seen allows. A
  // trio with less room than that below it now is left to land and the next one taken: presses
  // at a trio that lands first would move the next one.
  const moves = async (what, names, expected) => {
    if (well.roomNow() < 3) {
      const before = well.settled, since = well.seenAt;
      if (!await waitUntil(5000, async () => await well.newTrioAtTop(since) && well.settled !== before))
        fail(`the low trio ${trioText(well.trio)} should land and a fresh one come:\n${showMap(well.map)}`);
    }
    const before = well.trio, since = well.seenAt;
    for (const name of names) await press(name);
    if (!await waitUntil(2000, () => well.trioMovedFrom(before, expected, since)))
      fail(`${what} did not move the trio ${trioText(before)} ${expected.join(', ')}; it is ${trioText(well.trio)}:\n${showMap(well.map)}`);
  };

  step(`the page at ${server.address().port}`);
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  if (!await waitUntil(10000, () => page.evaluate(() => window.__t.framed(521, 410)).catch(() => false)))
    fail(`no main window on the canvas: ${pageErrors.join('; ')}`);
  if (!await waitUntil(2000, async () => await well.read() === emptyWell))
    fail(`the well is not empty at start:\n${showMap(well.map)}`);

  step('a pad connected; Start begins a game');
  await page.evaluate(() => window.__pad.plug());
  const pressedStart = Date.now();
  await press('start');
  if (!await waitUntil(3000, () => well.newTrioAtTop(pressedStart)))
    fail(`Start began no game:\n${showMap(well.map)}`);

  step('the d-pad moves the trio a column each way');
  await moves('d-pad left', ['left'], ['left']);
  await moves('d-pad right twice', ['right', 'right'], ['right', 'right']);

  step('B drops it; the next trio comes');
  const expected = landed(well.settled, well.trio);
  const next = await page.evaluate(() => window.__t.preview());
  const pressed = Date.now();
  await press('b');
  if (!await waitUntil(5000, () => well.landedWithNext(expected, next, pressed)))
    fail(`B did not drop the trio as\n${showMap(expected)}\nwith ${next} at the top; is\n${showMap(well.map)}`);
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
