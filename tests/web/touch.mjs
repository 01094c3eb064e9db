// The game on an emulated phone (390 × 844 CSS px, 3 device pixels each, touch only), played by
// touch alone: Play by tap, the pad's buttons, held buttons, the gestures on the well, touches
// that must do nothing, the page hidden during a game, Pause, the dialogs and Exit by tap, and
// the same in landscape. Every check reads the canvas's own pixels; the layout is read from a
// screenshot in device pixels, where every pixel of the game must be a whole square block.
// Usage: node touch.mjs <site> <driver folder> <shots folder>
import path from 'node:path';
import { createRequire } from 'node:module';
import {
  main, cols, rows, cell, wellLeft, wellTop, buttons, buttonLeftTop, dialogs, emptyWell, Failure, fail, sleep,
  showMap, waitUntil, serve, inPage, rowsOf, trioIn, trioText, lying, landed, stones, followWell, fallsSince,
  trioOnCover, browserArgs,
} from './page.mjs';

const [site, driverDir, shots] = process.argv.slice(2).map(a => path.resolve(a));
const { chromium } = createRequire(path.join(driverDir, 'package.json'))('playwright-core');

const started = Date.now();
const step = text => console.log(`== ${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s  ${text}`);

// The phone, held both ways. The scale is what the main window must get on it.
const phone = {
  portrait: { width: 390, height: 844, angle: 0, type: 'portraitPrimary', scale: 2 },
  landscape: { width: 844, height: 390, angle: 90, type: 'landscapePrimary', scale: 2 },
};
const ratio = 3;
const padNames = ['Shift left', 'Shift right', 'Turn', 'Step down', 'Drop'];
// The shown part of the canvas: the main window alone, and with the help window (the widest).
const mainArea = { x: 35, y: 0, w: main.w, h: main.h };
const helpArea = { x: 0, y: 0, w: dialogs.help.w, h: main.h };

let page, cdp;

async function hold(orientation) {
  const o = phone[orientation];
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width: o.width, height: o.height, deviceScaleFactor: ratio, mobile: true,
    screenOrientation: { type: o.type, angle: o.angle },
  });
  await sleep(300);
}

// --- touches, in CSS px of the page --------------------------------------------------------------

// A touch in a tap or a path carries the time it means to come at: on a busy machine the events
// arrive late and bunched, and the page reads a tap's length and a flick's speed from their times.
const touchAt = (type, points, at) => cdp.send('Input.dispatchTouchEvent', {
  type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  ...at === undefined ? {} : { timestamp: at / 1000 },
});
async function tap([x, y], ms = 50) {
  const begun = Date.now();
  await touchAt('touchStart', [[x, y]], begun);
  await sleep(ms);
  await touchAt('touchEnd', [], begun + ms);
  await sleep(60);
}
// A one-finger path: from its first point through the others, msEach apart, then lifted.
async function swipe(points, msEach) {
  const begun = Date.now();
  await touchAt('touchStart', [points[0]], begun);
  for (const [i, p] of points.slice(1).entries()) {
    await sleep(msEach);
    await touchAt('touchMove', [p], begun + (i + 1) * msEach);
  }
  await sleep(msEach);
  await touchAt('touchEnd', [], begun + points.length * msEach);
  await sleep(60);
}
const line = ([x0, y0], [dx, dy], n) => Array.from({ length: n + 1 }, (_, i) => [x0 + dx * i / n, y0 + dy * i / n]);

// Where the page shows a point of a window of that size (centred on the canvas), in CSS px.
const pointIn = (size, [x, y]) => page.evaluate(([w, h, x, y]) => {
  const c = window.__t.canvas();
  const box = c.getBoundingClientRect();
  const k = box.width / c.width;
  const [ox, oy] = window.__t.origin(w, h);
  return [box.left + (ox + x + 0.5) * k, box.top + (oy + y + 0.5) * k];
}, [size.w, size.h, x, y]);
const tapIn = async (size, point) => tap(await pointIn(size, point));
const tapButton = name => tapIn(main, buttons[name]);
// One cell of the well in CSS px, and the well's middle.
const cellCss = () => page.evaluate(c => {
  const canvas = window.__t.canvas();
  return c * canvas.getBoundingClientRect().width / canvas.width;
}, cell);
const wellMiddle = () => pointIn(main, [wellLeft + cols * cell / 2, wellTop + rows * cell * 2 / 3]);

