// The page's demos: the Demo button, or a file dropped on the page, plays a demo back; the Record
// button records the first drive of a new run and offers the file as a download. Each starts a
// fresh run of the program: the page keeps what the run is to do, and the demo's bytes, in this
// tab's session storage and loads itself again, and the bytes are in the program's files before
// its main routine reads its command line.
'use strict';
(function() {
  var runKey = 'cabrolix-demo-run';     // {mode: 'play', 'time' or 'record', name}, for the next load only
  var bytesKey = 'cabrolix-demo-bytes'; // the demo last chosen, base64, kept for "Play again"
  var folder = '/demos/';               // outside the stored run folder: nothing of a demo is kept
  var options = {play: '--playdemo', time: '--timedemo', record: '--record'};

  var panel = document.getElementById('demo');
  var result = document.getElementById('demo-result');
  var actions = document.getElementById('demo-actions');
  var chooser = document.getElementById('demo-file');
  var recordButton = document.getElementById('demo-record');
  var gameCanvas = document.getElementById('screen');

  // A file name the program's files can hold as it is: no folders, no dots in front, nothing a
  // file name should not hold.
  function safeName(name) {
    var base = String(name || '').split(/[\\/]/).pop().replace(/[^A-Za-z0-9._-]/g, '_').replace(/^\.+/, '');
    return base.slice(-100) || 'demo.demo';
  }

  function toBase64(bytes) {
    var text = '';
    for (var at = 0; at < bytes.length; at += 0x8000) {
      text += String.fromCharCode.apply(null, bytes.subarray(at, at + 0x8000));
    }
    return btoa(text);
  }

  function fromBase64(text) {
    var binary = atob(text);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The panel's lines and its buttons; each action is [label, what it does].
  function show(lines, buttons) {
    result.textContent = '';
    lines.forEach(function(line) {
      var row = document.createElement('div');
      row.textContent = line.text;
      if (line.error) row.className = 'error';
      result.appendChild(row);
    });
    actions.textContent = '';
    (buttons || []).forEach(function(button) {
      var element = button[1];
      if (typeof element === 'function') {
        var done = element;
        element = document.createElement('button');
        element.type = 'button';
        element.addEventListener('click', function() {
          done();
          gameCanvas.focus();
        });
      }
      element.textContent = button[0];
      actions.appendChild(element);
    });
    panel.hidden = false;
  }

  // A new load of the page that runs the program with this demo option; bytes (a Uint8Array) are
  // the demo to play, or null to play the one kept from before.
  function startRun(mode, name, bytes) {
    try {
      if (bytes) sessionStorage.setItem(bytesKey, toBase64(bytes));
      sessionStorage.setItem(runKey, JSON.stringify({mode: mode, name: safeName(name)}));
    } catch (error) {
      // The tab's storage holds a few megabytes; the browser says no at once beyond that.
      var size = bytes ? ' (' + bytes.length + ' bytes)' : '';
      show([{text: safeName(name) + size + ' is more than the page can hand to the game: ' + error.name, error: true}],
        [['Close', hide]]);
      return;
    }
    location.reload();
  }

  function playFile(file) {
    if (!file) return;
    file.arrayBuffer().then(function(buffer) {
      startRun('play', file.name, new Uint8Array(buffer));
    }, function(error) {
      show([{text: file.name + ': cannot be read: ' + error.message, error: true}], [['Close', hide]]);
    });
  }

  function hide() { panel.hidden = true; }
  // The ordinary game again, in a load of its own.
  function playTheGame() { location.reload(); }

  document.getElementById('demo-play').addEventListener('click', function() {
    chooser.value = '';
    chooser.click();
    gameCanvas.focus();
  });
  chooser.addEventListener('change', function() { playFile(chooser.files[0]); });
  recordButton.addEventListener('click', function() {
    startRun('record', stampName(new Date()), null);
  });

  // A file dragged over the page can be dropped anywhere on it.
  var carriesFiles = function(event) {
    return event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types || [], 'Files') >= 0;
  };
  window.addEventListener('dragover', function(event) {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dropping');
  });
  window.addEventListener('dragleave', function(event) {
    if (!event.relatedTarget) document.body.classList.remove('dropping');
  });
  window.addEventListener('drop', function(event) {
    document.body.classList.remove('dropping');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    playFile(event.dataTransfer.files[0]);
  });

  // cabrolix-YYYYMMDD-HHMM.demo, by the player's clock.
  function stampName(date) {
    var two = function(n) { return (n < 10 ? '0' : '') + n; };
    return 'cabrolix-' + date.getFullYear() + two(date.getMonth() + 1) + two(date.getDate()) + '-' +
      two(date.getHours()) + two(date.getMinutes()) + '.demo';
  }

  // What this load is to do: read once, so that reloading the page afterwards plays the game.
  var run = null;
  var kept = null;
  try {
    run = JSON.parse(sessionStorage.getItem(runKey) || 'null');
    sessionStorage.removeItem(runKey);
    kept = sessionStorage.getItem(bytesKey);
  } catch (error) {
    run = null; // no storage for the page: the ordinary game
  }
  if (!run || !options[run.mode]) run = null;
  var bytes = null;
  if (run && run.mode !== 'record') {
    try {
      bytes = kept ? fromBase64(kept) : null;
    } catch (error) {
      bytes = null;
    }
    if (!bytes) {
      show([{text: 'The demo to play was not handed over; choose it again.', error: true}], [['Close', hide]]);
      run = null;
    }
  }

  // Page tests start a run the way the buttons do.
  window.cabrolixDemos = {start: function(mode, name, base64) { startRun(mode, name, base64 ? fromBase64(base64) : null); }};
  if (!run) return;

  var path = folder + safeName(run.name);
  var lines = [];
  var tell = function(text, error) {
    lines.push({text: text.split(folder).join(''), error: error});
  };
  Module.arguments = [options[run.mode], path];
  Module.preRun = [].concat(Module.preRun || [], [function() {
    Module.FS.mkdirTree(folder);
    if (bytes) Module.FS.writeFile(path, bytes);
  }]);
  var played = false;
  // After a playback: the same demo again, at its pace or flat out; after a demo that could not
  // be played, only the game (the Demo button chooses another).
  var afterwards = function() {
    var game = ['Play the game', playTheGame];
    if (!played) return [game];
    return [['Play again', function() { startRun('play', run.name, null); }],
      ['Time it', function() { startRun('time', run.name, null); }], game];
  };

  if (run.mode === 'record') {
    recordButton.textContent = 'Recording\u2026';
    recordButton.classList.add('on');
  }
  Module.print = function(text) {
    console.log(text);
    if (text.indexOf(' ' + path + ': ') < 0) return;
    if (run.mode === 'record' && text.indexOf('recorded ' + path + ': ') === 0) {
      recordButton.textContent = 'Record';
      recordButton.classList.remove('on');
      var recorded = Module.FS.readFile(path);
      var link = document.createElement('a');
      link.id = 'demo-download';
      link.download = safeName(run.name);
      link.href = URL.createObjectURL(new Blob([recorded], {type: 'application/octet-stream'}));
      tell(text, false);
      show(lines, [['Download ' + link.download, link],
        ['Play it', function() { startRun('play', run.name, recorded); }], ['Close', hide]]);
    } else if (text.indexOf('played ' + path + ': ') === 0 || text.indexOf('timed ' + path + ': ') === 0) {
      played = true;
      tell(text, false);
    }
  };
  Module.printErr = function(text) {
    console.warn(text);
    if (text.indexOf('cabrolix: ' + path + ': ') !== 0) return;
    // Another version's demo plays all the same: its line waits for the end of the playback.
    var note = /: recorded by version /.test(text);
    tell(text, !note);
    // A demo the program cannot read ends it before anything is on the screen.
    if (!note) show(lines, run.mode === 'record' ? [['Close', hide]] : afterwards());
  };
  document.addEventListener('cabrolix-ended', function() {
    if (run.mode === 'record') return;
    document.getElementById('status').style.display = 'none';
    show(lines, afterwards());
  });
})();
