// The page side of the browser backend: canvas, fullscreen, storage and audio (the music tracks
// are in cabrolix_music.js, the gamepads in cabrolix_pads.js).
mergeInto(LibraryManager.library, {
  $cabrolixPage: {
    source: null,       // a canvas at the picture's own size
    sourceContext: null,
    aspect: [640, 480],
    files: {ready: 0, syncing: false, again: false},
    audio: {context: null, node: null},
    turn: null,         // the channel cabrolixYieldNow comes back through
    turnWaiting: null,  // the game, unwound until its message is back
    screen: function() { return document.getElementById('screen'); },
    // Draws the source canvas into the page's canvas, as large as fits, with black bars.
    draw: function() {
      var screen = cabrolixPage.screen();
      var source = cabrolixPage.source;
      if (!screen || !source) return;
      var ratio = window.devicePixelRatio || 1;
      var width = Math.max(1, Math.round(screen.clientWidth * ratio));
      var height = Math.max(1, Math.round(screen.clientHeight * ratio));
      if (screen.width !== width || screen.height !== height) {
        screen.width = width;
        screen.height = height;
      }
      var context = screen.getContext('2d');
      context.imageSmoothingEnabled = false;
      context.fillStyle = '#000';
      context.fillRect(0, 0, width, height);
      var scale = Math.min(width / cabrolixPage.aspect[0], height / cabrolixPage.aspect[1]);
      var w = Math.round(cabrolixPage.aspect[0] * scale), h = Math.round(cabrolixPage.aspect[1] * scale);
      context.drawImage(source, Math.floor((width - w) / 2), Math.floor((height - h) / 2), w, h);
    },
    // The audio context may only start on a gesture of the player's: a key, a click or a tap
    // (a touch counts when it ends; a gamepad's button never does).
    gestures: ['keydown', 'mousedown', 'pointerup', 'touchend', 'click'],
    resumeAudio: function() {
      var context = cabrolixPage.audio.context;
      if (context && context.state !== 'running') context.resume();
    },
  },

  cabrolixCanvasShow__deps: ['$cabrolixPage'],
  cabrolixCanvasShow: function(pixels, width, height, aspectWidth, aspectHeight, text) {
    if (!cabrolixPage.source) {
      cabrolixPage.source = document.createElement('canvas');
      cabrolixPage.source.id = 'picture';
      Module['picture'] = cabrolixPage.source; // the picture at its own size, for the page's tests
      window.addEventListener('resize', cabrolixPage.draw);
      document.addEventListener('fullscreenchange', cabrolixPage.draw);
    }
    var source = cabrolixPage.source;
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
      cabrolixPage.sourceContext = null;
    }
    if (!cabrolixPage.sourceContext) cabrolixPage.sourceContext = source.getContext('2d');
    var bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
    cabrolixPage.sourceContext.putImageData(new ImageData(new Uint8ClampedArray(bytes), width, height), 0, 0);
    cabrolixPage.aspect = [aspectWidth, aspectHeight];
    var screenKind = text ? 'text' : 'picture';
    if (document.body.dataset.screen !== screenKind) document.body.dataset.screen = screenKind;
    cabrolixPage.draw();
  },

  cabrolixToggleFullscreen__deps: ['$cabrolixPage'],
  cabrolixToggleFullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      var screen = cabrolixPage.screen();
      if (screen && screen.requestFullscreen) screen.requestFullscreen();
    }
  },

  cabrolixFilesMount__deps: ['$cabrolixPage', '$FS', '$IDBFS'],
  cabrolixFilesMount: function(folder) {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    FS.syncfs(true, function(error) {
      if (error) console.warn('cabrolix: stored files not read: ' + error);
      cabrolixPage.files.ready = 1;
    });
  },

  cabrolixFilesReady__deps: ['$cabrolixPage'],
  cabrolixFilesReady: function() { return cabrolixPage.files.ready; },

  cabrolixFilesSync__deps: ['$cabrolixPage', '$FS'],
  cabrolixFilesSync: function() {
    var files = cabrolixPage.files;
    if (files.syncing) {
      files.again = true;
      return;
    }
    files.syncing = true;
    var run = function() {
      files.again = false;
      FS.syncfs(false, function(error) {
        if (error) console.warn('cabrolix: saving to the browser failed: ' + error);
        if (files.again) {
          run();
        } else {
          files.syncing = false;
          document.dispatchEvent(new Event('cabrolix-saved'));
        }
      });
    };
    run();
  },

  cabrolixFilesSyncing__deps: ['$cabrolixPage'],
  cabrolixFilesSyncing: function() { return cabrolixPage.files.syncing ? 1 : 0; },

  cabrolixAudioStart__deps: ['$cabrolixPage'],
  cabrolixAudioStart: function(framesPerBlock) {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    var context;
    try {
      context = new Context();
    } catch (error) {
      return 0;
    }
    var node = context.createScriptProcessor(framesPerBlock, 0, 2);
    node.onaudioprocess = function(event) {
      var left = event.outputBuffer.getChannelData(0);
      var right = event.outputBuffer.getChannelData(1);
      var frames = left.length;
      var at = _cabrolixMixAudio(frames) >> 1;
      var peak = 0;
      for (var i = 0; i < frames; ++i) {
        left[i] = HEAP16[at + 2 * i] / 32768;
        right[i] = HEAP16[at + 2 * i + 1] / 32768;
        peak = Math.max(peak, Math.abs(left[i]));
      }
      Module['audioPeak'] = peak; // the loudest sample of the last block, for the page's tests
    };
    node.connect(context.destination);
    cabrolixPage.audio.context = context;
    Module['audioContext'] = context; // for the page's tests
    cabrolixPage.audio.node = node;
    cabrolixPage.gestures.forEach(function(name) {
      window.addEventListener(name, cabrolixPage.resumeAudio, true);
    });
    return context.sampleRate | 0;
  },

  // A message to the page's own port comes back as soon as the browser has done its work, where a
  // timer waits 4 ms or more once timers follow one another.
  cabrolixYieldNow__deps: ['$cabrolixPage', '$callUserCallback'],
  cabrolixYieldNow: function() {
    Asyncify.handleSleep(function(wakeUp) {
      var page = cabrolixPage;
      if (!page.turn) {
        page.turn = new MessageChannel();
        page.turn.port1.onmessage = function() {
          var next = page.turnWaiting;
          page.turnWaiting = null;
          // As a timer's would: the program's end inside it is the program's, not an error.
          if (next) callUserCallback(next);
        };
      }
      page.turnWaiting = wakeUp;
      page.turn.port2.postMessage(0);
    });
  },

  cabrolixFirstQuestion: function() {
    Module['firstQuestionMs'] = performance.now(); // from the page's navigation, for its tests
    document.dispatchEvent(new Event('cabrolix-question'));
  },

  cabrolixCabPosition: function(x, y) {
    Module['cabPosition'] = {x: x, y: y}; // for the page's tests
  },

  cabrolixSavesImported: function(outcome) {
    document.dispatchEvent(new CustomEvent('cabrolix-saves-imported', {detail: outcome}));
  },

  cabrolixEnded: function(code) {
    document.dispatchEvent(new CustomEvent('cabrolix-ended', {detail: code}));
  },
});
