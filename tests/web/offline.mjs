// The page as a phone keeps it, in a browser engine (engines.mjs) with a profile of its own:
// web/serve sends every file with its type and its compressed copy (checked once, with
// Chromium); Chromium finds the page installable and its manifest sound; the worker's cache holds every file of the page, byte for byte; with the
// server stopped a reload shows the game, the about box its text, and a game starts; a new
// build's cache replaces the old one at the next load while a running game goes on untouched.
// Works on a copy of the site, which it builds anew with web/site.cmake.
// Usage: node offline.mjs <site> <web source folder> <driver folder> <work folder> [engine]
import { spawn, execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import readline from 'node:readline';
import zlib from 'node:zlib';

import { launch, engineTitles } from './engines.mjs';
import { main, cols, rows, cell, wellLeft, wellTop, buttons, dialogs, waitUntil } from './page.mjs';

const [builtSite, webSource, driverDir, work] = process.argv.slice(2, 6).map(a => path.resolve(a));
const engine = process.argv[6] ?? 'chromium';

const started = Date.now();
const step = text => console.log(`== ${((Date.now() - started) / 1000).toFixed(1).padStart(5)} s  ${text}`);
class Failure extends Error {}
const fail = text => { throw new Failure(text); };
const sha256 = bytes => crypto.createHash('sha256').update(bytes).digest('hex');

// --- the site: a copy, and its files as the worker should keep them ---------------------------

const site = path.join(work, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.cpSync(builtSite, site, { recursive: true });
const compressedSuffix = /\.(gz|br)$/;
// Every file a visitor's browser may ask for: all but the compressed copies and the worker.
const pageFiles = () => fs.readdirSync(site)
  .filter(f => !compressedSuffix.test(f) && f !== 'worker.js' && fs.statSync(path.join(site, f)).isFile())
  .sort();
const versionOf = () => fs.readFileSync(path.join(site, 'worker.js'), 'utf8')
  .match(/const version = '([0-9a-f]+)'/)?.[1] ?? fail('worker.js names no version');
const brotli = (() => {
  try { execFileSync('brotli', ['--version'], { stdio: 'ignore' }); return 'brotli'; } catch { return ''; }
})();
function rebuild() {
  execFileSync('cmake', [`-DSITE=${site}`, `-DWORKER=${path.join(webSource, 'worker.js')}`,
    '-DGZIP=gzip', `-DBROTLI=${brotli}`, '-P', path.join(webSource, 'site.cmake')], { stdio: 'ignore' });
}

// --- web/serve, as make serve runs it -------------------------------------------------------------

let server;
let port = 0;
async function startServer() {
  server = spawn('python3', [path.join(webSource, 'serve'), '--quiet', '--port', String(port), site],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  const first = await new Promise((resolve, reject) => {
    readline.createInterface({ input: server.stdout }).once('line', resolve);
    server.once('exit', code => reject(new Failure(`web/serve ended with ${code}`)));
  });
  port = Number(first.match(/127\.0\.0\.1:(\d+)\//)?.[1] ?? fail(`web/serve said: ${first}`));
}
async function stopServer() {
  if (!server || server.exitCode !== null) return;
  const ended = new Promise(resolve => server.once('exit', resolve));
  server.kill();
  await ended;
}
const address = () => `http://127.0.0.1:${port}/`;
function get(name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(address() + name, { headers }, res => {
      const chunks = [];
      res.on('data', c => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}
const decode = (coding, body) =>
  coding === 'br' ? zlib.brotliDecompressSync(body) : coding === 'gzip' ? zlib.gunzipSync(body) : body;

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};
async function serverSendsEveryFile() {
  for (const name of [...pageFiles(), 'worker.js']) {
    const original = fs.readFileSync(path.join(site, name));
    const ext = path.extname(name);
    const packed = ['.html', '.js', '.wasm', '.webmanifest'].includes(ext);
    if (packed && !fs.existsSync(path.join(site, name + '.gz'))) fail(`the build left no ${name}.gz`);
    if (packed && brotli && !fs.existsSync(path.join(site, name + '.br'))) fail(`the build left no ${name}.br`);
    // What each kind of browser is sent: the best coding it accepts that the build made.
    const cases = [
      { accept: 'gzip, deflate, br', coding: packed ? (brotli ? 'br' : 'gzip') : undefined },
      { accept: 'gzip', coding: packed ? 'gzip' : undefined },
      { accept: 'br;q=0, gzip', coding: packed ? 'gzip' : undefined },
      { accept: undefined, coding: undefined },
    ];
    for (const c of cases) {
      const res = await get(name, c.accept ? { 'Accept-Encoding': c.accept } : {});
      const what = `${name} (Accept-Encoding: ${c.accept ?? 'none'})`;
      if (res.status !== 200) fail(`${what}: status ${res.status}`);
      if (!res.headers['content-type']?.startsWith(types[ext])) fail(`${what}: type ${res.headers['content-type']}`);
      if (res.headers['content-encoding'] !== c.coding) fail(`${what}: coding ${res.headers['content-encoding']}, not ${c.coding}`);
      if (!decode(c.coding, res.body).equals(original)) fail(`${what}: the body is not the file`);
      const again = await get(name, { 'Accept-Encoding': c.accept ?? '', 'If-None-Match': res.headers.etag });
      if (again.status !== 304) fail(`${what}: a revalidation got ${again.status}, not 304`);
    }
  }
  const root = await get('', { 'Accept-Encoding': 'gzip' });
  if (root.status !== 200 || !zlib.gunzipSync(root.body).equals(fs.readFileSync(path.join(site, 'index.html')))) {
    fail('/ does not send index.html');
  }
  for (const name of ['missing.js', '..%2F..%2Fetc%2Fpasswd', '%2e%2e/%2e%2e/etc/passwd']) {
    const res = await get(name);
    if (res.status !== 404) fail(`${name}: status ${res.status}, not 404`);
  }
}

// --- the page ------------------------------------------------------------------------------------

// The windows as the sessions know them (page.mjs); where the about box's lines of text stand.
const { play, info } = buttons;
const about = { ...dialogs.about, text: { x: 125, y: 2, w: 295, h: 110 } };
const well = { cols, rows, cell, left: wellLeft, top: wellTop };
const inPage = () => {
  window.__look = {
    origin(w, h) {
      const c = document.getElementById('canvas');
      return [(c.width - w) >> 1, (c.height - h) >> 1];
    },
    px(x, y) {
      const d = document.getElementById('canvas').getContext('2d').getImageData(x, y, 1, 1).data;
      return d[0] << 16 | d[1] << 8 | d[2];
    },
    // The main window stands framed: light lines left and top, dark right and bottom.
    framed(w, h) {
      const [ox, oy] = window.__look.origin(w, h);
      const p = (x, y) => window.__look.px(ox + x, oy + y);
      return document.getElementById('canvas').width > 0 && p(0, 0) === 0x6060ff &&
        p(1, 1) === 0x6060ff && p(w - 1, h - 1) === 0x0000cc && p(w - 2, h - 2) === 0x0000cc;
    },
    // How many pixels of that colour a part of the centred window of that size holds.
    count(colour, w, h, part) {
      const [ox, oy] = window.__look.origin(w, h);
      const d = document.getElementById('canvas').getContext('2d').getImageData(ox + part.x, oy + part.y, part.w, part.h).data;
      let n = 0;
      for (let i = 0; i < d.length; i += 4) if ((d[i] << 16 | d[i + 1] << 8 | d[i + 2]) === colour) n++;
      return n;
    },
    // The well as letters: a stone's face colour, or '.'.
    well({ cols, rows, cell, left, top }, w, h) {
      const [ox, oy] = window.__look.origin(w, h);
      const faces = { 0xffb529: 'o', 0xff2910: 'r', 0x1842ff: 'b' };
      let map = '';
      for (let r = 0; r < rows; r++) {
        for (let c = 0; c < cols; c++) map += faces[window.__look.px(ox + left + c * cell + 3, oy + top + r * cell + 3)] ?? '.';
      }
      return map;
    },
  };
};

let browser;
let page;
// The helpers come with every check of a freshly loaded page: not every driver can add them
// before the page's own script.
const shown = () => page.evaluate(inPage)
  .then(() => page.evaluate(([w, h]) => window.__look.framed(w, h), [main.w, main.h])).catch(() => false);
const readWell = () => page.evaluate(([g, w, h]) => window.__look.well(g, w, h), [well, main.w, main.h]);
// A click at a point of the centred window of that size.
async function clickIn(size, [x, y]) {
  const box = await page.box('canvas');
  const [ox, oy] = await page.evaluate(([w, h]) => window.__look.origin(w, h), [size.w, size.h]);
  const s = box.width / await page.evaluate(() => document.getElementById('canvas').width);
  await page.click(box.x + (ox + x + 0.5) * s, box.y + (oy + y + 0.5) * s);
}
const clickPlay = () => clickIn(main, play);
// The about box opens with its text, drawn by the font renderer, and closes.
async function aboutShowsItsText(what) {
  await clickIn(main, info);
  const framed = () => page.evaluate(([w, h]) => window.__look.framed(w, h), [about.w, about.h]);
  if (!await waitUntil(10000, framed)) fail(`${what}: Info opens no about box`);
  // The text is pure blue where its glyphs are solid.
  const solid = await page.evaluate(([w, h, part]) => window.__look.count(0x0000ff, w, h, part), [about.w, about.h, about.text]);
  if (solid < 500) fail(`${what}: the about box shows ${solid} pixels of its text`);
  await clickIn(about, about.close);
  if (!await waitUntil(5000, async () => !await framed())) fail(`${what}: OK does not close the about box`);
}
// A game runs: stones in the well, and the well changes as the trio falls.
async function gameRuns(what) {
  let first;
  if (!await waitUntil(5000, async () => /[orb]/.test(first = await readWell()))) fail(`${what}: no trio in the well`);
  if (!await waitUntil(5000, async () => await readWell() !== first)) fail(`${what}: the trio does not fall`);
}
async function load(what) {
  if (!await waitUntil(15000, shown)) fail(`${what}: no main window on the canvas; ${page.errors.join('; ')}`);
}
// The worker's caches, and the bytes of every entry's body as a hash.
const readCaches = () => page.evaluate(async () => {
  const out = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    out[name] = {};
    for (const request of await cache.keys()) {
      const body = await (await cache.match(request)).arrayBuffer();
      const hash = await crypto.subtle.digest('SHA-256', body);
      out[name][new URL(request.url).pathname] = [...new Uint8Array(hash)].map(b => b.toString(16).padStart(2, '0')).join('');
    }
  }
  return out;
});
function cacheHoldsThePage(all, version) {
  const names = Object.keys(all);
  if (names.length !== 1 || names[0] !== `morbela-${version}`) {
    fail(`the caches are ${JSON.stringify(names)}, not the one of version ${version}`);
  }
  const held = all[names[0]];
  const expected = { '/': sha256(fs.readFileSync(path.join(site, 'index.html'))) };
  for (const f of pageFiles()) expected['/' + f] = sha256(fs.readFileSync(path.join(site, f)));
  const missing = Object.keys(expected).filter(f => !(f in held));
  const extra = Object.keys(held).filter(f => !(f in expected));
  if (missing.length || extra.length) fail(`the cache lacks ${missing.join(' ') || 'nothing'} and holds more: ${extra.join(' ') || 'nothing'}`);
  const differ = Object.keys(expected).filter(f => held[f] !== expected[f]);
  if (differ.length) fail(`the cache holds other bytes than the site for ${differ.join(' ')}`);
}
// The cache is made at the start of the worker's install and filled at its end: it is whole only
// once that worker is active and no other is on its way.
const waitForCache = async (version, ms) => waitUntil(ms, async () => {
  const state = await page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    return {
      names: await caches.keys(),
      settled: registration?.active?.state === 'activated' && !registration.installing && !registration.waiting,
    };
  }).catch(() => null);
  return state !== null && state.settled && state.names.length === 1 && state.names[0] === `morbela-${version}`;
});

function pngSize(bytes) {
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  if (!bytes.subarray(0, 8).equals(signature) || bytes.toString('latin1', 12, 16) !== 'IHDR') return null;
  return `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`;
}
async function manifestIsSound(cdp) {
  const { errors, data, url } = await cdp.send('Page.getAppManifest');
  if (!url) fail('the page links no manifest');
  if (errors.length) fail(`the manifest has errors: ${errors.map(e => e.message).join('; ')}`);
  const manifest = JSON.parse(data);
  const expect = (field, value) => {
    if (manifest[field] !== value) fail(`the manifest's ${field} is ${JSON.stringify(manifest[field])}, not ${JSON.stringify(value)}`);
  };
  expect('name', 'Morbela');
  expect('short_name', 'Morbela');
  expect('start_url', './');
  expect('scope', './');
  expect('display', 'standalone');
  // The colours of the page itself: its ground while it starts, its theme colour in the bar.
  const page_ = await page.evaluate(() => ({
    ground: getComputedStyle(document.body).backgroundColor,
    theme: document.querySelector('meta[name="theme-color"]')?.content,
  }));
  const hex = rgb => '#' + rgb.match(/\d+/g).slice(0, 3).map(n => Number(n).toString(16).padStart(2, '0')).join('');
  expect('background_color', hex(page_.ground));
  expect('theme_color', page_.theme);
  const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
  for (const [sizes, purpose] of wanted) {
    if (!manifest.icons.some(i => i.sizes === sizes && (i.purpose ?? 'any').split(' ').includes(purpose))) {
      fail(`the manifest names no ${purpose} icon of ${sizes}`);
    }
  }
  for (const icon of manifest.icons) {
    const res = await get(icon.src);
    if (res.status !== 200) fail(`the icon ${icon.src}: status ${res.status}`);
    if (res.headers['content-type'] !== icon.type) fail(`the icon ${icon.src} is sent as ${res.headers['content-type']}`);
    const size = pngSize(res.body);
    if (size !== icon.sizes) fail(`the icon ${icon.src} is ${size ?? 'no PNG'}, the manifest says ${icon.sizes}`);
  }
}

// --- the run -------------------------------------------------------------------------------------

const profile = path.join(work, `profile-${engine}`);
fs.rmSync(profile, { recursive: true, force: true });
let status = 0;
try {
  await startServer();
  // What the server sends is the same whichever engine asks.
  if (engine === 'chromium') {
    step('web/serve sends every file with its type and the compressed copy the browser accepts');
    await serverSendsEveryFile();
  }

  step(`the page at ${address()} in ${engineTitles[engine]} with a profile of its own`);
  fs.mkdirSync(profile, { recursive: true });
  browser = await launch(engine, driverDir, { width: 800, height: 600, profile });
  page = await browser.newPage();
  await page.goto(address());
  await load('the first load');
  const first = versionOf();
  if (!await waitForCache(first, 20000)) fail(`the worker filled no cache morbela-${first}: ${page.errors.join('; ')}`);

  // Only Chromium's driver asks the browser whether it would install the page.
  if (page.cdp) {
    step('Chromium finds the page installable, and its manifest sound');
    const { installabilityErrors } = await page.cdp.send('Page.getInstallabilityErrors');
    if (installabilityErrors.length) {
      fail(`not installable: ${installabilityErrors.map(e => e.errorId + ' ' + JSON.stringify(e.errorArguments)).join('; ')}`);
    }
    await manifestIsSound(page.cdp);
  }

  step('the worker holds every file of the page, byte for byte, in the cache named after the build');
  cacheHoldsThePage(await readCaches(), first);

  step('the server stopped: a reload shows the game from the worker, its about box its text, and a game starts');
  await stopServer();
  await page.reload();
  await load('the reload with no server');
  if (!await page.evaluate(() => navigator.serviceWorker.controller !== null)) fail('the worker does not serve the page');
  await aboutShowsItsText('offline');
  await clickPlay();
  await gameRuns('offline');

  step('a new build, served again: a game started at the next load goes on while its cache replaces the old one');
  const index = path.join(site, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('</body>', '<!-- another build -->\n</body>'));
  rebuild();
  const second = versionOf();
  if (second === first) fail('a new build kept the version of the old one');
  await startServer();
  await page.reload();
  await load('the load that finds the new build');
  await page.evaluate(() => { window.__sameDocument = true; });
  await clickPlay();
  await gameRuns('before the new build takes over');
  if (!await waitForCache(second, 20000)) {
    fail(`the new build's cache did not replace the old one: ${JSON.stringify(await page.evaluate(() => caches.keys()))}`);
  }
  if (!await page.evaluate(() => window.__sameDocument === true)) fail('the page was reloaded under a running game');
  await gameRuns('after the new build took over');

  step('the next load is the new build, and the old cache is gone');
  await page.reload();
  await load('the load of the new build');
  if (!await page.evaluate(() => document.documentElement.outerHTML.includes('another build'))) {
    fail('the next load still shows the old build');
  }
  cacheHoldsThePage(await readCaches(), second);
  if (page.errors.length) fail(`the page reported: ${page.errors.join('; ')}`);
  step('passed');
} catch (e) {
  status = 1;
  console.error(e instanceof Failure ? `FAIL: ${e.message}` : e);
  if (page) await page.screenshot(path.join(work, `offline-failed-${engine}.png`)).catch(() => {});
} finally {
  await browser?.close().catch(() => {});
  await stopServer();
}
process.exit(status);
