// What the page sessions share: the windows' geometry as on Linux, the page served from this
// process, helpers that read the canvas in the page, the well as a map of letters, and a
// session's knowledge of the well as it plays.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

// The windows, as on Linux (tests/e2e/xsession.sh): sizes, points to click, the well.
export const main = { w: 521, h: 410 };
export const cols = 10, rows = 15, cell = 26, wellLeft = 128, wellTop = 8;
export const buttons = { play: [64, 173], pause: [64, 224], help: [64, 275], info: [64, 326], exit: [64, 377] };
export const buttonLeftTop = { play: [8, 152], pause: [8, 203], help: [8, 254], info: [8, 305], exit: [8, 356] };
export const dialogs = {
  help: { w: 592, h: 398, close: [570, 18] },
  about: { w: 422, h: 150, close: [268, 131] },
  gameOver: { w: 195, h: 187, close: [95, 170] },
  confirm: { w: 237, h: 83, ok: [48, 58], cancel: [140, 58] },
};
export const emptyWell = '.'.repeat(rows * cols);

export class Failure extends Error {}
export const fail = text => { throw new Failure(text); };
export const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));
export const showMap = map => Array.from({ length: rows }, (_, r) => '    ' + map.slice(r * cols, (r + 1) * cols)).join('\n');

export async function waitUntil(ms, condition) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() >= deadline) return false;
    await sleep(20);
  }
}

