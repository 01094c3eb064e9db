// The page in headless Chromium: what it transfers (raw and gzip), page load → first frame
// from a local server, the CPU of the browser's processes while the start screen waits and
// while a game runs, and on an emulated phone how long a key, a pad button and a tap on the
// well take to reach the screen. Prints a Markdown section for bench/RESULTS.md.
// Usage: node web.mjs <site> <driver folder (playwright-core)> [runs] [seconds] [loads]
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

import { launchChromium, watchFirstFrame } from './pageload.mjs';

const [site, driverDir] = process.argv.slice(2, 4).map(a => path.resolve(a));
const [runsArg, secondsArg, loadsArg] = process.argv.slice(4);
const runs = Number(runsArg || 5);
const seconds = Number(secondsArg || 10);
// A load is short and its figure spreads with what else the machine does: many of them.
const loads = Number(loadsArg || 15);
// Each kind of input, this many times.
const samples = Number(process.env.BENCH_SAMPLES || 40);
const { chromium } = createRequire(path.join(driverDir, 'package.json'))('playwright-core');
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

const files = ['index.html', 'morbela.js', 'morbela.wasm'];
const sizes = files.map(f => {
  const bytes = fs.readFileSync(path.join(site, f));
  return { f, raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
});

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = http.createServer((req, res) => {
  const name = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  const file = path.join(site, path.normalize(name));
  if (!file.startsWith(site) || !fs.existsSync(file)) return res.writeHead(404).end();
  res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
  fs.createReadStream(file).pipe(res);
});
await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
const address = `http://127.0.0.1:${server.address().port}/`;

const browser = await launchChromium(chromium);
const cdp = await browser.newBrowserCDPSession();
// CPU seconds of all the browser's processes, and of its renderers alone.
async function cpu() {
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  const sum = list => list.reduce((s, p) => s + p.cpuTime, 0);
  return { all: sum(processInfo), renderer: sum(processInfo.filter(p => p.type === 'renderer')) };
}
async function cpuOver(ms) {
  const a = await cpu();
  const t = Date.now();
  await sleep(ms);
  const b = await cpu();
  const wall = (Date.now() - t) / 1000;
  return { all: 100 * (b.all - a.all) / wall, renderer: 100 * (b.renderer - a.renderer) / wall };
}

// The machine is shared: its load goes along with the figures.
const loadBefore = os.loadavg();
// A fresh context each time: nothing cached. The page's first frame, in ms of its own clock.
async function open() {
  const context = await browser.newContext({ viewport: { width: 800, height: 600 } });
  const page = await context.newPage();
  await page.addInitScript(watchFirstFrame);
  await page.goto(address);
  let timer;
  const late = new Promise((_, fail) => {
    timer = setTimeout(() => fail(new Error('the page showed no main window within 20 s')), 20000);
  });
  const first = await Promise.race([page.evaluate(() => window.__firstFrame), late]);
  clearTimeout(timer);
  return { context, page, first };
}
const firstFrames = [];
// The first load only warms the server's files.
for (let load = 0; load <= loads; load++) {
  const { context, first } = await open();
  if (load > 0) firstFrames.push(first);
  await context.close();
}
const idle = [];
const play = [];
for (let run = 0; run < runs; run++) {
  const { context, page } = await open();
  // Chromium compiles the hot parts of the program again, optimised, in the first seconds.
  await sleep(5000);
  idle.push(await cpuOver(seconds * 1000));
  const box = await page.locator('canvas').boundingBox();
  await page.mouse.click(box.x + 35 + 64, box.y + 173);  // Play
  await sleep(500);
  play.push(await cpuOver(seconds * 1000));
  await context.close();
}
// Input → screen on an emulated phone, read as the desktop's key path is: from the input
// event (its own time stamp) to the end of the first screen update after it. The action is a
// turn each time, which always redraws the well: a key (Up), the pad's Turn, a tap on the well.
const watchUpdates = () => {
  window.__updates = [];
  window.__inputs = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    put.apply(this, args);
    window.__updates.push(performance.now());
  };
  for (const kind of ['keydown', 'touchstart', 'touchend']) {
    addEventListener(kind, e => { if (e.isTrusted) window.__inputs.push([e.type, e.timeStamp]); }, { capture: true });
  }
};
const latency = { key: [], pad: [], well: [] };
{
  const context = await browser.newContext({ viewport: null });
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
  await session.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
  await page.addInitScript(watchFirstFrame);
  await page.addInitScript(watchUpdates);
  await page.goto(address);
  await page.evaluate(() => window.__firstFrame);
  // Where the page shows a point of the main window (CSS px).
  const at = ([x, y]) => page.evaluate(([x, y]) => {
    const c = document.getElementById('canvas');
    const box = c.getBoundingClientRect();
    const k = box.width / c.width;
    return [box.left + ((c.width - 521 >> 1) + x + 0.5) * k, box.top + ((c.height - 410 >> 1) + y + 0.5) * k];
  }, [x, y]);
  const touch = async ([x, y]) => {
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  };
  await touch(await at([64, 173]));  // Play
  await sleep(1000);
  const turnButton = await page.evaluate(() => {
    const r = document.querySelector('#pad button[aria-label="Turn"]').getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  });
  const inputs = {
    key: async () => {
      await session.send('Input.dispatchKeyEvent', { type: 'keyDown', key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 });
      await session.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'ArrowUp', code: 'ArrowUp', windowsVirtualKeyCode: 38 });
    },
    pad: () => touch(turnButton),
    well: async () => touch(await at([128 + 130, 8 + 300])),
  };
  for (let i = 0; i < samples * 3; i++) {
    const kind = Object.keys(inputs)[i % 3];
    await page.evaluate(() => { window.__updates = []; window.__inputs = []; });
    await inputs[kind]();
    await sleep(150);
    // A pad button acts as it is touched, a tap on the well as the finger lifts.
    const [input, update] = await page.evaluate(type => {
      const input = window.__inputs.find(([t]) => t === type)?.[1];
      return [input, window.__updates.find(t => t >= input)];
    }, { key: 'keydown', pad: 'touchstart', well: 'touchend' }[kind]);
    if (input !== undefined && update !== undefined) latency[kind].push(update - input);
  }
  await context.close();
}

