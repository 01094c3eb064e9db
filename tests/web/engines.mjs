// The browser engines a page session plays in, each behind the same small page: Chromium through
// playwright-core, Firefox through puppeteer-core over WebDriver BiDi, WebKit (WebKitGTK's
// MiniBrowser, Safari's engine) through WebKitWebDriver, a classic W3C WebDriver server spoken
// to with fetch. A session names the engine and never asks which one it has.
//
// A page: goto(url), reload(), evaluate(fn, arg), title(), box(selector) (CSS px in the
// viewport), click(x, y) (viewport CSS px), press(key) (the session's key names below),
// screenshot(file) (the viewport as PNG), errors (what the driver heard the page report),
// close(). The helpers the page needs (page.mjs's inPage) and the errors it reports itself
// come through the test server (serve's headScripts), the same in every engine: classic
// WebDriver has no script that runs before the page's own, and MiniBrowser under automation
// sends its console nowhere.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import path from 'node:path';
import { createRequire } from 'node:module';

export const engineNames = ['chromium', 'firefox', 'webkit'];
export const engineTitles = { chromium: 'headless Chromium', firefox: 'headless Firefox', webkit: 'WebKit (MiniBrowser)' };

const sleep = ms => new Promise(resolve => setTimeout(resolve, ms));

// The session's key names as W3C WebDriver key values: the keypad with Num Lock off ("Numpad4":
// key ArrowLeft, code Numpad4) and on ("NumLock 4": key 4, code Numpad4) are keys of their own.
const webDriverKeys = {
  Left: '\uE012', Up: '\uE013', Right: '\uE014', Down: '\uE015', space: ' ', Space: ' ', Tab: '\uE004',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Numpad2: '\uE05B', Numpad4: '\uE058', Numpad6: '\uE05A', Numpad8: '\uE059',
};
for (let d = 0; d <= 9; d++) webDriverKeys[`NumLock ${d}`] = String.fromCharCode(0xe01a + d);
const webDriverKey = name => webDriverKeys[name] ?? (name.length === 1 ? name : undefined) ??
  (() => { throw new Error(`no WebDriver key for ${name}`); })();

// --- Chromium: playwright-core ---------------------------------------------------------------

export const chromiumArgs = ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

async function chromium(driverDir, { width, height, profile }) {
  const { chromium: launcher } = createRequire(path.join(driverDir, 'package.json'))('playwright-core');
  const options = { executablePath: process.env.CHROMIUM || '/usr/bin/chromium', args: chromiumArgs,
    viewport: { width, height } };
  let browser, context;
  if (profile) {
    context = await launcher.launchPersistentContext(profile, options);
  } else {
    browser = await launcher.launch(options);
  }
  const playwrightKeys = { Left: 'ArrowLeft', Right: 'ArrowRight', Up: 'ArrowUp', Down: 'ArrowDown', space: 'Space' };
  const wrap = async page => {
    const errors = [];
    page.on('pageerror', e => errors.push(String(e)));
    page.on('console', m => {
      if (m.type() === 'error' || (m.type() === 'warning' && m.text().startsWith('Morbela'))) errors.push(m.text());
    });
    const cdp = await page.context().newCDPSession(page);
    return {
      errors, playwright: page, cdp,
      goto: url => page.goto(url),
      reload: () => reloaded(fn => page.evaluate(fn), () => page.reload()),
      evaluate: (fn, arg) => page.evaluate(fn, arg),
      title: () => page.title(),
      box: async selector => page.locator(selector).boundingBox(),
      click: (x, y) => page.mouse.click(x, y),
      async press(name) {
        const digit = name.match(/^NumLock (\d)$/)?.[1];
        if (!digit) return page.keyboard.press(playwrightKeys[name] ?? name);
        // A keypad digit with Num Lock on, which playwright's own names do not give.
        const key = { key: digit, code: `Numpad${digit}`, windowsVirtualKeyCode: 96 + +digit, isKeypad: true };
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: digit, ...key });
        await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
      },
      screenshot: file => page.screenshot({ path: file }),
      close: () => page.close(),
    };
  };
  return {
    name: 'chromium',
    async newPage() {
      if (context) return wrap(context.pages()[0] ?? await context.newPage());
      return wrap(await browser.newPage({ viewport: { width, height } }));
    },
    close: () => (context ?? browser).close(),
  };
}