// --- the page, served from this process on a free local port --------------------------------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
// headScripts: functions (or [function, argument as JSON]) run in the page before its own
// script, written into index.html as it
// is sent; the same in every engine, as not every driver can add a script of its own. While
// server.refuse matches a file's name, its request is cut off as a lost network would; each
// such request is counted in server.refused.
export function serve(site, { headScripts = [] } = {}) {
  const head = headScripts.map(s => [s].flat())
    .map(([f, arg]) => `<script>(${f})(${arg === undefined ? '' : JSON.stringify(arg)});</script>`).join('');
  const server = http.createServer((req, res) => {
    const name = new URL(req.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    const file = path.join(site, path.normalize(name));
    if (server.refuse?.test(name)) {
      server.refused++;
      req.socket.destroy();
      return;
    }
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    if (name === '/index.html' && head) {
      res.end(fs.readFileSync(file, 'utf8').replace('<head>', '<head>' + head));
    } else {
      fs.createReadStream(file).pipe(res);
    }
  });
  server.refuse = null;
  server.refused = 0;
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// What the page reports itself, in every engine: uncaught errors and rejections, and what it
// writes to the console as an error, or as a warning of its own (those begin with Morbela).
export const reportsInPage = () => {
  window.__errors = [];
  addEventListener('error', e => window.__errors.push(String(e.error ?? e.message)));
  addEventListener('unhandledrejection', e => window.__errors.push('unhandled rejection: ' + e.reason));
  const error = console.error, warn = console.warn;
  console.error = (...a) => { window.__errors.push(a.join(' ')); error.apply(console, a); };
  console.warn = (...a) => {
    if (String(a[0]).startsWith('Morbela')) window.__errors.push(a.join(' '));
    warn.apply(console, a);
  };
};

// Helpers that run in the page: they read the canvas where the game draws.
export const inPage = () => {
  const letter = (rgb, eyes) => {
    const face = { 0x000000: '.', 0xffb529: 'o', 0xff2910: 'r', 0x1842ff: 'b' }[rgb] ?? '?';
    return face !== '.' && face !== '?' && eyes ? face.toUpperCase() : face;
  };
  window.__t = {
    canvas: () => document.getElementById('canvas'),
    ctx: () => window.__t.canvas().getContext('2d'),
    // The left top of a centred window of that size on the canvas.
    origin(w, h) {
      const c = window.__t.canvas();
      return [(c.width - w) >> 1, (c.height - h) >> 1];
    },
    pixels(x, y, w, h) {
      const d = window.__t.ctx().getImageData(x, y, w, h).data;
      const out = new Array(w * h);
      for (let i = 0; i < w * h; i++) out[i] = d[4 * i] << 16 | d[4 * i + 1] << 8 | d[4 * i + 2];
      return out;
    },
    // What is at main-window points.
    at(points) {
      const [ox, oy] = window.__t.origin(521, 410);
      return points.map(([x, y]) => window.__t.pixels(ox + x, oy + y, 1, 1)[0]);
    },
    // The well as 150 letters, read as the Linux test reads it: a face pixel and two eyes.
    well(cols, rows, cell, left, top) {
      const [ox, oy] = window.__t.origin(521, 410);
      const w = cols * cell, h = rows * cell;
      const p = window.__t.pixels(ox + left, oy + top, w, h);
      const get = (x, y) => p[y * w + x];
      let map = '';
      for (let r = 0; r < rows; r++) {
        for (let c = 0; c < cols; c++) {
          const x = c * cell + 1, y = r * cell + 1;
          map += letter(get(x + 2, y + 2), get(x + 7, y + 10) === 0 && get(x + 17, y + 10) === 0);
        }
      }
      return map;
    },
    preview() {
      return window.__t.at([[419, 372], [445, 372], [471, 372]]).map(rgb => letter(rgb, false)).join('');
    },
    // A window of the game's frame stands centred at that size: two light lines at its left
    // and top, two dark ones at its right and bottom.
    framed(w, h) {
      const [ox, oy] = window.__t.origin(w, h);
      const light = 0x6060ff, dark = 0x0000cc;
      const px = (x, y) => window.__t.pixels(ox + x, oy + y, 1, 1)[0];
      return px(0, 0) === light && px(1, 1) === light && px(0, h >> 1) === light &&
        px(w >> 1, 1) === light && px(w - 1, h - 1) === dark && px(w - 2, h - 2) === dark &&
        px(w - 1, h >> 1) === dark && px(w >> 1, h - 2) === dark;
    },
  };
};


// --- the well as maps of letters (as in tests/e2e/xsession.sh) --------------------------------

export const cellAt = (map, c, r) => map[(r - 1) * cols + c - 1];
export const setCell = (map, c, r, k) => { const i = (r - 1) * cols + c - 1; return map.slice(0, i) + k + map.slice(i + 1); };
export const rowsOf = (map, first, last) => Array.from({ length: rows }, (_, r) =>
  r + 1 >= first && r + 1 <= last ? map.slice(r * cols, (r + 1) * cols) : '.'.repeat(cols)).join('');
// A trio is three [col, row, letter] in map order.
export const trioIn = (map, settled) => [...map].flatMap((k, i) =>
  k !== '.' && settled[i] === '.' ? [[i % cols + 1, Math.floor(i / cols) + 1, k]] : []);
export const placeTrio = (map, trio) => trio.reduce((m, [c, r, k]) => setCell(m, c, r, k), map);
export const trioText = trio => trio.map(t => t.join(',')).join(' ');
export const lying = t => t.length === 3 && t[1][0] === t[0][0] + 1 && t[2][0] === t[0][0] + 2 && t.every(s => s[1] === t[0][1]);
export const standing = t => t.length === 3 && t.every(s => s[0] === t[0][0]) && t[1][1] === t[0][1] + 1 && t[2][1] === t[0][1] + 2;
export function moveTrio(t, move, d) {
  const [a, b, c] = t;
  switch (move) {
    case 'turn': return moveTrio(t, lying(t) ? 'upright' : 'flat', d);
    case 'left': return t.map(([x, y, k]) => [x - 1, y + d, k]);
    case 'right': return t.map(([x, y, k]) => [x + 1, y + d, k]);
    case 'none': return t.map(([x, y, k]) => [x, y + d, k]);
    case 'down': return t.map(([x, y, k]) => [x, y + d + 1, k]);
    case 'upright': return [[b[0], b[1] + d - 1, a[2]], [b[0], b[1] + d, b[2]], [b[0], b[1] + d + 1, c[2]]];
    case 'flat': return [[b[0] - 1, b[1] + d, c[2]], [b[0], b[1] + d, b[2]], [b[0] + 1, b[1] + d, a[2]]];
  }
  throw new Error(move);
}
export function landed(settled, trio) {
  let well = settled;
  for (const [c, r0, k] of [...trio].sort((x, y) => y[1] - x[1])) {
    let r = r0;
    while (r < rows && cellAt(well, c, r + 1) === '.') r++;
    well = setCell(well, c, r, k);
  }
  return well;
}
export function roomBelow(settled, trio) {
  let room = rows;
  for (const [c, r] of trio) {
    let below = 0;
    while (r + below < rows && settled[(r + below) * cols + c - 1] === '.') below++;
    room = Math.min(room, below);
  }
  return room;
}
export function hasLine(map) {
  const w = map.toLowerCase();
  for (let r = 1; r <= rows; r++) {
    for (let c = 1; c <= cols; c++) {
      const k = w[(r - 1) * cols + c - 1];
      if (k === '.') continue;
      if (c <= cols - 2 && w[(r - 1) * cols + c] === k && w[(r - 1) * cols + c + 1] === k) return true;
      if (r <= rows - 2 && w[r * cols + c - 1] === k && w[(r + 1) * cols + c - 1] === k) return true;
    }
  }
  return false;
}
export function spawnedTrio(map) {
  for (let r = 1; r <= 3; r++) {
    const three = map.slice((r - 1) * cols + 3, (r - 1) * cols + 6);
    if (three === '...') continue;
    if (!/^[orb]{3}$/.test(three)) return null;
    return [[4, r, three[0]], [5, r, three[1]], [6, r, three[2]]];
  }
  return null;
}
export const withoutTrio = (map, trio) => placeTrio(map, trio.map(([c, r]) => [c, r, '.']));
export const nextTrioAt = (next, r) => [[4, r, next[0]], [5, r, next[1]], [6, r, next[2]]];
export const stones = map => map.replace(/[^orbORB]/g, '').length;

// Where a trio is after these moves and then falling f rows.
export const trioAfter = (t, moves, f) => moveTrio(moves.reduce((m, move) => moveTrio(m, move, 0), t), 'none', f);

// --- the well as a session follows it ---------------------------------------------------------

// What a session knows of the well: the map it read last, the stones settled beneath the
// falling trio, and that trio; read() reads the map off the canvas.
export function followWell(read) {
  const well = { map: emptyWell, settled: emptyWell, trio: [] };
  // Whether the trio shows these moves from where it was before, having fallen one of fallens
  // rows meanwhile.
  well.trioMovedFrom = async (before, moves, fallens) => {
    well.map = await read();
    well.trio = trioIn(well.map, well.settled);
    return fallens.some(f => well.map === placeTrio(well.settled, trioAfter(before, moves, f)));
  };
  // Whether a new trio stands at the top; then all else is settled.
  well.newTrioAtTop = async () => {
    well.map = await read();
    const t = spawnedTrio(well.map);
    if (!t) return false;
    well.trio = t;
    well.settled = withoutTrio(well.map, t);
    return true;
  };
  // Whether trio t has room for these moves, and to fall up to two rows after them.
  well.fits = (t, moves) => [0, 1, 2].every(f => trioAfter(t, moves, f).every(([c, r]) =>
    c >= 1 && c <= cols && r >= 1 && r <= rows && cellAt(well.settled, c, r) === '.'));
  return well;
}

// A PPM picture (P6) as its size and a reader of pixel i.
export function readPpm(file) {
  const bytes = fs.readFileSync(file);
  const header = bytes.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+(\d+)\s/);
  if (!header) fail(`${file} is not a PPM picture`);
  const [all, w, h] = header;
  const body = bytes.subarray(all.length);
  return { w: +w, h: +h, rgb: i => body[3 * i] << 16 | body[3 * i + 1] << 8 | body[3 * i + 2] };
}

export { chromiumArgs as browserArgs } from './engines.mjs';

// Faults a test forces after the first frame, in the page's run that asks with ?fault=<kind>;
// window.__fault() sets it off (and resolves to true once it is set). __frames counts the frames the
// program draws, so a test sees it stop. Off for players: the test server writes this into the
// page, the site has none of it. Each kind with what the page's line should begin with.
export const faultKinds = {
  // An exception nobody catches, thrown by the page's script.
  exception: 'a fault forced by the test (exception)',
  // A promise rejected without a handler.
  rejection: 'a fault forced by the test (rejection)',
  // The program's next frame fails inside the program, as a game runs: the canvas refuses it.
  program: 'a fault forced by the test (program)',
  // The program's runtime aborts (Emscripten's abort, as a failed allocation or trap calls it).
  abort: 'a fault forced by the test (abort)',
  // The font renderer opens no font: the program throws its C++ exception at the first text,
  // which no one catches in the browser's build.
  font: 'cannot load the embedded font',
};
export const faultsInPage = kinds => {
  const kind = new URLSearchParams(location.search).get('fault');
  const why = kinds[kind];
  window.__frames = 0;
  let broken = false;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    window.__frames++;
    if (broken) {
      broken = false;
      throw new Error(why);
    }
    return put.apply(this, a);
  };
  window.__fault = () => {
    if (kind === 'exception') setTimeout(() => { throw new Error(why); });
    if (kind === 'rejection') Promise.reject(new Error(why));
    if (kind === 'program') broken = true;
    // eslint-disable-next-line no-undef
    if (kind === 'abort') setTimeout(() => abort(why));
    if (kind !== 'font') return Promise.resolve(true);
    // The renderer comes after the first frame; false if it never came.
    return new Promise(resolve => {
      const given = Date.now();
      const waiting = setInterval(() => {
        const text = window.Module?.text;
        if (!text && Date.now() < given + 10000) return;
        clearInterval(waiting);
        if (text) text._openFont = () => 0;
        resolve(Boolean(text));
      }, 20);
    });
  };
};
