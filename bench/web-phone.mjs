// The page on a phone's network and CPU in headless Chromium, served by web/serve: page load →
// first frame on the mobile profile of page-speed tools, with the files sent gzip-compressed
// (as every static host can), as web/serve sends them (brotli where the browser takes it) and
// uncompressed; and from the worker's cache with no network, beside a page that does nothing
// but paint the mark (the floor). Also what the page's files weigh raw, gzip and brotli, and
// what the browser was sent. Prints a Markdown section.
// Usage: node web-phone.mjs <site> <web source folder> <driver folder> [loads]
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { createRequire } from 'node:module';

import { launchChromium, watchFirstFrame } from './pageload.mjs';

const [site, webSource, driverDir] = process.argv.slice(2, 5).map(a => path.resolve(a));
const loads = Number(process.argv[5] || 3);
const { chromium } = createRequire(path.join(driverDir, 'package.json'))('playwright-core');
const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The mobile profile: 150 ms round trip, 200,000 bytes/s down, the CPU slowed 4×, a phone's
// screen of 390 × 844 CSS px at 3 device pixels.
const network = { offline: false, latency: 150, downloadThroughput: 200000, uploadThroughput: -1 };
const cpuSlowdown = 4;
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Copies of the site: one with its gzip copies only, one with no compressed copy at all.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'morbela-phone-'));
function siteCopy(name, keep) {
  const dir = path.join(scratch, name);
  fs.mkdirSync(dir);
  for (const f of fs.readdirSync(site)) if (keep(f)) fs.copyFileSync(path.join(site, f), path.join(dir, f));
  return dir;
}
const sites = {
  gzip: siteCopy('gzip', f => !f.endsWith('.br')),
  serve: site,
  raw: siteCopy('raw', f => !/\.(gz|br)$/.test(f)),
};

// The floor: a page that only paints the first-frame mark on its canvas from an inline script,
// kept by a worker of its own as ours keeps our page. What no page can beat offline here.
const floorSite = path.join(scratch, 'floor');
fs.mkdirSync(floorSite);
fs.writeFileSync(path.join(floorSite, 'index.html'), `<!doctype html>
<meta charset="utf-8"><meta name="viewport" content="width=device-width, initial-scale=1">
<title>floor</title><canvas id="canvas" width="592" height="410"></canvas>
<script>
const g = document.getElementById('canvas').getContext('2d');
g.fillStyle = '#6060ff';
g.fillRect(0, 0, 592, 410);
navigator.serviceWorker.register('worker.js');
</script>
`);
fs.writeFileSync(path.join(floorSite, 'worker.js'), `
self.addEventListener('install', e => e.waitUntil(caches.open('floor').then(c => c.addAll(['./']))
  .then(() => self.skipWaiting())));
self.addEventListener('fetch', e => e.respondWith(caches.open('floor')
  .then(c => c.match(e.request, { ignoreSearch: true })).then(kept => kept || fetch(e.request))));
`);

