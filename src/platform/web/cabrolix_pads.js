// The browser's gamepads, read whenever the game gives the browser its turn. They press the keys
// bound to the game's actions with the desktop's layout (README's gamepad table), through the
// same holds as the page's touch controls; a pad plugged in or out while playing is picked up at
// the next look.
mergeInto(LibraryManager.library, {
  $cabrolixPads: {
    seen: [],
    // The standard layout's buttons and the actions they hold (the action slots' numbers).
    buttons: [
      [0, 5],   // A: select
      [1, 6],   // B: back, the pause menu
      [2, 10],  // X: handbrake
      [3, 8],   // Y: reverse gear
      [4, 7],   // left shoulder: the engine
      [5, 9],   // right shoulder: wipers
      [6, 2],   // left trigger: brake
      [7, 1],   // right trigger: accelerate
      [8, 12],  // back: map view
      [9, 6],   // start: back, the pause menu
      [10, 14], // left stick click: smooth movement
      [11, 13], // right stick click: guidance home
      [12, 1],  // D-pad up: accelerate
      [13, 2],  // D-pad down: brake
      [14, 3],  // D-pad left: steer left
      [15, 4],  // D-pad right: steer right
    ],
    // Stick axes: [axis, action pushed left or up, action pushed right or down].
    axes: [[0, 3, 4], [1, 1, 2], [3, 11, 11]],
    // Sticks and triggers act as held past a quarter of their travel, as on the desktop.
    deadZone: 0.25,
    sourcesPerPad: 64,
    firstSource: 4096, // below are the page's touch controls
  },

  cabrolixPollPads__deps: ['$cabrolixPads'],
  cabrolixPollPads: function() {
    if (!navigator.getGamepads) return;
    var pads = cabrolixPads;
    var list;
    try {
      list = navigator.getGamepads();
    } catch (error) {
      return; // a page the browser keeps from its gamepads
    }
    var count = Math.max(list.length, pads.seen.length);
    for (var index = 0; index < count; ++index) {
      var pad = list[index];
      var base = pads.firstSource + index * pads.sourcesPerPad;
      if (!pad || !pad.connected) {
        if (pads.seen[index]) _cabrolixPadLetGo(base, base + pads.sourcesPerPad - 1);
        pads.seen[index] = false;
        continue;
      }
      pads.seen[index] = true;
      pads.buttons.forEach(function(pair) {
        var button = pad.buttons[pair[0]];
        var held = !!button && (button.pressed || button.value > pads.deadZone);
        _cabrolixPadHold(base + pair[0], pair[1], held ? 1 : 0);
      });
      pads.axes.forEach(function(triple) {
        var value = pad.axes[triple[0]] || 0;
        _cabrolixPadHold(base + 32 + 2 * triple[0], triple[1], value < -pads.deadZone ? 1 : 0);
        _cabrolixPadHold(base + 33 + 2 * triple[0], triple[2], value > pads.deadZone ? 1 : 0);
      });
    }
  },
});
