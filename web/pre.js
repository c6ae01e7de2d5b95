// The page's side of the game, run before main: where the data folder lives, one tab at a
// time, sound on the first touch, and the options in the page's address.
(function () {
  'use strict';
  // Where the game keeps its data folder when nothing else is set ($HOME/.local/share/torim).
  var folder = '/home/web_user/.local/share/torim';
  var mirrorPrefix = 'torim-file:';

  // The whole folder goes to IndexedDB, one copy at a time; a change during a copy is copied
  // again right after it. IndexedDB saves later, not while a commit returns: a page closed
  // or crashed in between would lose it, so each store file is also copied into local
  // storage, which keeps a value once setItem returns, and that copy wins at the next start.
  var saving = false, again = false;
  Module.torimSaves = 0;
  Module.torimPersist = function () {
    if (saving) { again = true; return; }
    saving = true;
    FS.syncfs(false, function (err) {
      if (err) console.error('torim: the browser storage could not be written: ' + err);
      saving = false;
      Module.torimSaves++;
      if (again) { again = false; Module.torimPersist(); }
    });
  };
  Module.torimCommitted = function (path) {
    if (path.indexOf(folder + '/') === 0) {
      try {
        var bytes = FS.readFile(path);
        var text = '';
        for (var i = 0; i < bytes.length; i += 0x8000)
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        localStorage.setItem(mirrorPrefix + path, btoa(text));
      } catch (e) {
        // A copy that could not be updated must not win over the newer file later.
        try { localStorage.removeItem(mirrorPrefix + path); } catch (ignored) {}
        console.warn('torim: no quick copy of ' + path + ' (' + e + '); IndexedDB keeps it');
      }
    }
    Module.torimPersist();
  };

  function restoreMirrors() {
    var keys = [];
    try {
      for (var i = 0; i < localStorage.length; i++) {
        var k = localStorage.key(i);
        if (k && k.indexOf(mirrorPrefix + folder + '/') === 0) keys.push(k);
      }
    } catch (e) { return; }
    keys.forEach(function (k) {
      try {
        var text = atob(localStorage.getItem(k));
        var bytes = new Uint8Array(text.length);
        for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
        var path = k.substring(mirrorPrefix.length);
        FS.writeFile(path, bytes);
        // A journal beside it belongs to an older state of the file.
        try { FS.unlink(path + '-journal'); } catch (ignored) {}
      } catch (e) {
        console.warn('torim: the quick copy ' + k + ' is unreadable (' + e + '); IndexedDB\'s is used');
      }
    });
  }

  function showNote(text) {
    var note = document.getElementById('note');
    if (note) { note.textContent = text; note.hidden = false; }
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdirTree(folder);
    FS.mount(IDBFS, {}, folder);
    addRunDependency('torim-data');
    FS.syncfs(true, function (err) {
      if (err) console.error('torim: the browser storage could not be read: ' + err);
      restoreMirrors();
      removeRunDependency('torim-data');
    });
    // One game per data folder: a second tab would overwrite the first one's progress with
    // its own. The page holds the browser's lock for as long as it lives; a second tab says
    // so and starts by itself once the first one is closed.
    if (navigator.locks && navigator.locks.request) {
      addRunDependency('torim-lock');
      var start = function () {
        var note = document.getElementById('note');
        if (note) note.textContent = 'TORIM is loading…';
        removeRunDependency('torim-lock');
        return new Promise(function () {});  // held until the page goes
      };
      navigator.locks.request('torim-data-folder', { ifAvailable: true }, function (lock) {
        if (lock) return start();
        showNote('TORIM is already open in another tab of this browser: close it there first.');
        navigator.locks.request('torim-data-folder', start);
        return undefined;
      });
    }
  });

  // Sound may only start after a touch, a click or a key.
  function resumeSound() {
    var ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
  }
  ['touchend', 'pointerdown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, { capture: true });
  });

  // The options a person gives the game on its command line, from the page's address:
  // index.html?players=2&level=10&lang=fr, index.html?level=14&pilot=dodge&invincible.
  var params = new URLSearchParams(location.search);
  var args = Module.arguments || [];
  ['players', 'level', 'lang', 'seed', 'pilot', 'size'].forEach(function (name) {
    var v = params.get(name);
    if (v !== null && /^[0-9A-Za-z_-]{1,20}$/.test(v)) args.push('--' + name, v);
  });
  if (params.has('invincible')) args.push('--invincible');
  // The window starts at the page's size: the first layout is the one the player sees.
  if (!params.has('size')) {
    var side = function (v) { return Math.max(64, Math.min(8192, Math.round(v) || 64)); };
    args.push('--size', side(window.innerWidth) + 'x' + side(window.innerHeight));
  }
  Module.arguments = args;
})();
