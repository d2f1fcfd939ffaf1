// The page's sound: one AudioContext, made when the game's sound device opens and started at the
// player's first click or key (a page may start sound only after a gesture), with two sources in
// it: the sound effects, mixed by the game (platform/web/web_sound.cpp) into a ring of frames that
// a node plays, and the music, played by chiptune3 beside them as the desktop's mixer plays it
// under the effects. The game reaches all of it through window.cirroluxAudio; a page without
// WebAudio leaves the game silent.
'use strict';

(() => {
  const scriptUrl = document.currentScript ? document.currentScript.src : location.href;
  const fileUrl = (name) => new URL(name, scriptUrl).href;
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  // After a gesture the context takes a moment to start; sound started meanwhile is kept, but a
  // context that stays stopped (the browser refused, or stopped it later) takes none, so that
  // nothing piles up to be heard at once when it starts.
  const RESUMING_MS = 250;
  // Messages for the effects node kept while it is being made; beyond this the oldest go.
  const MAX_QUEUED = 64;

  let context = null;
  let wantedRate = 0; // the game's rate, asked for when the context is made; 0: the output's own
  let gestured = false; // the player has clicked or pressed a key on the page
  let resumedAt = -Infinity;
  let effects = null; // posts a message to the ring, once its node is made
  let queued = [];
  let nodeKind = 'none';
  // The first frame the effects' node has not taken yet, as far as the page knows. The
  // ScriptProcessorNode takes its frames well before the context's clock reaches them: a sound
  // started before this frame would come too late for its first frames.
  let nodeFrame = 0;
  let pump = null; // the game's mixer: mixes the next frames when the ring has played some
  let open = false;
  const figures = { leadMs: 0, aheadMs: 0, lateFrames: 0, starvedFrames: 0 };
  let samplesFed = 0;
  let wavesStarted = 0;

  const music = {
    bytes: null, // the module file, kept to start it over
    wanted: false,
    looping: true,
    player: null,
    asked: false, // the player is made, or being made
    ready: false,
    heard: false, // the player has rendered since it was last started
    seconds: 0, // where in the song it has rendered to
    ended: false,
  };

  function post(message, transfer) {
    if (effects) {
      effects(message, transfer);
      return;
    }
    queued.push(message);
    if (queued.length > MAX_QUEUED) queued.shift();
  }

  function effectsReady(postToRing) {
    effects = postToRing;
    for (const message of queued) effects(message, []);
    queued = [];
  }

  function runPump() {
    if (open && pump) pump();
  }

  function noteRing(report) {
    figures.lateFrames = report.lateFrames;
    figures.starvedFrames = report.starvedFrames;
  }

  // The effects' node: an AudioWorklet where the page has one (a secure context), else the older
  // ScriptProcessorNode, which plays the same ring on the page's own thread.
  function makeEffectsNode() {
    if (context.audioWorklet) {
      nodeKind = 'worklet';
      context.audioWorklet
        .addModule(fileUrl('audio_worklet.js'))
        .then(() => {
          const node = new AudioWorkletNode(context, 'cirrolux-effects', {
            numberOfInputs: 0,
            numberOfOutputs: 1,
            outputChannelCount: [2],
          });
          node.port.onmessage = (event) => {
            noteRing(event.data);
            runPump();
          };
          node.connect(context.destination);
          effectsReady((message, transfer) => node.port.postMessage(message, transfer));
        })
        .catch(() => {
          nodeKind = 'none';
        });
      return;
    }
    nodeKind = 'script';
    import(fileUrl('audio_ring.mjs'))
      .then(({ MixRing }) => {
        const ring = new MixRing();
        const node = context.createScriptProcessor(1024, 0, 2);
        node.onaudioprocess = (event) => {
          const out = event.outputBuffer;
          const frame = Math.round(event.playbackTime * context.sampleRate);
          ring.play(frame, out.getChannelData(0), out.getChannelData(1));
          nodeFrame = ring.playhead;
          noteRing(ring);
          runPump();
        };
        node.connect(context.destination);
        effectsReady((message) => ring.receive(message));
      })
      .catch(() => {
        nodeKind = 'none';
      });
  }

  // Made once the music is wanted and there is a context for it: a player who turned the music
  // off never loads the module player.
  function makeMusicPlayer() {
    if (music.asked || !music.wanted || !context) return;
    music.asked = true;
    if (!context.audioWorklet) return; // the module player runs only as an AudioWorklet
    import(fileUrl('chiptune3.js'))
      .then(({ ChiptuneJsPlayer }) => {
        const player = new ChiptuneJsPlayer({ context, repeatCount: -1 });
        player.onInitialized(() => {
          player.gain.connect(context.destination);
          music.ready = true;
          startMusic();
        });
        player.onProgress((progress) => {
          if (!music.wanted) return;
          music.heard = true;
          music.seconds = progress.pos;
        });
        player.onEnded(() => {
          music.ended = true;
        });
        player.onError(() => {
          music.ended = true; // a module the player cannot take: no music, no message
        });
        music.player = player;
      })
      .catch(() => {});
  }

  function makeContext() {
    const options = { latencyHint: 'interactive' };
    if (wantedRate >= 8000 && wantedRate <= 192000) options.sampleRate = wantedRate;
    try {
      context = new AudioContextClass(options);
    } catch (error) {
      context = new AudioContextClass({ latencyHint: 'interactive' }); // a rate it does not take
    }
    // Where the browser would start it at once (Chromium at its making, Firefox a moment after),
    // it still waits for the player's first click or key, as everywhere else: the sound always
    // begins with the player's gesture.
    const holdUntilGesture = () => {
      if (!gestured && context.state === 'running') context.suspend().catch(() => {});
    };
    context.addEventListener('statechange', holdUntilGesture);
    holdUntilGesture();
    makeEffectsNode();
    startMusic();
  }

  // The game asks for its sound before it shows the splash, and loads its lists right after: the
  // context (the browser's first one starts its audio service, which can take the page's thread
  // for a second) and the music player (compiled meanwhile on a thread of its own) wait until the
  // page has nothing else to do, so that neither holds up the splash or the loading. A gesture
  // makes the context at once.
  function whenIdle(work) {
    const IDLE_WAIT_MS = 3000; // at the latest
    if (window.requestIdleCallback) window.requestIdleCallback(work, { timeout: IDLE_WAIT_MS });
    else setTimeout(work, 0);
  }

  function unlock() {
    if (!AudioContextClass) return;
    gestured = true;
    if (!context) makeContext();
    if (context.state === 'closed') return;
    if (context.state !== 'running') resumedAt = performance.now();
    // Also when it runs: a suspension asked for at its making may still be on its way.
    context.resume().catch(() => {});
  }

  // From the start of the song, once it has been asked for, the player is there and sound may play.
  function startMusic() {
    makeMusicPlayer();
    if (!music.wanted || !music.bytes || !music.ready) return;
    music.heard = false;
    music.ended = false;
    music.seconds = 0;
    music.player.setRepeatCount(music.looping ? -1 : 0);
    music.player.play(music.bytes.slice().buffer);
  }

  function accepting() {
    if (!gestured || !context || nodeKind === 'none') return false;
    return context.state === 'running' || performance.now() - resumedAt < RESUMING_MS;
  }

  for (const type of ['pointerdown', 'mousedown', 'keydown', 'touchend']) {
    window.addEventListener(type, unlock, { capture: true });
  }

  window.cirroluxAudio = {
    // The game's sound device opens: `mix` is called whenever the ring has played some frames.
    // False when the page has no WebAudio at all.
    open(mix) {
      if (!AudioContextClass) return false;
      pump = mix;
      open = true;
      return true;
    },
    // How far ahead of the playhead the mixer starts a sound and keeps the frames fed.
    describe(leadMs, aheadMs) {
      figures.leadMs = leadMs;
      figures.aheadMs = aheadMs;
    },
    // The device closes: whatever is queued in the ring goes unheard.
    close() {
      open = false;
      pump = null;
      post({ clear: true });
    },
    // Asks for the game's rate; once the context is made it keeps its own.
    // Makes the context soon, at the game's rate (0: the output's own). It stays suspended until
    // the first gesture, but the nodes and the music player load meanwhile, so that the gesture
    // only starts them: loading the music player takes the audio thread for a while.
    setRate(rate) {
      if (context || !AudioContextClass) return;
      wantedRate = rate;
      whenIdle(() => {
        if (!context) makeContext();
      });
    },
    rate() {
      return context ? context.sampleRate : 0;
    },
    // Seconds; 0 where the browser does not tell.
    baseLatency() {
      return context && context.baseLatency ? context.baseLatency : 0;
    },
    // The first frame of the context's clock that a sound can still be started at (less the
    // mixer's lead), or -1 while no sound can be played: before the first gesture, or while the
    // context is stopped.
    playhead() {
      if (!accepting()) return -1;
      return Math.max(nodeFrame, Math.round(context.currentTime * context.sampleRate));
    },
    // Samples (interleaved stereo, or null) to add from frame `start` on; the mixer has now mixed
    // every frame before `fedTo`.
    feed(start, samples, fedTo) {
      const message = { start, samples, fedTo };
      if (samples) samplesFed += samples.length / 2;
      post(message, samples ? [samples.buffer] : []);
    },
    waveStarted() {
      wavesStarted += 1;
    },
    musicLoad(bytes) {
      music.bytes = bytes;
      music.wanted = false;
    },
    musicPlay(looping) {
      if (!music.bytes) return;
      music.wanted = true;
      music.looping = looping;
      startMusic();
    },
    musicStop() {
      music.wanted = false;
      music.heard = false;
      if (music.player && music.ready) music.player.stop();
    },
    musicUnload() {
      this.musicStop();
      music.bytes = null;
    },
    // What the page's tests and measurements read (window.cirroluxTest.audio()).
    counters() {
      const running = context !== null && context.state === 'running';
      return {
        contextState: context ? context.state : 'none',
        samplesFed,
        wavesStarted,
        musicPlaying: running && music.wanted && music.heard && !music.ended,
        musicSeconds: music.seconds,
        sampleRate: context ? context.sampleRate : 0,
        baseLatency: context && context.baseLatency ? context.baseLatency : 0,
        outputLatency: context && context.outputLatency ? context.outputLatency : 0,
        leadMs: figures.leadMs,
        aheadMs: figures.aheadMs,
        lateFrames: figures.lateFrames,
        starvedFrames: figures.starvedFrames,
        effectsNode: nodeKind,
      };
    },
  };
})();