async function padBox(name) {
  const box = await page.evaluate(n => {
    const b = document.querySelector(`#pad button[aria-label="${n}"]`);
    const r = b?.getBoundingClientRect();
    return r && r.width ? [r.left + r.width / 2, r.top + r.height / 2] : null;
  }, name);
  if (!box) fail(`no pad button "${name}" on the page`);
  return box;
}
async function pressPad(name, ms = 50) {
  await touchAt('touchStart', [await padBox(name)]);
  await sleep(ms);
  await touchAt('touchEnd', []);
  await sleep(60);
}

// --- the canvas --------------------------------------------------------------------------------

const well = followWell(() => page.evaluate(a => window.__t.look(...a), [cols, rows, cell, wellLeft, wellTop]));
const readWell = well.read;
const readPreview = () => page.evaluate(() => window.__t.preview());
const framed = d => page.evaluate(([w, h]) => window.__t.framed(w, h), [d.w, d.h]);
async function wellIs(expected) {
  return await readWell() === expected;
}
async function buttonFace(name) {
  const [x, y] = buttonLeftTop[name];
  const points = [[1, 0], [20, 15], [71, 30], [110, 41]].map(([dx, dy]) => [x + dx, y + dy]);
  const black = (await page.evaluate(p => window.__t.at(p), points)).filter(p => p === 0).length;
  return black === 4 ? 'greyed' : black === 0 ? 'active' : 'unclear';
}
async function expectPause(face) {
  const p = await buttonFace('pause');
  if (p !== face) fail(`Pause should be ${face}, is ${p}`);
}

let shotNumber = 0;
async function shot(name) {
  const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
  const file = path.join(shots, `${String(++shotNumber).padStart(2, '0')}-${name}.png`);
  (await import('node:fs')).writeFileSync(file, Buffer.from(data, 'base64'));
  return data;
}

// The layout as the player sees it: a screenshot in device pixels against the canvas. Each
// pixel of the shown area must be a scale × scale block of its own colour, the area wholly
// on the screen, and no pad button over it.
async function expectSharp(name, area, scale, padShown = true) {
  // The canvas is read before and after the screenshot: a fall step in between asks for another.
  let seen;
  for (let attempt = 0; attempt < 5 && !seen; attempt++) {
    await page.evaluate(area => { window.__before = window.__t.ctx().getImageData(area.x, area.y, area.w, area.h).data; }, area);
    seen = await sharpness(await shot(name), area, scale);
  }
  if (!seen) fail(`${name}: the canvas kept changing while the screenshot was taken`);
  return checkLayout(name, seen, area, scale, padShown);
}
const sharpness = (png, area, scale) => page.evaluate(async ([png, area, scale, ratio]) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + png;
    await picture.decode();
    const shotCanvas = new OffscreenCanvas(picture.naturalWidth, picture.naturalHeight);
    const sctx = shotCanvas.getContext('2d');
    sctx.drawImage(picture, 0, 0);
    // The shown area on the page, from the canvas's box.
    const c = window.__t.canvas().getBoundingClientRect();
    const k = c.width * ratio / window.__t.canvas().width;
    const left = Math.round(c.left * ratio + area.x * k), top = Math.round(c.top * ratio + area.y * k);
    const w = Math.round(area.w * k), h = Math.round(area.h * k);
    const out = { size: [picture.naturalWidth, picture.naturalHeight], box: [left, top, w, h], wrong: 0, first: null };
    if (w !== area.w * scale || h !== area.h * scale) return out;
    const g = window.__t.ctx().getImageData(area.x, area.y, area.w, area.h).data;
    if (g.some((v, i) => v !== window.__before[i])) return null;
    const s = sctx.getImageData(left, top, w, h).data;
    for (let y = 0; y < h; y++) {
      for (let x = 0; x < w; x++) {
        const i = 4 * (y * w + x), j = 4 * (Math.floor(y / scale) * area.w + Math.floor(x / scale));
        if (s[i] !== g[j] || s[i + 1] !== g[j + 1] || s[i + 2] !== g[j + 2]) {
          out.wrong++;
          out.first ??= `(${x},${y}) ${[s[i], s[i + 1], s[i + 2]]} for ${[g[j], g[j + 1], g[j + 2]]}`;
        }
      }
    }
    out.pad = [...document.querySelectorAll('#pad button')].map(b => {
      const r = b.getBoundingClientRect();
      return { name: b.getAttribute('aria-label'), l: r.left * ratio, t: r.top * ratio, r: r.right * ratio,
               b: r.bottom * ratio, w: r.width, h: r.height };
    }).filter(b => b.w > 0);
    out.zoom = visualViewport.scale;
    out.scroll = [scrollX, scrollY, document.scrollingElement.scrollTop, document.scrollingElement.scrollLeft];
    return out;
  }, [png, area, scale, ratio]);
