// A person's session with the game in a browser engine (engines.mjs), as the Linux end-to-end run plays
// it: start, the dialogs, Play, the keys, Pause and Play, Exit refused while a game runs, the
// game-over box, Exit → OK and the page's last word. Every check reads the canvas's own pixels.
// The start screen must be pixel for pixel the Linux one (a PPM of the main window), and the
// about box's text, drawn by the font renderer the page fetches after its first frame, the
// Linux text. Then every kind of failure after the first frame ends the game with the page's
// one line that says why, and nothing of the program runs on.
// Usage: node session.mjs <site> <linux start screen .ppm> <linux about box .ppm> <driver folder>
//        <shots folder> [chromium|firefox|webkit]
import fs from 'node:fs';
import path from 'node:path';
import { launch, engineTitles } from './engines.mjs';
import {
  main, cols, rows, cell, wellLeft, wellTop, buttons, buttonLeftTop, dialogs, emptyWell, Failure, fail, sleep,
  showMap, waitUntil, serve, inPage, rowsOf, trioIn, trioText, lying,
  landed, spawnedTrio, stones, readPpm, followWell, fallsSince, trioOnCover, reportsInPage, faultKinds,
  faultsInPage,
} from './page.mjs';

const [site, linuxStart, linuxAbout, driverDir, shots] = process.argv.slice(2, 7).map(a => path.resolve(a));
const engine = process.argv[7] ?? 'chromium';

const started = Date.now();
const step = text => console.log(`== ${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s  ${text}`);

// --- the canvas, read through those helpers --------------------------------------------------

let page;
let canvasBox;
const well = followWell(() => page.evaluate(a => window.__t.look(...a), [cols, rows, cell, wellLeft, wellTop]));
const readWell = well.read;
const readPreview = () => page.evaluate(() => window.__t.preview());
const framed = d => page.evaluate(([w, h]) => window.__t.framed(w, h), [d.w, d.h]);

// A greyed button face has every pixel with an odd column plus row black; an active one none.
async function buttonFace(name) {
  const [x, y] = buttonLeftTop[name];
  const points = [[1, 0], [20, 15], [71, 30], [110, 41]].map(([dx, dy]) => [x + dx, y + dy]);
  const black = (await page.evaluate(p => window.__t.at(p), points)).filter(p => p === 0).length;
  return black === 4 ? 'greyed' : black === 0 ? 'active' : 'unclear';
}
async function expectButtons(pause, exit) {
  const p = await buttonFace('pause'), e = await buttonFace('exit');
  if (p !== pause) fail(`Pause should be ${pause}, is ${p}`);
  if (e !== exit) fail(`Exit should be ${exit}, is ${e}`);
}

// A click at a point of a window of that size, centred on the canvas as the game places it.
async function clickIn(size, [x, y]) {
  const [ox, oy] = await page.evaluate(([w, h]) => window.__t.origin(w, h), [size.w, size.h]);
  const s = canvasBox.width / (await page.evaluate(() => window.__t.canvas().width));
  await page.click(canvasBox.x + (ox + x + 0.5) * s, canvasBox.y + (oy + y + 0.5) * s);
}
const clickButton = name => clickIn(main, buttons[name]);

async function press(...keys) {
  for (const k of keys) {
    await page.press(k);
    await sleep(40);
  }
}

// The canvas's own pixels, as PNG.
let shotNumber = 0;
const shotFile = name => path.join(shots, `${String(++shotNumber).padStart(2, '0')}-${name}.png`);
async function shot(name) {
  const png = await page.evaluate(() => document.getElementById('canvas').toDataURL('image/png'));
  fs.writeFileSync(shotFile(name), Buffer.from(png.slice(png.indexOf(',') + 1), 'base64'));
}

// --- the session's state and steps -----------------------------------------------------------

async function wellIs(expected) {
  return await readWell() === expected;
}