// --- Firefox: puppeteer-core over WebDriver BiDi ---------------------------------------------

async function firefox(driverDir, { width, height, profile }) {
  const puppeteer = createRequire(path.join(driverDir, 'package.json'))('puppeteer-core');
  const browser = await puppeteer.launch({
    browser: 'firefox', protocol: 'webDriverBiDi', headless: true,
    executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
    ...(profile ? { userDataDir: profile } : {}),
    // No updates, studies or other traffic of its own on a machine without a network.
    extraPrefsFirefox: { 'app.update.enabled': false, 'app.normandy.enabled': false, 'network.captive-portal-service.enabled': false },
  });
  return {
    name: 'firefox',
    async newPage() {
      const page = await browser.newPage();
      await page.setViewport({ width, height });
      const errors = [];
      page.on('pageerror', e => errors.push(String(e)));
      page.on('console', m => {
        if (m.type() === 'error' || (m.type() === 'warn' && m.text().startsWith('Morbela'))) errors.push(m.text());
      });
      return {
        errors,
        goto: url => page.goto(url),
        reload: () => reloaded(fn => page.evaluate(fn), () => page.reload()),
        evaluate: (fn, arg) => page.evaluate(fn, arg),
        title: () => page.title(),
        async box(selector) {
          return page.evaluate(s => {
            const r = document.querySelector(s)?.getBoundingClientRect();
            return r && { x: r.x, y: r.y, width: r.width, height: r.height };
          }, selector);
        },
        click: (x, y) => page.mouse.click(Math.floor(x), Math.floor(y)),
        press: name => page.keyboard.press(webDriverKey(name)),
        screenshot: file => page.screenshot({ path: file }),
        close: () => page.close(),
      };
    },
    close: () => browser.close(),
  };
}

// --- WebKit: WebKitWebDriver and MiniBrowser, on a private X server ---------------------------

const freePort = () => new Promise((resolve, reject) => {
  const s = net.createServer().listen(0, '127.0.0.1', () => {
    const { port } = s.address();
    s.close(() => resolve(port));
  }).on('error', reject);
});

function miniBrowser() {
  const found = ['/usr/lib/x86_64-linux-gnu', '/usr/lib/aarch64-linux-gnu', '/usr/lib']
    .map(d => path.join(d, 'webkit2gtk-4.1', 'MiniBrowser')).find(f => fs.existsSync(f));
  if (!found) throw new Error('MiniBrowser is missing: run tools/install-deps webtest');
  return found;
}

// A program this process started, ended with it.
function started(program, args, env) {
  const child = spawn(program, args, { stdio: ['ignore', 'ignore', 'pipe'], env: { ...process.env, ...env } });
  let said = '';
  child.stderr.on('data', d => { said = (said + d).slice(-2000); });
  const end = () => { if (child.exitCode === null) child.kill(); };
  process.once('exit', end);
  return { child, said: () => said, end };
}

