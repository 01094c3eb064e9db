// Game pads in the page: the Gamepad API, read on animation frames only while a pad is
// connected, handed to the game as the desktop's pads are (forms' key codes, keys.h): the
// d-pad and left stick as arrow keys, held ones repeating with the touch pad's rhythm, the face
// buttons and Start as the pad's own codes; a pad gone says so, and a running game pauses.
'use strict';
(() => {
  const key = { left: 37, up: 38, right: 39, down: 40, a: 0xC3, b: 0xC4, x: 0xC5, y: 0xC6, start: 0xCF };
  // The standard layout's buttons that send a key once a press.
  const buttons = [[0, key.a], [1, key.b], [2, key.x], [3, key.y], [9, key.start]];
  const repeatDelayMs = 300, repeatMs = 60;
  // As on the desktop: past half way a direction, back inside a third none.
  const stickPress = 0.5, stickRelease = 1 / 3;

  const send = code => { if (Module.calledRun) Module._morbelaGamepad(code); };
  const pressed = new Map();  // pad index → buttons down at the last reading
  const held = { left: null, right: null, down: null, up: null };  // timer, or true, or null
  const stick = { left: false, right: false, down: false };
  let frame = 0;

  function direction(name, on, repeats) {
    if (!on) {
      if (held[name] && held[name] !== true) clearTimeout(held[name]);
      held[name] = null;
      return;
    }
    if (held[name]) return;
    send(key[name]);
    held[name] = true;
    if (!repeats) return;
    const again = () => { send(key[name]); held[name] = setTimeout(again, repeatMs); };
    held[name] = setTimeout(again, repeatDelayMs);
  }

  function read() {
    frame = 0;
    const pads = [...navigator.getGamepads()].filter(p => p && p.connected && p.mapping === 'standard');
    if (!pads.length) return;
    const any = { left: false, right: false, down: false, up: false };
    const thumb = { left: false, right: false, down: false };
    for (const pad of pads) {
      const down = pad.buttons.map(b => b.pressed);
      const before = pressed.get(pad.index) || [];
      for (const [index, code] of buttons) {
        if (down[index] && !before[index]) send(code);
      }
      pressed.set(pad.index, down);
      const [x = 0, y = 0] = pad.axes;
      const past = (was, value) => value >= (was ? stickRelease : stickPress);
      thumb.left ||= past(stick.left, -x);
      thumb.right ||= past(stick.right, x);
      thumb.down ||= past(stick.down, y);
      any.up ||= down[12];
      any.down ||= down[13];
      any.left ||= down[14];
      any.right ||= down[15];
    }
    Object.assign(stick, thumb);
    direction('left', any.left || thumb.left, true);
    direction('right', any.right || thumb.right, true);
    direction('down', any.down || thumb.down, true);
    direction('up', any.up, false);
    frame = requestAnimationFrame(read);
  }

  addEventListener('gamepadconnected', () => { if (!frame) frame = requestAnimationFrame(read); });
  addEventListener('gamepaddisconnected', event => {
    pressed.delete(event.gamepad.index);
    for (const name of Object.keys(held)) direction(name, false);
    send(0);
  });
})();