function checkLayout(name, seen, area, scale, padShown) {
  const [W, H] = seen.size;
  const [left, top, w, h] = seen.box;
  if (w !== area.w * scale || h !== area.h * scale) {
    fail(`${name}: the game should show at ${scale} device pixels a pixel (${area.w * scale} × ${area.h * scale}), is ${w} × ${h}`);
  }
  if (left < 0 || top < 0 || left + w > W || top + h > H) fail(`${name}: the game is not wholly on the screen: ${seen.box} on ${W} × ${H}`);
  if (seen.wrong) fail(`${name}: ${seen.wrong} device pixels are not whole blocks of the game's pixels, first ${seen.first}`);
  if (seen.zoom !== 1 || seen.scroll.some(v => v !== 0)) fail(`${name}: the page zoomed or scrolled: ${seen.zoom}, ${seen.scroll}`);
  if (!padShown) return;
  const names = seen.pad.map(b => b.name).sort().join(', ');
  if (names !== [...padNames].sort().join(', ')) fail(`${name}: the pad shows ${names}`);
  for (const b of seen.pad) {
    if (b.w < 48 || b.h < 48) fail(`${name}: "${b.name}" is ${b.w} × ${b.h} CSS px, under 48`);
    if (b.l < 0 || b.t < 0 || b.r > W || b.b > H) fail(`${name}: "${b.name}" is not wholly on the screen`);
    if (b.l < left + w && b.r > left && b.t < top + h && b.b > top) fail(`${name}: "${b.name}" covers the game`);
  }
  return seen;
}

// Pause (by tap, or by hiding the page) covers the well, the trio drawn on it where it stood or
// lower by the falls since it was seen; Play by tap brings it back, and it takes its first step
// at once. paused does the rest while paused.
async function pausedAndResumed(what, pause, paused = async () => {}) {
  await freshTrio(4);
  const before = well.trio, since = well.seenAt;
  await pause();
  if (!await waitUntil(1000, async () => !/[.?]/.test(await readWell()))) fail(`${what} should cover the well:\n${showMap(well.map)}`);
  const shown = trioOnCover(well.map, before, since, well.seenAt);
  if (!shown) fail(`${what}: the trio ${trioText(before)} should stay drawn on the cover:\n${showMap(well.map)}`);
  await expectPause('greyed');
  await paused();
  const tapped = Date.now();
  await tapButton('play');
  if (!await waitUntil(1500, () => well.trioMovedFrom(shown, ['down'], tapped))) {
    fail(`${what}, Play by tap should bring back the well of before, the trio ${trioText(shown)} a step lower:\n${showMap(well.map)}`);
  }
  await expectPause('active');
}
const pausedAndSharp = (name, scale) => pausedAndResumed(`Pause by tap (${name})`, () => tapButton('pause'),
  () => expectSharp(name, mainArea, scale));

// --- the trio ---------------------------------------------------------------------------------