// Level 1: five skull stones alone in rows 9..15, a lying trio at the top (come in since then),
// nothing else.
async function levelOneShown(since) {
  await readWell();
  const lower = rowsOf(well.map, 9, rows);
  well.trio = trioIn(well.map, lower);
  const top = spawnedTrio(well.map, since, well.seenAt);
  return stones(lower) === 5 && !/[orb?]/.test(lower) && top !== null && trioText(well.trio) === trioText(top) &&
    top[0][1] < 9;
}

// A trio with room for that many rows below it (and beside it for the move), counted from now,
// so that a slow machine never has it land or bump into stones in the middle of a step: a key
// pressed at a trio that lands first would move the next one. One without is dropped at a wall
// (or left to land, where it is about to) and the next one taken.
async function freshTrioIfLow(room, move) {
  for (let drops = 0; ; drops++) {
    const since = well.seenAt;
    if (!await waitUntil(3000, () => well.trioSeen(since))) fail(`lost the trio:\n${showMap(well.map)}`);
    const left = well.roomNow();
    if (left >= room && (!move || well.fits(well.trio, [move]))) return;
    if (drops === 3) fail(`no trio with room for ${room} rows after three fresh ones: ${trioText(well.trio)}:\n${showMap(well.map)}`);
    await droppedAtWall(left);
  }
}

// Pushed to a wall, each time the other one, and dropped: left to land where it falls, trio
// after trio would pile up in the middle of the well, where new ones come in, and end the game on
// a slow machine. Only one that may land before the keys come is left to.
let abandoned = 0;
async function droppedAtWall(left) {
  if (left < 1) {
    step('the trio is about to land: waiting for a fresh one');
  } else {
    step('the trio is low: dropping it at a wall for a fresh one');
    if (abandoned++ % 2 === 0) await press('4', '4', '4', '4', '0'); else await press('6', '6', '6', '6', '0');
  }
  await well.freshUntouched();
}

async function movesTrio(key, move) {
  await freshTrioIfLow(3, move);
  const before = well.trio, since = well.seenAt;
  await press(key);
  if (!await waitUntil(1500, () => well.trioMovedFrom(before, [move], since))) {
    fail(`key ${key} (${move}) did not act on the trio ${trioText(before)}; it is ${trioText(well.trio)}:\n${showMap(well.map)}`);
  }
}

async function dropsAndLands(key) {
  // The preview is read before the key.
  await freshTrioIfLow(3);
  const dropped = well.trio;
  const next = await readPreview();
  const expected = landed(well.settled, dropped);
  const pressed = Date.now();
  await press(key);
  if (!await waitUntil(3000, () => well.landedWithNext(expected, next, pressed))) {
    fail(`key ${key}: the trio ${trioText(dropped)} should land as\n${showMap(expected)}\nwith ${next} at the top; is\n${showMap(well.map)}`);
  }
}

// Pressed three times, the key steps the trio down at once: a trio lower than the falls since the
// look before the presses allow needs the key. A look too slow to tell (a busy machine), or a
// landing that made a line, is tried again with a fresh trio; presses beyond the trio's room
// would move the next.
async function stepsDown(key) {
  let before;
  for (let attempt = 1; attempt <= 3; attempt++) {
    await freshTrioIfLow(5);
    before = well.trio;
    const since = well.seenAt;
    await press(key, key, key);
    if (await waitUntil(3000, () => well.trioBelow(before, 3, since))) {
      const falls = fallsSince(since, well.seenAt);
      if (well.moved > falls) return;
      step(`key ${key}: ${well.moved} rows in ${well.seenAt - since} ms, too slow a look to tell the key from the falls (try ${attempt})`);
    } else {
      step(`key ${key}: the trio is not seen three rows lower, where a line may have vanished (try ${attempt})`);
    }
  }
  fail(`key ${key} should step the trio down at once; it went from ${trioText(before)} to ${trioText(well.trio)}:\n${showMap(well.map)}`);
}

