// Runs before the app's main (--pre-js): the flags from the page's address, the stored game in
// IndexedDB, and sound that waits for the first touch.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // Only these flags may come from the address (?autoplay&seed=3): none that names a file.
  var allowed = { autoplay: false, seed: true, scene: true, clock: true, mute: false, verbose: false,
                  'reward-share': true, 'fast-forward': true };
  var args = ['--content', '/content', '--data-dir', '/data'];
  var params = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  params.forEach(function (value, key) {
    if (!(key in allowed)) return;
    args.push('--' + key);
    if (allowed[key]) args.push(value);
  });
  Module.arguments = args;

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // Sounds rendered from their descriptions are kept for the run (in memory).
    ENV.GROVE_CACHE_DIR = '/cache';

    // The settings and saved game: written atomically in /data (a new file renamed over the old),
    // then copied to IndexedDB in one transaction, so a closed tab leaves the old state or the new.
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('grove-storage');
    FS.syncfs(true, function (err) {
      if (err) console.log('ERROR: stored game could not be read from IndexedDB: ' + err);
      removeRunDependency('grove-storage');
    });
    var syncing = false, again = false;
    function persist() {
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, function (err) {
        if (err) console.log('ERROR: stored game could not be written to IndexedDB: ' + err);
        syncing = false;
        if (again) { again = false; persist(); }
      });
    }
    Module.grovePersist = persist;
    setInterval(persist, 500);
    document.addEventListener('visibilitychange', function () { if (document.hidden) persist(); });
    window.addEventListener('pagehide', persist);

  });

  // Browsers start no sound before the first touch: the audio context is woken by it.
  function wake() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  ['touchstart', 'touchend', 'mousedown', 'keydown'].forEach(function (type) {
    window.addEventListener(type, wake, { capture: true, passive: true });
  });
})();
