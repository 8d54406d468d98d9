// The virtual CD's tracks in the page: each one is fetched from music/ the first time the game
// plays it (the browser's cache and the page's service worker keep it from then on) and decoded
// by the browser at every play.
mergeInto(LibraryManager.library, {
  $cabrolixMusic__deps: ['$cabrolixPage'],
  $cabrolixMusic: {
    generation: 0,  // counts plays and stops, so that a late answer for an older play is dropped
    playing: false, // the drive's state: playing, or paused or stopped
    buffer: null,
    source: null,
    offset: 0,          // seconds into the file where the music is, or starts
    repeat: false,      // the track starts again from its beginning each time it ends
    startedAt: 0,       // the context's time when the source started
    waitingSince: null, // the context's time since which the drive plays what has not arrived
    late: 0,            // seconds the drive has played without music
    fetched: {},        // file name -> promise of its bytes
    now: function() { return cabrolixPage.audio.context.currentTime; },
    // Where the playing source is in its file: a repeating one has come round once a duration.
    position: function() {
      var music = cabrolixMusic;
      var at = music.offset + music.now() - music.startedAt;
      var duration = music.buffer ? music.buffer.duration : 0;
      return music.repeat && duration > 0 ? at % duration : at;
    },
    // The bytes of a track file, fetched once; a failed fetch is tried again at the next play.
    bytes: function(name) {
      var fetched = cabrolixMusic.fetched;
      if (!fetched[name]) {
        fetched[name] = fetch('music/' + encodeURIComponent(name)).then(function(response) {
          if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
          return response.arrayBuffer();
        });
        fetched[name].then(function() {
          // The page hands it to its service worker, and the tests read it.
          var list = Module['tracksFetched'] = Module['tracksFetched'] || [];
          if (list.indexOf(name) < 0) list.push(name);
          document.dispatchEvent(new CustomEvent('cabrolix-track', {detail: name}));
        }, function() {});
        fetched[name].catch(function(error) {
          console.warn('cabrolix: music/' + name + ' not fetched: ' + error);
          delete fetched[name];
        });
      }
      return fetched[name];
    },
    // Starts the decoded track where the drive is. A drive spinning up starts late and never
    // skips: the music begins at the requested place, and the drive is told how late it is, so
    // that it keeps playing the track for its whole length.
    start: function() {
      var music = cabrolixMusic;
      var context = cabrolixPage.audio.context;
      if (music.waitingSince !== null) {
        music.late += music.now() - music.waitingSince;
        music.waitingSince = null;
      }
      if (music.late > 0) _cabrolixMusicStartedLate(music.late);
      var source = context.createBufferSource();
      source.buffer = music.buffer;
      // The source loops the whole buffer by itself, sample for sample.
      source.loop = music.repeat;
      // The music sits a little under the effects, at the desktop's mix volume.
      var level = context.createGain();
      level.gain.value = _cabrolixMusicVolume();
      source.connect(level);
      level.connect(context.destination);
      var from = Math.min(music.offset, music.buffer.duration);
      source.start(0, from);
      music.source = source;
      music.startedAt = music.now();
      // What was started last, for the page's tests.
      Module['music'] = {track: music.name, offset: from, late: music.late, repeat: music.repeat,
                         audio: context.state, at: performance.now(),
                         starts: ((Module['music'] || {}).starts || 0) + 1};
      music.late = 0;
    },
  },

  cabrolixMusicPlay__deps: ['$cabrolixMusic', '$cabrolixPage', 'cabrolixMusicStop'],
  cabrolixMusicPlay: function(pathPointer, fromSeconds, repeat) {
    _cabrolixMusicStop();
    var music = cabrolixMusic;
    if (!cabrolixPage.audio.context) return;
    var generation = ++music.generation;
    var name = UTF8ToString(pathPointer).split('/').pop();
    music.name = name;
    music.offset = fromSeconds;
    music.repeat = repeat !== 0;
    music.playing = true;
    music.waitingSince = music.now();
    music.bytes(name).then(function(bytes) {
      // The browser takes the bytes it decodes: it is given a copy, the fetched ones stay.
      return cabrolixPage.audio.context.decodeAudioData(bytes.slice(0));
    }).then(function(buffer) {
      if (generation !== music.generation) return;
      music.buffer = buffer;
      if (music.playing) music.start();
    }, function() {
      // A track that cannot be had or decoded stays silent, as a scratched one would.
    });
  },

  cabrolixMusicPause__deps: ['$cabrolixMusic'],
  cabrolixMusicPause: function() {
    var music = cabrolixMusic;
    if (!music.playing) return;
    music.playing = false;
    if (music.source) {
      music.offset = music.position();
      music.source.stop();
      music.source = null;
    } else if (music.waitingSince !== null) {
      music.late += music.now() - music.waitingSince;
      music.waitingSince = null;
    }
  },

  cabrolixMusicResume__deps: ['$cabrolixMusic'],
  cabrolixMusicResume: function() {
    var music = cabrolixMusic;
    if (music.playing || music.generation === 0) return;
    music.playing = true;
    if (music.buffer) music.start();
    else music.waitingSince = music.now();
  },

  cabrolixMusicStop__deps: ['$cabrolixMusic'],
  cabrolixMusicStop: function() {
    var music = cabrolixMusic;
    ++music.generation;
    music.playing = false;
    music.buffer = null;
    music.waitingSince = null;
    music.late = 0;
    if (music.source) {
      music.source.stop();
      music.source = null;
    }
  },
});
