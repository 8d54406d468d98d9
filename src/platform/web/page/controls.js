// The page around the game: the touch controls, shown once the page is touched, and the service
// worker that keeps the game for offline visits.
'use strict';
(function() {
  // Touch controls hold sources below this; the gamepads' come after them (cabrolix_pads.js).
  var firstTouchSource = 1;

  function ready() { return window.Module && Module._cabrolixPadHold; }

  // Shows the controls from the first touch on; the picture makes room for them.
  function touched(event) {
    if (event.type === 'pointerdown' && event.pointerType !== 'touch') return;
    if (document.body.classList.contains('touch')) return;
    document.body.classList.add('touch');
    window.dispatchEvent(new Event('resize')); // the canvas is drawn again at its new size
  }
  window.addEventListener('touchstart', touched, {capture: true, passive: true});
  window.addEventListener('pointerdown', touched, true);

  // Each control presses its key while a finger is on it, through the same holds as a gamepad.
  var controls = document.querySelectorAll('#touch button');
  Array.prototype.forEach.call(controls, function(button, index) {
    var source = firstTouchSource + index;
    var action = Number(button.dataset.action || 0);
    var key = Number(button.dataset.key || 0);
    var fingers = 0;
    function hold(down) {
      button.classList.toggle('held', down);
      if (!ready()) return;
      if (action) Module._cabrolixPadHold(source, action, down ? 1 : 0);
      else Module._cabrolixPadHoldKey(source, key, down ? 1 : 0);
    }
    button.addEventListener('pointerdown', function(event) {
      event.preventDefault();
      if (button.setPointerCapture) button.setPointerCapture(event.pointerId);
      if (fingers++ === 0) hold(true);
    });
    var lift = function(event) {
      if (fingers === 0) return;
      event.preventDefault();
      if (--fingers === 0) hold(false);
    };
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    // No long-press menu, no double-tap zoom, no focus taken from the game's keys.
    button.addEventListener('contextmenu', function(event) { event.preventDefault(); });
    button.addEventListener('touchstart', function(event) { event.preventDefault(); }, {passive: false});
    button.addEventListener('mousedown', function(event) { event.preventDefault(); });
  });

  // The service worker, once the first question is on the screen, so that it never competes with
  // the game's own files. Browsers allow one only on a secure origin (https, or this machine's
  // own 127.0.0.1 and localhost); elsewhere the page plays without it.
  document.addEventListener('cabrolix-question', function() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    var workers = navigator.serviceWorker;
    // A track fetched while no worker looked after the page is handed to it to keep.
    var handOver = function() {
      var fetched = (window.Module && Module.tracksFetched) || [];
      if (!workers.controller && fetched.length) {
        workers.ready.then(function(registration) {
          if (registration.active) registration.active.postMessage({keep: fetched.slice()});
        });
      }
    };
    document.addEventListener('cabrolix-track', handOver);
    workers.addEventListener('controllerchange', function() {
      var fetched = (window.Module && Module.tracksFetched) || [];
      if (fetched.length) workers.controller.postMessage({keep: fetched.slice()});
    });
    workers.register('service_worker.js').then(handOver, function(error) {
      console.warn('cabrolix: no offline play: ' + error);
    });
  });
})();