let beforePause, cover, pausedTrio;
async function pauseCoversWell(name) {
  await freshTrioIfLow(2);
  beforePause = well.map;
  const paused = well.trio, since = well.seenAt;
  await clickButton('pause');
  if (!await waitUntil(1000, async () => !/[.?]/.test(await readWell()))) fail(`Pause should cover the well:\n${showMap(well.map)}`);
  cover = well.map;
  pausedTrio = trioOnCover(cover, paused, since, well.seenAt);
  if (!pausedTrio) fail(`the trio ${trioText(paused)} should stay drawn on the cover:\n${showMap(cover)}`);
  await expectButtons('greyed', 'active');
  await shot(name);
}

// The trio, where the cover showed it, takes its first step at once, then falls in the rhythm.
async function playRestoresWell() {
  const clicked = Date.now();
  await clickButton('play');
  if (!await waitUntil(1500, () => well.trioMovedFrom(pausedTrio, ['down'], clicked))) {
    fail(`Play should bring back the well of before the pause:\n${showMap(beforePause)}\nis\n${showMap(well.map)}`);
  }
  await expectButtons('active', 'greyed');
  await shot('resume');
}

// opensAndCloses <dialog> <button>: the button opens the dialog, centred above the main window;
// its close point takes it away and the main window is whole again. whileOpen checks it shown.
async function opensAndCloses(name, button, closePoint = 'close', whileOpen = async () => {}) {
  const d = dialogs[name];
  const under = await readWell();
  await clickButton(button);
  if (!await waitUntil(2000, () => framed(d))) fail(`${button} should open the ${name} box`);
  await shot(name);
  await whileOpen();
  await clickIn(d, d[closePoint]);
  if (!await waitUntil(2000, async () => !await framed(d))) fail(`the ${name} box should close`);
  if (!await waitUntil(1000, () => wellIs(under))) fail(`the well should show again after the ${name} box:\n${showMap(well.map)}`);
}

// --- windows against the Linux ones ------------------------------------------------------------

// The centred window of that size is the Linux one (a PPM): every pixel within shade of the
// Linux pixel at its place, or at most shift pixels beside it on its row.
async function sameAsLinux(what, file, size, { shade = 0, shift = 0 } = {}) {
  const linux = readPpm(file);
  if (linux.w !== size.w || linux.h !== size.h) fail(`the Linux ${what} is ${linux.w} × ${linux.h}`);
  const web = await page.evaluate(([w, h]) => {
    const [ox, oy] = window.__t.origin(w, h);
    return window.__t.pixels(ox, oy, w, h);
  }, [size.w, size.h]);
  const apart = (a, b) => Math.max(...[16, 8, 0].map(bits => Math.abs((a >> bits & 255) - (b >> bits & 255))));
  const matches = i => {
    const x = i % size.w;
    for (let dx = -shift; dx <= shift; dx++) {
      if (x + dx >= 0 && x + dx < size.w && apart(web[i], linux.rgb(i + dx)) <= shade) return true;
    }
    return false;
  };
  const differ = [];
  for (let i = 0; i < web.length; i++) {
    if (!matches(i)) differ.push(i);
  }
  if (differ.length) {
    const where = differ.slice(0, 5).map(i => `(${i % size.w},${Math.floor(i / size.w)}) ` +
      `${web[i].toString(16).padStart(6, '0')} for ${linux.rgb(i).toString(16).padStart(6, '0')}`);
    fail(`the ${what} differs from the Linux one in ${differ.length} pixels: ${where.join(', ')}`);
  }
}

// --- the session -------------------------------------------------------------------------------