// A trio with room for that many rows below it, counted from now, and for the moves: a touch
// at a trio that lands first would act on the next one. One without is dropped at a wall by the
// pad (or left to land, where it is about to). On a slow machine trios left to fall while the
// steps run pile up in the middle; a well too full for a roomy trio after two such drops is
// started over, and the new game's trio taken as it comes (its skull stones may stand higher
// than the room asked for).
async function freshTrio(room, moves = []) {
  for (let attempt = 1; ; attempt++) {
    const since = well.seenAt;
    if (!await waitUntil(3000, () => well.trioSeen(since))) fail(`lost the trio:\n${showMap(well.map)}`);
    const left = well.roomNow();
    if (left >= room && well.fits(well.trio, moves)) return;
    if (attempt === 4) return;
    await (attempt === 3 ? startOver() : dropAtWall(left));
  }
}
let walls = 0;
async function dropAtWall(left) {
  if (left < 1) step('the trio is about to land: waiting for a fresh one');
  else {
    step('the trio is low: dropping it at a wall for a fresh one');
    const side = walls++ % 2 ? 'Shift right' : 'Shift left';
    for (let i = 0; i < 4; i++) await pressPad(side);
    await pressPad('Drop');
  }
  await well.freshUntouched();
}
// Play during a game, and OK to "Wirklich neues Spiel?": level 1's five skull stones and a trio.
async function startOver() {
  await tapButton('play');
  if (!await waitUntil(3000, () => framed(dialogs.confirm))) fail('Play during a game should ask before it starts anew');
  const tapped = Date.now();
  await tapIn(dialogs.confirm, dialogs.confirm.ok);
  if (!await waitUntil(3000, async () => await well.newTrioAtTop(tapped) && stones(well.settled) === 5)) {
    fail(`OK should start a new game:\n${showMap(well.map)}`);
  }
}

// One input, and the trio must show these moves (gravity may add as many rows as the time
// since it was seen allows). Where the steps down are counted, a look that had to allow two
// falls or more cannot tell a step too many from a fall: tried again with a fresh trio.
async function expectMoves(what, moves, input, { room = 4, counted = false } = {}) {
  for (let attempt = 1; ; attempt++) {
    await freshTrio(room, moves);
    const before = well.trio, since = well.seenAt;
    await input();
    const moved = await waitUntil(1500, () => well.trioMovedFrom(before, moves, since)).catch(e => {
      if (e instanceof Failure) e.message = `${what}: ${e.message}`;
      throw e;
    });
    if (!moved) {
      fail(`${what}: the trio ${trioText(before)} should show ${moves.join(', ') || 'no move'}; it is ${trioText(well.trio)}:\n${showMap(well.map)}`);
    }
    if (!counted || well.fallen < 2) return;
    const seen = `${trioText(before)} became ${trioText(well.trio)} in ${well.seenAt - since} ms`;
    if (attempt === 3) fail(`${what}: three looks too slow to count the steps down; the last: ${seen}:\n${showMap(well.map)}`);
    step(`${what}: ${seen}, too slow a look to count the steps down (try ${attempt})`);
  }
}

// One input drops the trio: it lands, and the previewed trio comes in.
async function expectDrop(what, input) {
  await freshTrio(3);
  const dropped = well.trio;
  const next = await readPreview();
  const expected = landed(well.settled, dropped);
  const pressed = Date.now();
  await input();
  if (!await waitUntil(3000, () => well.landedWithNext(expected, next, pressed))) {
    fail(`${what}: the trio ${trioText(dropped)} should land as\n${showMap(expected)}\nwith ${next} at the top; is\n${showMap(well.map)}`);
  }
}

// "Step down" held steps the trio again and again: lower than one step and the falls since it was
// seen allow. A look too slow to tell the repeats from the falls (a busy machine), or a landing
// that made a line, is tried again with a fresh trio.
async function heldStepRepeats() {
  let before;
  for (let attempt = 1; attempt <= 3; attempt++) {
    await freshTrio(8);
    before = well.trio;
    const since = well.seenAt;
    await pressPad('Step down', 450);
    await sleep(200);
    const seen = await well.trioBelow(before, 1, since);
    const falls = fallsSince(since, well.seenAt);
    if (seen && well.moved > falls + 1) return;
    if (seen && falls < 2) break;
    step(seen ? `"Step down" held: ${well.moved} rows in ${well.seenAt - since} ms, too slow a look to tell the repeats from the falls (try ${attempt})`
      : `"Step down" held: the trio is not seen lower, where a line may have vanished (try ${attempt})`);
  }
  fail(`"Step down" held should step the trio again and again: ${trioText(before)} became ${trioText(well.trio)}:\n${showMap(well.map)}`);
}

