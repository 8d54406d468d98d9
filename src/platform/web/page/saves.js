// The page's saves: "Export saves" downloads the options, the settings and the careers in one
// saves file (cabrolix-saves-YYYYMMDD.cbsaves), and "Import saves" hands a chosen one to the
// game, which checks every file in it as it would read it and writes them only when all pass.
// The running game has its options in memory and would save them over the imported ones, so a
// good import starts the game again, once the files are back in the browser's storage; the line
// that told of the import is shown again in the fresh page.
'use strict';
(function() {
  var toldKey = 'cabrolix-saves-told'; // the import's line, for the next load only
  // A saves file holds six files of at most 64 KiB: anything far larger is not one, and is not
  // copied into the game's memory.
  var largestFile = 1 << 20;

  var panel = document.getElementById('saves');
  var result = document.getElementById('saves-result');
  var actions = document.getElementById('saves-actions');
  var chooser = document.getElementById('saves-file');
  var gameCanvas = document.getElementById('screen');

  function ready() { return window.Module && Module._cabrolixSavesExport && Module.HEAPU8; }

  function hide() {
    panel.hidden = true;
    gameCanvas.focus();
  }

  // One line, and the buttons (or links) after it; a line that says no is shown as an error.
  function show(line, error, extras) {
    result.textContent = line;
    result.className = error ? 'error' : '';
    actions.textContent = '';
    (extras || []).forEach(function(element) { actions.appendChild(element); });
    var close = document.createElement('button');
    close.type = 'button';
    close.textContent = 'Close';
    close.addEventListener('click', hide);
    actions.appendChild(close);
    panel.hidden = false;
  }

  function lineOfTheGame() { return Module.UTF8ToString(Module._cabrolixSavesLine()); }

  // cabrolix-saves-YYYYMMDD.cbsaves, by the player's clock.
  function fileName(date) {
    var two = function(n) { return (n < 10 ? '0' : '') + n; };
    return 'cabrolix-saves-' + date.getFullYear() + two(date.getMonth() + 1) + two(date.getDate()) + '.cbsaves';
  }

  function exportSaves() {
    if (!ready()) return show('The game is still loading; try again in a moment.', true);
    var length = Module._cabrolixSavesExport();
    var line = lineOfTheGame();
    if (length <= 0) return show(line + '.', true);
    var at = Module._cabrolixSavesBytes();
    var bytes = Module.HEAPU8.slice(at, at + length);
    var link = document.createElement('a');
    link.id = 'saves-download';
    link.download = fileName(new Date());
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.textContent = 'Download again';
    show(link.download + ' (' + length + ' bytes): ' + line + '.', false, [link]);
    link.click();
  }

  // Hands the bytes to the game, which imports them at its next turn; after a good import,
  // waits for the browser's storage and loads the page again.
  var importing = false;
  function importBytes(name, bytes) {
    if (!ready()) return show('The game is still loading; try again in a moment.', true);
    if (importing) return;
    importing = true;
    var at = Module._cabrolixSavesBuffer(bytes.length);
    Module.HEAPU8.set(bytes, at); // read after the call: the game's memory may have grown
    // A game that has ended takes no turn: the file is taken back, so that nothing is written
    // after the page has said so.
    var waited = setTimeout(function() {
      importing = false;
      document.removeEventListener('cabrolix-saves-imported', imported);
      Module._cabrolixSavesBuffer(0);
      show(name + ': not imported: the game did not take it (has it ended?); nothing was changed.', true);
    }, 15000);
    var imported = function(event) {
      clearTimeout(waited);
      document.removeEventListener('cabrolix-saves-imported', imported);
      importing = false;
      var outcome = event.detail;
      var line = name + ': ' + lineOfTheGame();
      if (outcome === 0) return show(line + '.', true);
      var partly = outcome === 2;
      var what = partly ? 'the files that were written' : 'them';
      line += '; the game ';
      show(line + 'starts again with ' + what + '\u2026', partly, []);
      var restart = function() {
        if (Module._cabrolixSavesPending()) return setTimeout(restart, 50);
        try {
          sessionStorage.setItem(toldKey, JSON.stringify({line: line + 'has started again with ' + what + '.', error: partly}));
        } catch (error) {
          // No storage for the tab: the fresh page simply says nothing.
        }
        location.reload();
      };
      restart();
    };
    document.addEventListener('cabrolix-saves-imported', imported);
    Module._cabrolixSavesImport();
  }

  function importFile(file) {
    if (!file) return;
    if (file.size > largestFile) {
      return show(file.name + ': not imported: it is ' + file.size + ' bytes, far more than a saves file holds; ' +
        'nothing was changed.', true);
    }
    file.arrayBuffer().then(function(buffer) {
      importBytes(file.name, new Uint8Array(buffer));
    }, function(error) {
      show(file.name + ': not imported: it cannot be read: ' + error.message + '; nothing was changed.', true);
    });
  }

  document.getElementById('saves-export').addEventListener('click', function() {
    exportSaves();
    gameCanvas.focus();
  });
  document.getElementById('saves-import').addEventListener('click', function() {
    chooser.value = '';
    chooser.click();
    gameCanvas.focus();
  });
  chooser.addEventListener('change', function() { importFile(chooser.files[0]); });

  // What the import before this load said.
  try {
    var told = JSON.parse(sessionStorage.getItem(toldKey) || 'null');
    sessionStorage.removeItem(toldKey);
    if (told && typeof told.line === 'string') show(told.line, !!told.error);
  } catch (error) {
    // Nothing kept, or no storage for the tab.
  }
})();