const loadAfter = os.loadavg();
await browser.close();
server.close();

const stats = values => {
  const v = [...values].sort((a, b) => a - b);
  return { min: v[0], median: v[Math.floor(v.length / 2)], max: v[v.length - 1] };
};
const fmt = (s, digits) => `${s.median.toFixed(digits)} (${s.min.toFixed(digits)}–${s.max.toFixed(digits)})`;
const kb = n => (n / 1024).toFixed(1);
const total = k => sizes.reduce((s, x) => s + x[k], 0);
const version = (await import('node:child_process')).execFileSync(
  process.env.CHROMIUM || '/usr/bin/chromium', ['--version']).toString().trim();

const out = [];
out.push('## In a browser (headless Chromium)', '');
out.push(`${version}, \`--headless=new --disable-gpu\`, the site served from this machine (127.0.0.1); ` +
  `${loads} loads for the first frame and ${runs} runs for the CPU, each in a fresh browser ` +
  `context; median (min–max). Load average ` +
  `${loadBefore.map(l => l.toFixed(2)).join(' ')} at the start, ` +
  `${loadAfter.map(l => l.toFixed(2)).join(' ')} at the end (1, 5, 15 minutes).`, '');
out.push('| file | raw (KiB) | gzip -9 (KiB) |', '|---|---|---|');
for (const s of sizes) out.push(`| ${s.f} | ${kb(s.raw)} | ${kb(s.gzip)} |`);
out.push(`| everything the page transfers | ${kb(total('raw'))} | ${kb(total('gzip'))} |`, '');
out.push('| measure | figure | goal |', '|---|---|---|');
out.push(`| page load → first frame (ms, navigation start → main window on the canvas) | ${fmt(stats(firstFrames), 0)} | ≤ 300 |`);
out.push(`| CPU idle at the start screen, ${seconds} s (% of a core, the page's renderer) | ${fmt(stats(idle.map(c => c.renderer)), 2)} | ≈ 0 |`);
out.push(`| CPU idle at the start screen, ${seconds} s (% of a core, every Chromium process) | ${fmt(stats(idle.map(c => c.all)), 2)} | |`);
out.push(`| CPU while a game runs, ${seconds} s (% of a core, the page's renderer) | ${fmt(stats(play.map(c => c.renderer)), 2)} | |`);
out.push(`| CPU while a game runs, ${seconds} s (% of a core, every Chromium process) | ${fmt(stats(play.map(c => c.all)), 2)} | |`);
out.push('', `On an emulated phone (390 × 844 CSS px at 3 device pixels, touch), a game running: input event → end of ` +
  `the first screen update after it (the canvas's putImageData; a tap on the well from the finger's lift, ` +
  `where it is read as a tap), ${samples} turns of each kind, interleaved; ` +
  `median (min–max) in ms, and the median over the key's.`, '');
out.push('| input → screen | ms | ÷ key |', '|---|---|---|');
const keyMedian = stats(latency.key).median;
for (const [kind, name] of [['key', 'key Up (turn)'], ['pad', "the pad's Turn, touched"], ['well', 'a tap on the well (turn)']]) {
  if (!latency[kind].length) throw new Error(`no screen update answered ${name}`);
  out.push(`| ${name} | ${fmt(stats(latency[kind]), 2)} | ${(stats(latency[kind]).median / keyMedian).toFixed(2)} |`);
}
console.log(out.join('\n'));