const headScripts = [inPage, reportsInPage, [faultsInPage, faultKinds]];
const server = await serve(site, { headScripts });
const address = `http://127.0.0.1:${server.address().port}/`;
// What the page and the driver heard of errors.
const pageErrors = async () => [...page.errors, ...await page.evaluate(() => window.__errors ?? []).catch(() => [])];
// A page of its own, at that address, until the main window shows.
async function open(url, what) {
  page = await browser.newPage();
  await page.goto(url);
  if (!await waitUntil(10000, () => page.evaluate(() => window.__t.canvas().width === 592 && window.__t.framed(521, 410)))) {
    fail(`no main window on the canvas ${what}: ${(await pageErrors()).join('; ')}`);
  }
  canvasBox = await page.box('canvas');
}
const browser = await launch(engine, driverDir, { width: 800, height: 600 });
let status = 0;
try {
  step(`start: ${address} in ${engineTitles[engine]}, the main window on the canvas, an empty well`);
  await open(address, 'at the start');
  if (!await waitUntil(2000, () => wellIs(emptyWell))) fail(`the well is not empty at start:\n${showMap(well.map)}`);
  await expectButtons('greyed', 'active');
  const title = await page.title();
  if (title !== 'Morbela') fail(`the page's title is "${title}"`);
  await shot('start');

  step('the start screen is the Linux one, pixel for pixel');
  await sameAsLinux('start screen', linuxStart, main);

  step('a desktop without touch: no pad; the canvas is named, keeps arrows and space from the page, lets Tab go');
  const desk = await page.evaluate(() => ({
    pad: getComputedStyle(document.getElementById('pad')).display,
    buttons: [...document.querySelectorAll('#pad button')].filter(b => b.getClientRects().length).length,
  }));
  if (desk.pad !== 'none' || desk.buttons) fail(`a desktop without touch shows the pad (${JSON.stringify(desk)})`);
  // The name as assistive technology reads it, where the engine's driver tells it.
  if (page.cdp) {
    const { root } = await page.cdp.send('DOM.getDocument');
    const { nodeId } = await page.cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#canvas' });
    const [node] = (await page.cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false })).nodes;
    if (!node?.name?.value) fail('the canvas has no accessible name');
  }
  await page.evaluate(() => {
    window.__keys = [];
    addEventListener('keydown', e => window.__keys.push([e.key, e.defaultPrevented]));
    document.getElementById('canvas').focus();
  });
  // Keys the game ignores while no game runs: only what the page does with them counts. Space
  // must reach the game as a character (it drops, below), so the page only must not scroll.
  for (const key of ['ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Space']) await page.press(key);
  const scrolled = await page.evaluate(() => ({ keys: window.__keys, x: scrollX, y: scrollY,
    top: document.scrollingElement.scrollTop, box: document.getElementById('canvas').getBoundingClientRect().top }));
  const free = scrolled.keys.filter(([key, prevented]) => key.startsWith('Arrow') && !prevented);
  if (scrolled.keys.length !== 5 || free.length || scrolled.x || scrolled.y || scrolled.top || scrolled.box < 0) {
    fail(`arrows and space should never move the page: ${JSON.stringify(scrolled)}`);
  }
  // Something to take the focus after the game, as on a page that holds it among others: with
  // nothing, an engine may bring the focus round to the canvas again.
  await page.evaluate(() => document.body.append(Object.assign(document.createElement('div'), { id: 'after', tabIndex: 0 })));
  await page.press('Tab');
  const focused = await page.evaluate(() => document.activeElement?.id ?? null);
  await page.evaluate(() => document.getElementById('after').remove());
  if (focused !== 'after') fail(`Tab keeps the focus from the rest of the page (it is on ${focused || 'the page'})`);
  await page.evaluate(() => document.getElementById('canvas').focus());
  if (!await wellIs(emptyWell)) fail(`the keys changed the well at the start screen:\n${showMap(well.map)}`);

  step('the help window, the about box and the confirmation box open and close');
  await opensAndCloses('help', 'help');
  // Its text comes from the font renderer, fetched after the first frame. SDL blends glyphs up
  // to two shades apart with and without the desktop's vector instructions, and places a few a
  // pixel apart without the text shaping the Linux library has.
  await opensAndCloses('about', 'info', 'close',
    () => sameAsLinux('about box', linuxAbout, dialogs.about, { shade: 2, shift: 1 }));
  await opensAndCloses('confirm', 'exit', 'cancel');

  step('Play: five skull stones in rows 9..15 and a trio at the top');
  const played = Date.now();
  await clickButton('play');
  if (!await waitUntil(2000, () => levelOneShown(played))) fail(`level 1 does not look right:\n${showMap(well.map)}`);
  well.settled = rowsOf(well.map, 9, rows);
  await expectButtons('active', 'greyed');
  await shot('play');

  step('keys move and turn the trio');
  // The keypad as the driver sends it, with Num Lock off (key "ArrowLeft", code "Numpad4"), and
  // with Num Lock on (key "4", code "Numpad4"): each moves the trio once.
  for (const [key, move] of [['4', 'left'], ['6', 'right'], ['Left', 'left'], ['Right', 'right'], ['5', 'turn'], ['Up', 'turn'],
    ['Numpad4', 'left'], ['Numpad6', 'right'], ['NumLock 4', 'left'], ['NumLock 6', 'right'], ['NumLock 5', 'turn']]) {
    await movesTrio(key, move);
  }

  step('0 drops the trio, at the left wall');
  for (let i = 0; i < 3; i++) await movesTrio('4', 'left');
  await dropsAndLands('0');

  step('Pause covers the well, Play brings it back');
  await pauseCoversWell('pause');
  await playRestoresWell();

  step('2 and Down step the trio down');
  await stepsDown('2');
  await stepsDown('Down');

  step('space drops the trio, at the right wall');
  for (let i = 0; i < 3; i++) await movesTrio('6', 'right');
  await dropsAndLands('space');

  step('Exit while the game runs: nothing opens');
  await clickButton('exit');
  await sleep(500);
  if (await framed(dialogs.confirm)) fail('Exit opened the confirmation box while the game runs');
  await expectButtons('active', 'greyed');

  step('paused: Exit → Abbrechen → still paused');
  await pauseCoversWell('pause-again');
  await clickButton('exit');
  if (!await waitUntil(2000, () => framed(dialogs.confirm))) fail('Exit should open the confirmation box');
  await clickIn(dialogs.confirm, dialogs.confirm.cancel);
  if (!await waitUntil(1000, async () => !await framed(dialogs.confirm))) fail('Abbrechen should close the box');
  if (!await waitUntil(1000, () => wellIs(cover))) fail(`the cover should be back after Abbrechen:\n${showMap(well.map)}`);
  await sleep(1100);
  if (!await wellIs(cover)) fail(`the well changed while paused:\n${showMap(well.map)}`);
  await expectButtons('greyed', 'active');

  step('Play on, trios dropped in the middle until the game-over box');
  await clickButton('play');
  const over = await waitUntil(60000, async () => {
    if (await framed(dialogs.gameOver)) return true;
    await press('space');
    return false;
  });
  if (!over) fail(`no game-over box after a minute of drops:\n${showMap(await readWell())}`);
  await shot('game-over');
  await clickIn(dialogs.gameOver, dialogs.gameOver.close);
  if (!await waitUntil(2000, async () => !await framed(dialogs.gameOver))) fail('OK should close the game-over box');
  await expectButtons('greyed', 'active');

  step('Exit → OK: the program ends and the page says so, with a way to start again');
  await clickButton('exit');
  if (!await waitUntil(2000, () => framed(dialogs.confirm))) fail('Exit should open the confirmation box');
  await clickIn(dialogs.confirm, dialogs.confirm.ok);
  if (!await waitUntil(3000, () => page.evaluate(() => document.body.dataset.state === 'ended'))) {
    fail('the page should say that the game has ended');
  }
  const ended = await page.evaluate(() => ({
    text: document.getElementById('message').innerText,
    status: document.body.dataset.status,
    again: document.querySelector('#message a')?.textContent,
  }));
  if (ended.status !== '0') fail(`the program ended with status ${ended.status}`);
  if (!/has ended/.test(ended.text) || !ended.again) fail(`the page says: ${ended.text}`);
  await page.screenshot(shotFile('ended'));
  const heard = await pageErrors();
  if (heard.length) fail(`the page reported: ${heard.join('; ')}`);
  await page.close();

  step('no font renderer to be had: the main window shows all the same; the first text, tried again, ends the game with the page saying why');
  // Served anew from another address: no worker there keeps the renderer from an earlier load.
  const lost = await serve(site, { headScripts });
  lost.refuse = /^\/morbela-text\./;
  try {
    await open(`http://127.0.0.1:${lost.address().port}/`, 'without the font renderer');
    await clickButton('info');
    if (!await waitUntil(10000, () => page.evaluate(() => document.body.dataset.state === 'ended'))) {
      fail('the page should say that the game cannot go on');
    }
  } finally {
    lost.close();
  }
  if (!await waitUntil(10000, () => page.evaluate(() => document.body.dataset.state === 'ended'))) {
    fail('the page should say that the game cannot go on');
  }
  const said = await page.evaluate(() => document.getElementById('message').innerText);
  if (!said.includes('Morbela cannot go on: cannot load the font renderer: morbela-text.js could not be fetched')) {
    fail(`the page says: ${said}`);
  }
  if (lost.refused < 2) fail(`the font renderer was asked for ${lost.refused} times, never again`);
  await page.close();

  // Each failure after the first frame: the page says in its one line that Morbela cannot go on
  // and why, shows nothing else, and the program draws no frame more. Each comes as a game runs
  // but the font's, which comes with the first text: the about box, which opens with no game.
  for (const [kind, why] of Object.entries(faultKinds)) {
    step(`a failure forced after the first frame (${kind}): the game stops with the page's one line`);
    await open(`${address}?fault=${kind}`, `for the ${kind} failure`);
    if (kind !== 'font') {
      const played = Date.now();
      await clickButton('play');
      if (!await waitUntil(2000, () => levelOneShown(played))) fail(`${kind}: no game runs:\n${showMap(well.map)}`);
      const drawing = await page.evaluate(() => window.__frames);
      if (!await waitUntil(3000, async () => await page.evaluate(() => window.__frames) > drawing)) {
        fail(`${kind}: the running game draws no frames`);
      }
    }
    if (!await page.evaluate(() => window.__fault())) {
      fail(`${kind}: the failure could not be set up`);
    }
    if (kind === 'font') await clickButton('info');
    if (!await waitUntil(5000, () => page.evaluate(() => document.body.dataset.state === 'ended'))) {
      fail(`${kind}: the page says nothing; it reported ${(await pageErrors()).join('; ')}`);
    }
    const told = await page.evaluate(() => ({
      line: document.getElementById('message').firstChild?.textContent,
      again: document.querySelector('#message a')?.textContent,
      shown: [...document.body.querySelectorAll('*')]
        .filter(e => e.tagName !== 'BR' && e.checkVisibility({ visibilityProperty: true }))
        .map(e => e.id || e.tagName.toLowerCase()),
      frames: window.__frames,
    }));
    if (!told.line?.startsWith(`Morbela cannot go on: ${why}`) || /\n/.test(told.line)) {
      fail(`${kind}: the page says "${told.line}"`);
    }
    if (told.again !== 'Try again') fail(`${kind}: the page offers "${told.again}" to start again`);
    const expected = ['message', 'a'];
    if (told.shown.join() !== expected.join()) fail(`${kind}: the page shows ${told.shown.join(', ')}, not only its line`);
    await sleep(1500);
    const after = await page.evaluate(() => window.__frames);
    if (after !== told.frames) fail(`${kind}: the program drew ${after - told.frames} frames after its failure`);
    await page.screenshot(shotFile(`failed-${kind}`));
    await page.close();
  }
  step('passed');
} catch (e) {
  status = 1;
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  if (page) await page.screenshot(path.join(shots, 'failed.png')).catch(() => {});
} finally {
  await browser.close().catch(() => {});
  server.close();
}
process.exit(status);
