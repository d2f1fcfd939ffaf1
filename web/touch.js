// Touch play. The page turns the fingers on the picture and its own buttons into the mouse events
// and keys that the game already knows, dispatched on the canvas, so that a touch screen plays
// the whole game while the game sees only a mouse and a keyboard:
// - The first finger on the picture is the mouse with its left button held: the aim goes where it
//   lands and the shot leaves at once, at touch-down; moving it moves the aim. Each such touch is
//   also an Enter after the press: Enter alone does nothing in play, but it is the "any key" that
//   the end of a game waits for (a press does nothing there).
// - A second finger holds the right button at the aim: the reload, and while it stays, the first
//   finger drags the scene as the right-button drag does.
// - The buttons beside the picture (landscape) or under it (portrait): scroll left and right
//   (held: the aim sits on the picture's first or last column, the edge scroll), reload, and the
//   keys only a keyboard has. They never cover the play field.
'use strict';

(() => {
  const canvas = document.getElementById('screen');
  const page = window.cirroluxPage;
  const sides = [...document.querySelectorAll('.controls')];

  const fingers = { first: null, second: null };
  let aim = null; // the client point last given to the game as the pointer's

  const held = () => (fingers.first !== null ? 1 : 0) | (fingers.second !== null ? 2 : 0);

  function centre() {
    const r = canvas.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }

  // While the page hands over a touch, the game's right press locks no pointer: a finger's
  // positions are plain ones.
  function mouse(type, at, button, buttons) {
    page.touchInput = true;
    try {
      canvas.dispatchEvent(new MouseEvent(type, {
        clientX: at.x, clientY: at.y, button, buttons, bubbles: true, cancelable: true, view: window,
      }));
    } finally {
      page.touchInput = false;
    }
  }

  function key(code, altKey = false) {
    canvas.dispatchEvent(new KeyboardEvent('keydown', {
      code, key: code, altKey, bubbles: true, cancelable: true,
    }));
  }

  function useTouch() {
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    for (const side of sides) side.hidden = false;
    page.fit();
  }

  const point = (touch) => ({ x: touch.clientX, y: touch.clientY });

  // The browser's own gestures (scroll, zoom, pull to refresh, selection, the long-press menu)
  // never start over the game: every touch on the canvas is the game's.
  canvas.addEventListener('touchstart', (event) => {
    event.preventDefault();
    useTouch();
    for (const touch of event.changedTouches) {
      if (fingers.first === null) {
        fingers.first = touch.identifier;
        aim = point(touch);
        mouse('mousemove', aim, 0, held() & 2);
        mouse('mousedown', aim, 0, held());
        key('Enter');
      } else if (fingers.second === null) {
        fingers.second = touch.identifier;
        mouse('mousedown', aim, 2, held());
      }
    }
  }, { passive: false });

  canvas.addEventListener('touchmove', (event) => {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      if (touch.identifier !== fingers.first) continue;
      aim = point(touch);
      mouse('mousemove', aim, 0, held());
    }
  }, { passive: false });

  function lifted(event) {
    event.preventDefault();
    for (const touch of event.changedTouches) {
      if (touch.identifier === fingers.first) {
        fingers.first = null;
        mouse('mouseup', point(touch), 0, held());
      } else if (touch.identifier === fingers.second) {
        fingers.second = null;
        mouse('mouseup', aim, 2, held());
      }
    }
  }
  canvas.addEventListener('touchend', lifted, { passive: false });
  canvas.addEventListener('touchcancel', lifted, { passive: false });

  // The edge scroll, held: the aim on the picture's first or last column (a point beyond the
  // picture is the nearest column), then back where it was, so that the scroll stops.
  function holdEdge(button, column) {
    let before = null;
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      button.setPointerCapture(event.pointerId);
      before = aim ?? centre();
      const r = canvas.getBoundingClientRect();
      mouse('mousemove', { x: column === 0 ? r.left - 1 : r.right + 1, y: before.y }, 0, held());
    });
    const release = () => {
      if (!before) return;
      aim = before;
      before = null;
      mouse('mousemove', aim, 0, held());
    };
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
  }

  // A right click at the aim: the reload, and a drag that ends where it began.
  function reload(button) {
    button.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      const at = aim ?? centre();
      mouse('mousedown', at, 2, held() | 2);
      mouse('mouseup', at, 2, held());
    });
  }

  for (const button of document.querySelectorAll('.controls button')) {
    button.addEventListener('contextmenu', (event) => event.preventDefault());
    if (button.dataset.hold !== undefined) {
      holdEdge(button, Number(button.dataset.hold));
    } else if (button.dataset.reload !== undefined) {
      reload(button);
    } else {
      // At the click, which is a gesture: full screen and the sound may start in it.
      button.addEventListener('click', () => key(button.dataset.key, button.dataset.alt !== undefined));
    }
    // Browsers without the Fullscreen API (iPhones'): the page installed to the home screen
    // stands in, so the button would do nothing.
    if (button.dataset.alt !== undefined && !document.fullscreenEnabled) button.hidden = true;
  }

  window.addEventListener('touchstart', useTouch, { capture: true, passive: true });
  if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) useTouch();
})();
