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

// Polls the condition until it holds; false only once a try begun after the time has failed: a
// look can take seconds on a busy machine, and one begun before the time is up says nothing of
// what the game did by then.
export async function waitUntil(ms, condition) {
  const deadline = Date.now() + ms;
  for (;;) {
    const began = Date.now();
    if (await condition()) return true;
    if (began >= deadline) return false;
    await sleep(20);
  }
}

// The most rows the falls can have taken a trio down from one time to another (now): at level 1
// it falls a row a second, a fresh or resumed one at once. A look takes the page's own time as it
// reads the canvas, so the bound holds however late the looks and inputs come on a busy machine.
export const fallsSince = (since, until = Date.now()) => Math.floor((until - since) / 1000) + 1;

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
    // The time in the page and the well then: what a session follows the game by.
    look(...a) {
      return [Date.now(), window.__t.well(...a)];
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
// The trio that has come in at the top: up to row 3, or since then as far as the falls until
// then allow. Nothing lies above a new trio in its columns 4..6, so it is the first row with a
// stone there, all three taken by plain stones.
export function spawnedTrio(map, since, until) {
  const lowest = Math.min(rows, since === undefined ? 3 : Math.max(3, fallsSince(since, until) + 1));
  for (let r = 1; r <= lowest; r++) {
    const three = map.slice((r - 1) * cols + 3, (r - 1) * cols + 6);
    if (three === '...') continue;
    if (!/^[orb]{3}$/.test(three)) return null;
    return [[4, r, three[0]], [5, r, three[1]], [6, r, three[2]]];
  }
  return null;
}
export const withoutTrio = (map, trio) => placeTrio(map, trio.map(([c, r]) => [c, r, '.']));
export const stones = map => map.replace(/[^orbORB]/g, '').length;

// Where a trio is after these moves and then falling f rows.
export const trioAfter = (t, moves, f) => moveTrio(moves.reduce((m, move) => moveTrio(m, move, 0), t), 'none', f);

// --- the well as a session follows it ---------------------------------------------------------

// Where the cover of a paused well, read until then, shows trio t seen since then: as it stood
// or as far lower as the falls allow; null where it shows it nowhere.
export function trioOnCover(cover, t, since, until) {
  for (let f = 0; f <= fallsSince(since, until); f++) {
    const shown = moveTrio(t, 'none', f);
    if (placeTrio(cover, shown) === cover) return shown;
  }
  return null;
}

// What a session knows of the well: the map it read last and the page's time then (seenAt), the
// stones settled beneath the falling trio, and that trio. A trio may land between two looks on a
// busy machine: a check then finds the next one come in at the top, and the well without it as
// the trio landed, and follows on with them. look() reads the time and the map in the page
// (window.__t.look).
export function followWell(look) {
  const well = { map: emptyWell, settled: emptyWell, trio: [], seenAt: 0, fallen: 0, moved: 0 };
  well.read = async () => {
    [well.seenAt, well.map] = await look();
    return well.map;
  };
  // The rows below the trio that are still free now, by the falls since the look that saw it.
  well.roomNow = () => roomBelow(well.settled, well.trio) - Math.floor((Date.now() - well.seenAt) / 1000);
  // Whether trio t has room for these moves, also after falling meanwhile.
  well.fits = (t, moves) => {
    const free = ([c, r]) => c >= 1 && c <= cols && r >= 1 && r <= rows && cellAt(well.settled, c, r) === '.';
    for (let f = 0; f <= fallsSince(well.seenAt) + 1; f++) {
      if (!trioAfter(t, moves, f).every(free)) return false;
    }
    return true;
  };
  // The map read and the next trio come in at the top since then, if one has.
  let top = null;
  const readAfterLanding = async since => {
    await well.read();
    top = spawnedTrio(well.map, since, well.seenAt);
  };
  // Whether the map read is that well with the next trio at the top; then settled and trio follow.
  const landedAs = expected => {
    if (!top || withoutTrio(well.map, top) !== expected) return false;
    well.settled = expected;
    well.trio = top;
    return true;
  };
  // Whether the trio shows these moves from where it was seen since then, fallen meanwhile as far
  // as the falls allow (fallen: how far), or has landed after them. Seen lower, or landed, where
  // the falls cannot have taken it, it has taken a step down more than the moves: that fails
  // at once, as no later look would mend it.
  well.trioMovedFrom = async (before, moves, since) => {
    await readAfterLanding(since);
    const falls = fallsSince(since, well.seenAt);
    const tooLow = how => fail(`the trio ${trioText(before)} ${how} in ${well.seenAt - since} ms, where the falls ` +
      `allow at most ${falls}: a step down too many:\n${showMap(well.map)}`);
    well.trio = trioIn(well.map, well.settled);
    for (let f = 0; f < rows; f++) {
      if (well.map !== placeTrio(well.settled, trioAfter(before, moves, f))) continue;
      well.fallen = f;
      if (f > falls) tooLow(`is seen ${f} rows below where ${moves.join(', ') || 'no move'} leaves it`);
      return true;
    }
    const moved = trioAfter(before, moves, 0);
    // Its room in the well it landed in: a fall a row, then the step that lands it.
    const fallen = roomBelow(well.settled, moved) + 1;
    if (!landedAs(landed(well.settled, moved))) return false;
    well.fallen = fallen;
    if (well.fallen > falls) tooLow(`landed ${well.fallen - 1} rows below where ${moves.join(', ') || 'no move'} leaves it`);
    return true;
  };
  // Whether the trio stands at least least rows lower in its columns, or has landed after falling
  // that many; moved is then how many rows it went.
  well.trioBelow = async (before, least, since) => {
    await readAfterLanding(since);
    well.trio = trioIn(well.map, well.settled);
    for (let f = least; f < rows; f++) {
      if (well.map !== placeTrio(well.settled, moveTrio(before, 'none', f))) continue;
      well.moved = f;
      return true;
    }
    const room = roomBelow(well.settled, before);
    if (room < least || !landedAs(landed(well.settled, before))) return false;
    well.moved = room;
    return true;
  };
  // Whether a new trio stands at the top (come in since then); then all else is settled.
  well.newTrioAtTop = async since => {
    await well.read();
    const t = spawnedTrio(well.map, since, well.seenAt);
    if (!t) return false;
    well.trio = t;
    well.settled = withoutTrio(well.map, t);
    return true;
  };
  // Whether trio t, seen then, is seen again where it was or as far lower as the falls allow:
  // untouched by keys meant for the trio before it.
  well.untouched = async (t, since) => {
    await well.read();
    for (let f = 0; f <= fallsSince(since, well.seenAt); f++) {
      if (well.map === placeTrio(well.settled, moveTrio(t, 'none', f))) return true;
    }
    return false;
  };
  // After a trio dropped at a wall to make room: waits for a fresh trio at the top. Keys that
  // came after the low trio had landed by itself move the next one instead, so a fresh trio
  // counts once a later look shows it untouched.
  well.freshUntouched = async () => {
    for (let fresh = 1; fresh <= 3; fresh++) {
      const before = well.settled, since = well.seenAt;
      if (!await waitUntil(5000, async () => await well.newTrioAtTop(since) && well.settled !== before)) {
        fail(`the trio should land and a fresh one come:\n${showMap(well.map)}`);
      }
      const trio = well.trio, seen = well.seenAt;
      await sleep(150);
      if (await well.untouched(trio, seen)) return;
    }
    fail(`no trio is left alone by the keys that dropped one at a wall:\n${showMap(well.map)}`);
  };
  // Whether the falling trio is seen whole, or a fresh one come in at the top since then.
  well.trioSeen = async since => {
    await well.read();
    well.trio = trioIn(well.map, well.settled);
    if (lying(well.trio) || standing(well.trio)) return true;
    const t = spawnedTrio(well.map, since, well.seenAt);
    if (!t) return false;
    well.trio = t;
    well.settled = withoutTrio(well.map, t);
    return true;
  };
  // Whether a dropped trio has landed as expected, or made a line vanish (the well changed, with
  // fewer stones), and the previewed trio next has come in at the top since then.
  well.landedWithNext = async (expected, next, since) => {
    await well.read();
    const t = spawnedTrio(well.map, since, well.seenAt);
    if (!t || t.map(([, , k]) => k).join('') !== next) return false;
    const rest = withoutTrio(well.map, t);
    if (hasLine(expected) ? rest === well.settled || stones(rest) >= stones(expected) : rest !== expected) return false;
    well.settled = rest;
    well.trio = t;
    return true;
  };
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
