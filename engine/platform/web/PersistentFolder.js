// The browser side of the engine's platform (engine/platform/Platform.h), run before the program.
//
// The data folder lives in IndexedDB: it is mounted at /persistent and read in before main (so before
// the first frame); every change under it is written back once the frame that made it is over, and
// again when the page is hidden or left. A second tab of the game plays without writing. Where
// storage is refused or full the game plays from memory and says so once.
//
// The program's options come from the page address: ?autoplay=30&seed=7&size=390x844 is
// --autoplay 30 --seed 7 --size 390x844, and ?offline (no value) is --offline.
(function() {
  var root = "/persistent";
  var store = Module.ballsortStorage = {
    root: root, mounted: false, readOnly: false, loading: true, dirty: false, syncing: false,
    timer: 0, syncs: 0, reported: {}
  };

  // A copy of the text in the program's memory, for the engine's calls into the page (the caller frees it).
  Module.ballsortNewString = function(text) {
    var size = lengthBytesUTF8(text) + 1;
    var out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  };

  var say = function(key, text) {
    if (store.reported[key]) return;
    store.reported[key] = true;
    console.warn(text);
    if (Module.onNotice) Module.onNotice(text);
  };
  var cannotKeep = function(why) {
    say("keep", "Progress will not be kept: " + why + ".");
  };

  if (!Module.arguments) {
    var args = [];
    var query = typeof location != "undefined" ? new URLSearchParams(location.search) : new URLSearchParams();
    query.forEach(function(value, key) {
      if (key == "draw") return;  // the page's own, below
      args.push("--" + key);
      if (value !== "") args.push(value);
    });
    Module.arguments = args;
  }

  var under = function(path) {
    return typeof path == "string" && (path == root || path.indexOf(root + "/") == 0);
  };

  var flush = function() {
    store.timer = 0;
    if (!store.dirty || store.syncing) return;
    store.dirty = false;
    store.syncing = true;
    FS.syncfs(false, function(err) {
      store.syncing = false;
      ++store.syncs;
      if (err) {
        // Kept in memory all the same: the next change tries again.
        store.dirty = true;
        cannotKeep("the browser's storage refused the write (" + (err.message || err) + ")");
        return;
      }
      if (store.dirty) schedule();
    });
  };
  var schedule = function() {
    if (!store.mounted || store.readOnly || store.loading || store.timer) return;
    store.timer = setTimeout(flush, 0);
  };
  store.flush = flush;

  // Every call of the file system that changes what is under the folder marks it for writing back.
  var watch = function() {
    ["write", "rename", "unlink", "rmdir", "mkdir", "truncate", "ftruncate", "close", "symlink"]
      .forEach(function(name) {
        var original = FS[name];
        FS[name] = function(a, b) {
          var result = original.apply(FS, arguments);
          var path = a && typeof a == "object" ? a.path
                   : typeof a == "number" ? (FS.getStream(a) || {}).path : a;
          if (under(path) || under(b)) {
            store.dirty = true;
            schedule();
          }
          return result;
        };
      });
    var leave = function() {
      if (store.dirty && !store.readOnly) flush();
    };
    addEventListener("pagehide", leave);
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState == "hidden") leave();
    });
  };

  var mount = function(done) {
    try {
      if (typeof indexedDB == "undefined" || !indexedDB) throw new Error("this browser gives the page no storage");
      FS.mount(IDBFS, {}, root);
    } catch (e) {
      cannotKeep(e.message || String(e));
      done();
      return;
    }
    FS.syncfs(true, function(err) {
      performance.mark("ballsort-data-folder");
      if (err) {
        cannotKeep("the browser's storage cannot be read (" + (err.message || err) + ")");
      } else {
        store.mounted = true;
      }
      store.loading = false;
      done();
    });
  };

  // The database opened while the code and data are still coming in (the folder is read only once
  // both are in); the read below finds it open. Refused storage is said by the read.
  Module.preInit = Module.preInit || [];
  if (typeof Module.preInit == "function") Module.preInit = [Module.preInit];
  Module.preInit.push(function() {
    if (typeof location != "undefined" && location.protocol == "file:") return;
    if (typeof indexedDB == "undefined" || !indexedDB) return;
    IDBFS.getDB(root, function() {});
  });

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun == "function") Module.preRun = [Module.preRun];
  Module.preRun.push(function() {
    // The code and the data are in; the start-up figures see when (tests/web/measure.mjs).
    performance.mark("ballsort-prerun");
    ENV.XDG_DATA_HOME = root;
    ENV.BALLSORT_RESOURCES = "/resources";
    // The phone's GPU draws through SDL's WebGL renderer: copying a software frame of the phone's
    // 1170 x 2532 pixels into the canvas costs the page's one thread about ten times as much. The
    // address's "draw=software" takes the software window the desktop draws on instead, pixel for pixel
    // the desktop's frames (the browser tests compare them so); SDL's variables win over the engine's hints.
    var draw = typeof location != "undefined" ? new URLSearchParams(location.search).get("draw") : null;
    if (draw != "software") {
      ENV.SDL_RENDER_DRIVER = "opengles2";
      ENV.SDL_FRAMEBUFFER_ACCELERATION = "1";
    }
    FS.mkdir(root);
    watch();
    addRunDependency("persistent-folder");
    var ready = function() { removeRunDependency("persistent-folder"); };
    if (location.protocol == "file:") {
      cannotKeep("the page was opened from a file; serve it (scripts/web) to keep progress");
      store.loading = false;
      ready();
      return;
    }
    // One tab writes the folder: the one holding the lock for as long as it is open.
    if (!navigator.locks) {
      mount(ready);
      return;
    }
    navigator.locks.request("ballsort-data-folder", {ifAvailable: true}, function(lock) {
      if (!lock) {
        store.readOnly = true;
        say("tab", "The game is already running in another tab: this tab plays without saving.");
        mount(ready);
        return undefined;
      }
      mount(ready);
      return new Promise(function() {});
    }).catch(function(e) {
      mount(ready);
    });
  });
})();