// --- the session ---------------------------------------------------------------------------------

// A tab driven through the DevTools protocol alone. The driver's own pages would keep a page
// shown (it emulates focus by capturing the tab), and a hidden page is what is tested here.
async function openTab(browserCdp, browserContextId, url) {
  const { targetId } = await browserCdp.send('Target.createTarget', { url, browserContextId });
  const { sessionId } = await browserCdp.send('Target.attachToTarget', { targetId, flatten: false });
  let id = 0;
  const pending = new Map(), listeners = new Map();
  browserCdp.on('Target.receivedMessageFromTarget', e => {
    if (e.sessionId !== sessionId) return;
    const m = JSON.parse(e.message);
    if (pending.has(m.id)) {
      pending.get(m.id)(m);
      pending.delete(m.id);
    } else if (listeners.has(m.method)) {
      listeners.get(m.method)(m.params);
    }
  });
  const send = async (method, params = {}) => {
    const answer = await new Promise(resolve => {
      pending.set(++id, resolve);
      browserCdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method, params }) });
    });
    if (answer.error) throw new Error(`${method}: ${answer.error.message}`);
    return answer.result;
  };
  return {
    targetId,
    send,
    on: (method, listener) => listeners.set(method, listener),
    async evaluate(fn, arg) {
      const { result, exceptionDetails } = await send('Runtime.evaluate', {
        expression: `(${fn})(${JSON.stringify(arg)})`, awaitPromise: true, returnByValue: true });
      if (exceptionDetails) throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
      return result.value;
    },
  };
}