async function webkit(driverDir, { width, height }) {
  // MiniBrowser's toolbar stands above the page in its window.
  const toolbar = 38;
  const display = await freeDisplay();
  const x = started('Xvfb', [`:${display}`, '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {});
  const ready = await waitFor(5000, () => fs.existsSync(`/tmp/.X11-unix/X${display}`));
  if (!ready) throw new Error(`Xvfb :${display} did not start: ${x.said()}`);
  const port = await freePort();
  const driver = started('WebKitWebDriver', [`--port=${port}`], { DISPLAY: `:${display}` });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, where, body) {
    const res = await fetch(base + where, {
      method, headers: { 'Content-Type': 'application/json; charset=utf-8' }, body: body && JSON.stringify(body),
    });
    const { value } = await res.json();
    if (value?.error) throw new Error(`WebDriver ${where}: ${value.error}: ${value.message}`);
    return value;
  }
  if (!await waitFor(5000, () => call('GET', '/status').then(() => true, () => false))) {
    throw new Error(`WebKitWebDriver did not start: ${driver.said()}`);
  }
  // A script call right after a navigation is answered only once the page has loaded whole.
  const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
    browserName: 'MiniBrowser', pageLoadStrategy: 'normal',
    'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] },
  } } });
  const at = `/session/${sessionId}`;
  await call('POST', `${at}/window/rect`, { width, height: height + toolbar });
  const page = {
    errors: [],
    goto: url => call('POST', `${at}/url`, { url }),
    reload: () => reloaded(fn => page.evaluate(fn), () => call('POST', `${at}/refresh`, {})),
    // The function is sent as its source, its argument as JSON, as the other drivers do.
    evaluate: (fn, arg) => call('POST', `${at}/execute/async`, {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn})(${JSON.stringify(arg)})).then(done, e => done({ __failed: String(e) }));`,
      args: [],
    }).then(v => {
      if (v && typeof v === 'object' && '__failed' in v) throw new Error(v.__failed);
      return v;
    }),
    title: () => call('GET', `${at}/title`),
    async box(selector) {
      return page.evaluate(s => {
        const r = document.querySelector(s)?.getBoundingClientRect();
        return r && { x: r.x, y: r.y, width: r.width, height: r.height };
      }, selector);
    },
    click: (x, y) => call('POST', `${at}/actions`, { actions: [{ type: 'pointer', id: 'mouse',
      parameters: { pointerType: 'mouse' }, actions: [
        { type: 'pointerMove', x: Math.floor(x), y: Math.floor(y), origin: 'viewport', duration: 0 },
        { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }] }),
    press: name => {
      const value = webDriverKey(name);
      return call('POST', `${at}/actions`, { actions: [{ type: 'key', id: 'keyboard',
        actions: [{ type: 'keyDown', value }, { type: 'keyUp', value }] }] });
    },
    screenshot: async file => fs.writeFileSync(file, Buffer.from(await call('GET', `${at}/screenshot`), 'base64')),
    close: async () => {},
  };
  let given = false;
  return {
    name: 'webkit',
    // MiniBrowser under automation has one page: a session asks for a page at a time.
    async newPage() {
      if (given) await call('POST', `${at}/url`, { url: 'about:blank' });
      given = true;
      page.errors.length = 0;
      return page;
    },
    async close() {
      await call('DELETE', at).catch(() => {});
      driver.end();
      x.end();
    },
  };
}

// A reload is over once another document has loaded whole: a driver may answer while the old
// one still shows (puppeteer's Firefox did, with a worker serving the page).
async function reloaded(evaluate, reload) {
  await evaluate(() => { window.__beforeReload = true; });
  await reload();
  const over = await waitFor(15000, () => evaluate(() => !window.__beforeReload && document.readyState === 'complete')
    .catch(() => false));
  if (!over) throw new Error('the page did not load again');
}

async function waitFor(ms, condition) {
  const deadline = Date.now() + ms;
  for (;;) {
    if (await condition()) return true;
    if (Date.now() >= deadline) return false;
    await sleep(50);
  }
}

async function freeDisplay() {
  for (let d = 90 + (process.pid % 100); ; d++) {
    if (!fs.existsSync(`/tmp/.X${d}-lock`) && !fs.existsSync(`/tmp/.X11-unix/X${d}`)) return d;
  }
}

// launch(engine, driver folder, { width, height, profile }): the engine started with a viewport
// of that size; profile: a folder the browser keeps its profile in (Chromium and Firefox).
export function launch(engine, driverDir, options) {
  const launcher = { chromium, firefox, webkit }[engine];
  if (!launcher) throw new Error(`no engine ${engine}: one of ${engineNames.join(', ')}`);
  return launcher(driverDir, options);
}