async function serve(dir) {
  const child = spawn('python3', [path.join(webSource, 'serve'), '--quiet', '--port', '0', dir],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const line = await new Promise(resolve => readline.createInterface({ input: child.stdout }).once('line', resolve));
  return { child, address: line.match(/http:\/\/\S+\//)[0] };
}
async function stop(server) {
  const ended = new Promise(resolve => server.child.once('exit', resolve));
  server.child.kill();
  await ended;
}

const browser = await launchChromium(chromium);

// One load in a page of the context, the profile applied before it navigates: the first frame
// (ms of the page's own clock) and the bytes the browser received for the page's files.
async function firstFrame(context, address, { throttle = true, slow = true } = {}) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  if (slow) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', network);
  }
  if (throttle) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
  await page.addInitScript(watchFirstFrame);
  await page.goto(address, { timeout: 60000 });
  const ms = await page.evaluate(() => window.__firstFrame);
  const sent = await page.evaluate(() => [...performance.getEntriesByType('navigation'),
    ...performance.getEntriesByType('resource')].reduce((s, e) => s + e.transferSize, 0));
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  return { page, ms, sent };
}

const loadBefore = os.loadavg();
const figures = {};
for (const [mode, dir] of Object.entries(sites)) {
  const server = await serve(dir);
  figures[mode] = [];
  // A first load, not counted, warms the server's files.
  for (let i = 0; i <= loads; i++) {
    const context = await browser.newContext(phone);
    const { ms, sent } = await firstFrame(context, server.address);
    if (i > 0) figures[mode].push({ ms, sent });
    await context.close();
  }
  await stop(server);
}

// Offline: a context that opened the page once, its worker holding every file, then no network.
// Our page and the floor's, turn by turn.
const servers = { page: await serve(site), floor: await serve(floorSite) };
for (const [mode, throttle] of [['offline, CPU 4×', true], ['offline, CPU as is', false]]) {
  for (const which of Object.keys(servers)) figures[`${which}, ${mode}`] = [];
  for (let i = 0; i <= loads; i++) {
    for (const [which, server] of Object.entries(servers)) {
      const context = await browser.newContext(phone);
      const first = await context.newPage();
      await first.goto(server.address);
      for (let t = 0; !await first.evaluate(async () => (await caches.keys()).length === 1 &&
        Boolean((await navigator.serviceWorker.getRegistration())?.active)); t++) {
        if (t === 150) throw new Error('the worker kept no cache within 30 s');
        await sleep(200);
      }
      await first.close();
      await context.setOffline(true);
      const { ms, sent } = await firstFrame(context, server.address, { throttle, slow: false });
      if (i > 0) figures[`${which}, ${mode}`].push({ ms, sent });
      await context.close();
    }
  }
}
for (const server of Object.values(servers)) await stop(server);
const loadAfter = os.loadavg();
await browser.close();

// The files' weights, from the built site.
const pageFiles = fs.readdirSync(site).filter(f => !/\.(gz|br)$/.test(f)).sort();
const size = f => fs.existsSync(f) ? fs.statSync(f).size : null;
const weights = pageFiles.map(f => ({
  f, raw: size(path.join(site, f)), gzip: size(path.join(site, f + '.gz')), br: size(path.join(site, f + '.br')),
}));
const atStart = new Set(['index.html', 'morbela.js', 'morbela.wasm']);
const kb = n => n === null ? '–' : (n / 1024).toFixed(1);
const sum = (list, k) => list.reduce((s, w) => s + (w[k] ?? w.raw), 0);
const median = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const spread = v => `${median(v).toFixed(0)} (${Math.min(...v).toFixed(0)}–${Math.max(...v).toFixed(0)})`;
const version = execFileSync(process.env.CHROMIUM || '/usr/bin/chromium', ['--version']).toString().trim();
fs.rmSync(scratch, { recursive: true, force: true });

const out = [];
out.push('## On a phone (headless Chromium, mobile profile)', '');
out.push(`${version}, \`--headless=new --disable-gpu\`, the site served by \`web/serve\` on 127.0.0.1. ` +
  `Mobile profile: \`Network.emulateNetworkConditions\` latency 150 ms, 200,000 bytes/s down; ` +
  `\`Emulation.setCPUThrottlingRate\` ${cpuSlowdown}; 390 × 844 CSS px at 3 device pixels, touch. ` +
  `A fresh browser context for every load, ${loads} loads each after one uncounted; median (min–max). ` +
  `Load average ${loadBefore.map(l => l.toFixed(2)).join(' ')} at the start, ` +
  `${loadAfter.map(l => l.toFixed(2)).join(' ')} at the end (1, 5, 15 minutes).`, '');
out.push('| file | raw (KiB) | gzip -9 (KiB) | brotli (KiB) |', '|---|---|---|---|');
for (const w of weights) out.push(`| ${w.f}${atStart.has(w.f) ? '' : ' ¹'} | ${kb(w.raw)} | ${kb(w.gzip)} | ${kb(w.br)} |`);
const start = weights.filter(w => atStart.has(w.f));
out.push(`| what the first start fetches | ${kb(sum(start, 'raw'))} | ${kb(sum(start, 'gzip'))} | ${kb(sum(start, 'br'))} |`);
out.push(`| every file the worker keeps (and worker.js) | ${kb(sum(weights, 'raw'))} | ${kb(sum(weights, 'gzip'))} | ${kb(sum(weights, 'br'))} |`, '');
out.push('¹ fetched after the first frame, when the worker keeps the page; pictures are sent as they are.', '');
out.push('| page load → first frame (ms) | figure | sent to the browser (KiB) | goal |', '|---|---|---|---|');
const row = (label, mode, goal) => out.push(`| ${label} | ${spread(figures[mode].map(f => f.ms))} | ` +
  `${kb(median(figures[mode].map(f => f.sent)))} | ${goal} |`);
row('mobile profile, sent gzip-compressed (any static host)', 'gzip', '≤ 2500');
row('mobile profile, as `make serve` sends it', 'serve', '≤ 2500');
row('mobile profile, sent uncompressed', 'raw', '');
row('from the worker\'s cache, no network, CPU slowed 4×', 'page, offline, CPU 4×', '≤ 300');
row('from the worker\'s cache, no network, CPU as is', 'page, offline, CPU as is', '≤ 300');
row('the floor (a canvas filled by an inline script) from its worker\'s cache, CPU slowed 4×', 'floor, offline, CPU 4×', '');
row('the floor from its worker\'s cache, CPU as is', 'floor, offline, CPU as is', '');
console.log(out.join('\n'));