const server = await serve(site);
const address = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: browserArgs });
let status = 0;
const pageErrors = [];
try {
  const browserCdp = await browser.newBrowserCDPSession();
  const { browserContextId } = await browserCdp.send('Target.createBrowserContext');
  page = await openTab(browserCdp, browserContextId, 'about:blank');
  cdp = page;
  page.on('Runtime.exceptionThrown', e => pageErrors.push(e.exceptionDetails.exception?.description ?? e.exceptionDetails.text));
  page.on('Runtime.consoleAPICalled', e => { if (e.type === 'error') pageErrors.push(e.args.map(a => a.value).join(' ')); });
  await page.send('Runtime.enable');
  await page.send('Page.enable');
  await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${inPage})()` });
  await cdp.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await hold('portrait');

  step(`start on a phone held upright: ${address}`);
  await page.send('Page.navigate', { url: address });
  if (!await waitUntil(10000, () => page.evaluate(() => window.__t.canvas()?.width === 592 && window.__t.framed(521, 410))
    .catch(() => false))) {
    fail(`no main window on the canvas: ${pageErrors.join('; ')}`);
  }
  if (!await waitUntil(2000, () => wellIs(emptyWell))) fail(`the well is not empty at start:\n${showMap(well.map)}`);

  step('the page hidden while no game runs changes nothing');
  const gameTarget = page.targetId;
  const otherTarget = (await openTab(browserCdp, browserContextId, 'about:blank')).targetId;
  const showTab = async (target, state) => {
    await browserCdp.send('Target.activateTarget', { targetId: target });
    if (!await waitUntil(3000, () => page.evaluate(s => document.visibilityState === s, state))) {
      fail(`the game's page should be ${state}`);
    }
    await sleep(300);
  };
  await showTab(otherTarget, 'hidden');
  await showTab(gameTarget, 'visible');
  if (!await wellIs(emptyWell)) fail(`hiding the page at the start screen changed the well:\n${showMap(well.map)}`);
  await expectPause('greyed');

  step('tap Play: level 1, and the pad for touch');
  await tapButton('play');
  if (!await waitUntil(2000, async () => {
    await readWell();
    const lower = rowsOf(well.map, 9, rows);
    well.trio = trioIn(well.map, lower);
    return stones(lower) === 5 && lying(well.trio);
  })) fail(`Play by tap should start level 1:\n${showMap(well.map)}`);
  well.settled = rowsOf(well.map, 9, rows);
  await expectPause('active');

  step('Pause by tap; upright, the game at 2 device pixels a pixel above the pad; Play by tap goes on');
  await pausedAndSharp('portrait', phone.portrait.scale);

  step('each pad button does its one action');
  for (const [name, moves] of [['Shift left', ['left']], ['Shift right', ['right']], ['Turn', ['turn']], ['Step down', ['down']]]) {
    await expectMoves(`the pad's "${name}"`, moves, () => pressPad(name), { counted: moves.includes('down') });
  }
  await expectDrop('the pad\'s "Drop"', () => pressPad('Drop'));

  step('held: shift and step repeat, turn and drop do not; a cancelled hold stops');
  await expectMoves('"Shift left" held', ['left', 'left', 'left'], () => pressPad('Shift left', 450), { room: 3 });
  await heldStepRepeats();
  await expectMoves('"Turn" held', ['turn'], () => pressPad('Turn', 800));
  // The held Drop takes one trio: the next one comes in and stays where it falls.
  await expectDrop('"Drop" held', () => pressPad('Drop', 800));
  {
    const next = well.trio, since = well.seenAt;
    await sleep(300);
    if (!await well.trioMovedFrom(next, [], since)) fail(`"Drop" held dropped the next trio too:\n${showMap(well.map)}`);
  }
  await expectMoves('"Step down" held, then cancelled', ['down'], async () => {
    await touchAt('touchStart', [await padBox('Step down')]);
    await sleep(100);
    await touchAt('touchCancel', []);
    await sleep(700);
  });

  step('gestures on the well');
  const unit = await cellCss();
  const middle = await wellMiddle();
  const gestures = [
    ['a tap turns', ['turn'], () => tap(middle)],
    ['a drag right across two cells shifts two columns', ['right', 'right'], () => swipe(line(middle, [2.4 * unit, 0], 12), 30)],
    ['a drag left across one cell shifts one column', ['left'], () => swipe(line(middle, [-1.4 * unit, 0], 8), 30)],
    ['a slow drag down steps a row a cell', ['down', 'down', 'down'], () => swipe(line(middle, [0, 3.4 * unit], 24), 40)],
    ['a drag fixed downwards does not shift', ['down'], () => swipe([...line(middle, [0, 1.5 * unit], 10),
      ...line([middle[0], middle[1] + 1.5 * unit], [3 * unit, 0.2 * unit], 12).slice(1)], 40)],
    ['a touch beside the well is no gesture', [], () => swipe(line(
      [middle[0] + 7 * unit, middle[1]], [-3 * unit, 0], 10), 30)],
    ['two fingers do nothing', [], async () => {
      const [x, y] = middle;
      await touchAt('touchStart', [[x, y]]);
      await touchAt('touchStart', [[x, y], [x + unit, y]]);
      for (let i = 1; i <= 6; i++) {
        await sleep(30);
        await touchAt('touchMove', [[x + i * unit / 2, y], [x + unit - i * unit / 2, y + i * unit / 2]]);
      }
      await touchAt('touchEnd', []);
      await sleep(60);
    }],
    ['a cancelled tap does nothing', [], async () => {
      await touchAt('touchStart', [middle]);
      await sleep(40);
      await touchAt('touchCancel', []);
      await sleep(60);
    }],
  ];
  // Gestures are read on the well and nowhere else, to the pixel the game names: a tap half a
  // cell inside each edge turns, a quarter of a cell outside it does nothing ([column, row] in
  // cells from the well's left top).
  const edgeTaps = [
    ['in the first column', [0.5, 10], ['turn']], ['left of the well', [-0.25, 10], []],
    ['in the last column', [cols - 0.5, 10], ['turn']], ['right of the well', [cols + 0.25, 10], []],
    ['in the top row', [cols / 2, 0.5], ['turn']], ['above the well', [cols / 2, -0.25], []],
    ['in the bottom row', [cols / 2, rows - 0.5], ['turn']], ['below the well', [cols / 2, rows + 0.25], []],
  ];
  for (const [where, [c, r], moves] of edgeTaps) {
    gestures.push([`a tap ${where} ${moves.length ? 'turns' : 'does nothing'}`, moves,
      async () => tap(await pointIn(main, [wellLeft + c * cell, wellTop + r * cell]))]);
  }
  for (const [what, moves, input] of gestures) {
    await expectMoves(what, moves, input, { room: 5 });
  }
  await expectDrop('a fast flick down', () => swipe(line(middle, [0, 5 * unit], 1), 16));

  step('double taps, a pinch and swipes on the page neither zoom nor scroll it');
  {
    const edge = [middle[0], 6];
    await tap(edge); await tap(edge);
    await tap(middle); await tap(middle);
    await swipe(line([20, 700], [0, -400], 8), 15);
    await touchAt('touchStart', [[150, 400], [240, 400]]);
    for (let i = 1; i <= 8; i++) {
      await sleep(20);
      await touchAt('touchMove', [[150 - 12 * i, 400 - 12 * i], [240 + 12 * i, 400 + 12 * i]]);
    }
    await touchAt('touchEnd', []);
    await sleep(500);
    const view = await page.evaluate(() => [visualViewport.scale, scrollX, scrollY, document.scrollingElement.scrollTop,
      getSelection().toString()]);
    if (view[0] !== 1 || view[1] || view[2] || view[3] || view[4]) fail(`the page zoomed, scrolled or selected: ${view}`);
  }

  step('the page hidden during a game pauses it, and it stays paused when shown again');
  await pausedAndResumed('the page hidden', async () => {
    await showTab(otherTarget, 'hidden');
    await sleep(600);
    await showTab(gameTarget, 'visible');
  }, async () => {
    const cover = well.map;
    await sleep(1500);
    if (!await wellIs(cover)) fail(`the game went on by itself after the page showed again:\n${showMap(well.map)}`);
  });

  step('held sideways: the pad beside the game');
  await hold('landscape');
  await pausedAndSharp('landscape', phone.landscape.scale);
  await expectMoves('the pad\'s "Turn" in landscape', ['turn'], () => pressPad('Turn'));
  await expectMoves('a drag right in landscape', ['right'], async () => {
    const m = await wellMiddle();
    await swipe(line(m, [1.4 * await cellCss(), 0], 8), 30);
  });
  await hold('portrait');

  step('Pause, the dialogs and Exit by tap');
  await tapButton('pause');
  if (!await waitUntil(1000, async () => !/[.?]/.test(await readWell()))) fail(`Pause by tap should cover the well:\n${showMap(well.map)}`);
  await expectPause('greyed');
  await tapButton('help');
  if (!await waitUntil(2000, () => framed(dialogs.help))) fail('Help by tap should open the help window');
  await sleep(300);
  await expectSharp('help', helpArea, 1);
  await tapIn(dialogs.help, dialogs.help.close);
  if (!await waitUntil(2000, async () => !await framed(dialogs.help))) fail('the help window should close by tap');
  await sleep(300);
  await expectSharp('after-help', mainArea, phone.portrait.scale);
  await tapButton('info');
  if (!await waitUntil(2000, () => framed(dialogs.about))) fail('Info by tap should open the about box');
  await tapIn(dialogs.about, dialogs.about.close);
  if (!await waitUntil(2000, async () => !await framed(dialogs.about))) fail('the about box should close by tap');
  await tapButton('exit');
  if (!await waitUntil(2000, () => framed(dialogs.confirm))) fail('Exit by tap should open the confirmation box');
  await tapIn(dialogs.confirm, dialogs.confirm.ok);
  if (!await waitUntil(3000, () => page.evaluate(() => document.body.dataset.state === 'ended'))) {
    fail('OK by tap should end the game');
  }
  if (pageErrors.length) fail(`the page reported: ${pageErrors.join('; ')}`);
  step('passed');
} catch (e) {
  status = 1;
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  if (page) await shot('failed').catch(() => {});
} finally {
  await browser.close();
  server.close();
}
process.exit(status);
