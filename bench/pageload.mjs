// What both page benches share: headless Chromium started as on this machine it must be, and
// the page's own mark of its first frame.
export function launchChromium(chromium) {
  return chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    // In every fresh context Chromium would also preload its own address-bar popup, a page that
    // takes a core for half a second while ours loads; a browser in use has loaded it long ago.
    args: ['--headless=new', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-features=PreloadTopChromeWebUI'],
  });
}

// Notes, from the page's own clock (0 = navigation start), when the canvas first shows the main
// window's frame: checked on every animation frame. A bench waits on the promise, so the
// driver runs nothing in the page while it loads. Runs in the page (addInitScript).
export const watchFirstFrame = () => {
  window.__firstFrame = new Promise(seen => {
    const look = () => {
      const c = document.getElementById('canvas');
      if (c && c.width === 592) {
        const d = c.getContext('2d').getImageData(35, 0, 1, 1).data;
        if (d[0] === 0x60 && d[1] === 0x60 && d[2] === 0xff) return seen(performance.now());
      }
      requestAnimationFrame(look);
    };
    requestAnimationFrame(look);
  });
};
