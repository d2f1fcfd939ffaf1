// The page around the game: it fetches the data files into the module's file system, shows the
// game's frames on the canvas, scaled crisp with the aspect kept, and gives the game its dialog,
// downloads, full screen, pointer lock and stored settings (window.cirroluxPage, called from
// platform/web/page.cpp). With ?test=1 it also opens window.cirroluxTest to the page's tests.
'use strict';

(() => {
  const WIDTH = 800;
  const HEIGHT = 600;
  const DATA_FOLDER = '/game';
  const DATA_FILES = ['data.dxg', 'data.dxw', 'music.xm'];
  // Read when the sound device opens, before the splash: the module waits for it. The lists are
  // read only after the splash is up, and may still be on their way when the module starts.
  const FILES_BEFORE_START = ['music.xm'];
  const SETTINGS_KEY = 'cirrolux.config';

  // The data files are asked for first of all, beside the module's own download and compile. A
  // file that cannot be fetched is null.
  const downloads = DATA_FILES.map((name) => {
    const answered = fetch(name)
      .then((response) => (response.ok ? response : null))
      .catch(() => null);
    const bytes = answered
      .then((response) => (response ? response.arrayBuffer() : null))
      .then((buffer) => (buffer ? new Uint8Array(buffer) : null))
      .catch(() => null);
    return { name, answered, bytes };
  });
  let listsOnTheirWay = 0;

  const params = new URLSearchParams(location.search);
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const dialog = document.getElementById('message');
  const ended = document.getElementById('ended');

  // Full screen, as the game last asked for it; where the browser wants a gesture first, it is
  // asked for again at the player's next click or key.
  let fullScreenWanted = false;
  let fullScreenPending = false;

  // The picture at the largest whole multiple of its size that fits in device pixels, as the
  // desktop shows it unscaled in its window; in full screen, or where not even 1:1 fits, as large
  // as fits with the aspect kept, as the desktop's full screen does.
  // On a touch screen the picture is as large as the room beside the controls (landscape) or
  // above them (portrait) allows: a phone's screen is too small for whole multiples.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const room = roomForPicture();
    const scale = Math.min(room.width / WIDTH, room.height / HEIGHT);
    const whole = Math.floor(scale * ratio) / ratio;
    const touch = document.body.classList.contains('touch');
    const shown = touch || document.fullscreenElement || whole < 1 ? scale : whole;
    canvas.style.width = `${Math.max(1, Math.floor(WIDTH * shown))}px`;
    canvas.style.height = `${Math.max(1, Math.floor(HEIGHT * shown))}px`;
  }
  function roomForPicture() {
    const box = stage.getBoundingClientRect();
    if (!document.body.classList.contains('touch')) return box;
    const style = getComputedStyle(stage);
    const px = (name) => parseFloat(style[name]) || 0;
    let width = box.width - px('paddingLeft') - px('paddingRight');
    let height = box.height - px('paddingTop') - px('paddingBottom');
    const sides = [...stage.querySelectorAll('.controls')];
    if (width >= height) {
      for (const side of sides) width -= side.offsetWidth;
    } else {
      height -= Math.max(...sides.map((side) => side.offsetHeight));
      height -= document.getElementById('turn').offsetHeight;
    }
    return { width: Math.max(1, width), height: Math.max(1, height) };
  }
  window.addEventListener('resize', fit);
  document.addEventListener('fullscreenchange', fit);

  function requestFullScreen() {
    fullScreenPending = false;
    if (document.fullscreenElement || !stage.requestFullscreen) return;
    stage.requestFullscreen().catch(() => {
      fullScreenPending = fullScreenWanted;
    });
  }
  for (const type of ['mousedown', 'keydown', 'touchend']) {
    window.addEventListener(type, () => {
      if (fullScreenPending && fullScreenWanted) requestFullScreen();
    }, { capture: true });
  }
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());
  // The game's keys come from the canvas: it has the focus from the start and at every click.
  canvas.addEventListener('mousedown', () => canvas.focus());
  canvas.focus();

  function blank() {
    context.fillStyle = '#000';
    context.fillRect(0, 0, WIDTH, HEIGHT);
  }

  function bevel(x, y, w, h, raised) {
    const light = '#f0f0f0';
    const dark = '#505050';
    context.fillStyle = raised ? light : dark;
    context.fillRect(x, y, w, 1);
    context.fillRect(x, y, 1, h);
    context.fillStyle = raised ? dark : light;
    context.fillRect(x, y + h - 1, w, 1);
    context.fillRect(x + w - 1, y, 1, h);
  }

  window.cirroluxPage = {
    splashShown: false,
    present(rgba) {
      const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
      context.putImageData(new ImageData(pixels, WIDTH, HEIGHT), 0, 0);
    },
    // The splash picture centred on black, in a raised frame with a lowered one 2 pixels inside.
    showSplash(rgba, width, height) {
      blank();
      const x = (WIDTH - 300) / 2;
      const y = (HEIGHT - 200) / 2;
      if (width > 0 && height > 0) {
        const pixels = new Uint8ClampedArray(rgba.buffer, rgba.byteOffset, rgba.length);
        context.putImageData(new ImageData(pixels.slice(), width, height), x, y);
      } else {
        context.fillStyle = '#609cd8';
        context.fillRect(x, y, 300, 200);
      }
      bevel(x, y, 300, 200, true);
      bevel(x + 2, y + 2, 296, 196, false);
      this.splashShown = true;
    },
    closeSplash() {
      blank();
      this.splashShown = false;
    },
    showMessage(caption, text) {
      dialog.querySelector('.caption').textContent = caption;
      dialog.querySelector('.text').textContent = text;
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      if (!dialog.open) dialog.showModal();
    },
    messageOpen() {
      return dialog.open;
    },
    offerDownload(name, bytes) {
      const url = URL.createObjectURL(new Blob([bytes], { type: 'image/bmp' }));
      const link = document.createElement('a');
      link.href = url;
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
    },
    setFullScreen(on) {
      fullScreenWanted = on;
      if (on) {
        requestFullScreen();
      } else {
        fullScreenPending = false;
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      }
    },
    hidePointer() {
      canvas.style.cursor = 'none';
    },
    pointerLocked() {
      return document.pointerLockElement === canvas;
    },
    // True while a touch is handed to the game as the mouse's (touch.js).
    touchInput: false,
    fit,
    lockPointer(lock) {
      if (lock) {
        if (this.touchInput) return;
        if (document.pointerLockElement === canvas || !canvas.requestPointerLock) return;
        // Refused where the page may not lock (an iframe without the permission, a headless
        // browser): the drag then scrolls from the pointer's plain positions.
        try {
          const asked = canvas.requestPointerLock();
          if (asked && asked.catch) asked.catch(() => {});
        } catch (error) {
          // as refused
        }
      } else if (document.pointerLockElement === canvas) {
        document.exitPointerLock();
      }
    },
    storedSettings() {
      try {
        return localStorage.getItem(SETTINGS_KEY);
      } catch (error) {
        return null;
      }
    },
    // The game's loading waits while this is true, as the desktop's waits for its disk.
    dataPending() {
      return listsOnTheirWay > 0;
    },
    ended() {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      if (document.pointerLockElement) document.exitPointerLock();
      canvas.style.cursor = '';
      ended.hidden = false;
    },
  };

  fit();

  document.getElementById('again').addEventListener('click', () => location.reload());

  // The settings form: the 8 bytes of config.dat, kept in the site's storage as hex.
  const form = document.getElementById('settings-form');
  const hex = (bytes) => bytes.map((b) => b.toString(16).padStart(2, '0')).join('');
  function fillForm(text) {
    const bytes = [];
    for (let i = 0; i + 1 < text.length && bytes.length < 8; i += 2) {
      bytes.push(parseInt(text.slice(i, i + 2), 16));
    }
    form.gametime.value = bytes[0];
    form.fullscreen.checked = bytes[1] !== 0;
    form.recoil.value = bytes[3];
    form.motion.value = bytes[4];
    form.music.checked = bytes[5] !== 0;
    form.rate.value = bytes[6] | (bytes[7] << 8);
    form.dataset.exclusive = bytes[2];
  }
  fillForm('b4010128280144ac'); // the defaults, until the game reads the stored ones
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const rate = Number(form.rate.value);
    const bytes = [Number(form.gametime.value), form.fullscreen.checked ? 1 : 0,
      Number(form.dataset.exclusive) || 0, Number(form.recoil.value), Number(form.motion.value),
      form.music.checked ? 1 : 0, rate & 0xff, (rate >> 8) & 0xff];
    try {
      localStorage.setItem(SETTINGS_KEY, hex(bytes));
    } catch (error) {
      // storage refused: the settings stay as they were
    }
    location.reload();
  });
  document.getElementById('settings-reset').addEventListener('click', () => {
    try {
      localStorage.removeItem(SETTINGS_KEY);
    } catch (error) {
      // nothing stored
    }
    location.reload();
  });

  let started;
  const ready = new Promise((resolve) => {
    started = resolve;
  });

  // The module starts once every data file has answered and the few it reads at its start are
  // here. A file that answered is in the module's file system from then on, so that the game's
  // check for its files finds it; the lists' bytes replace their empty files when they arrive. A
  // file that did not answer is left out: the game then reports it as missing. A list whose bytes
  // break off stays empty, and its loading reports it damaged, naming it.
  function loadData() {
    Module.addRunDependency('data');
    const put = (name, bytes) => FS.writeFile(`${DATA_FOLDER}/${name}`, bytes);
    const early = downloads.filter((file) => FILES_BEFORE_START.includes(file.name));
    const late = downloads.filter((file) => !FILES_BEFORE_START.includes(file.name));
    Promise.all([
      Promise.all(downloads.map((file) => file.answered)),
      Promise.all(early.map((file) => file.bytes)),
    ]).then(([answers, earlyBytes]) => {
      FS.mkdir(DATA_FOLDER);
      early.forEach((file, i) => {
        if (earlyBytes[i]) put(file.name, earlyBytes[i]);
      });
      late.forEach((file) => {
        if (!answers[downloads.indexOf(file)]) return;
        put(file.name, new Uint8Array(0));
        listsOnTheirWay += 1;
        file.bytes.then((bytes) => {
          if (bytes) put(file.name, bytes);
          listsOnTheirWay -= 1;
        });
      });
      Module.removeRunDependency('data');
    });
  }

  window.Module = {
    preRun: [loadData],
    onRuntimeInitialized() {
      started();
      const text = Module.UTF8ToString(Module._cirrolux_settings_text());
      if (text) fillForm(text);
    },
  };

  // The page's files are kept for playing without a network (service_worker.js); ?worker=0 leaves
  // the page to the network alone.
  if ('serviceWorker' in navigator && params.get('worker') !== '0') {
    navigator.serviceWorker.register('service_worker.js')
      .then(() => ready)
      .then(() => navigator.serviceWorker.controller?.postMessage('started'))
      .catch(() => {});
  }

  if (params.get('test') === '1') {
    window.cirroluxTest = {
      ready,
      state() {
        return JSON.parse(Module.UTF8ToString(Module._cirrolux_test_state()));
      },
      audio() {
        return window.cirroluxAudio ? window.cirroluxAudio.counters() : null;
      },
    };
  }
})();
