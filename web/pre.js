// The page's half of the game: its lasting storage, the connection check's fetches, the command
// line read from the page's address, and what a test driving the page needs to know.
(function () {
  "use strict";
  const query = new URLSearchParams(location.search);

  // The page that ships takes no options from its address: a link could otherwise play a script
  // on a visitor's own store. The browser test's page takes a few, each checked: a script it
  // carries, a seed, how presses arrive and the page the connection check asks for.
  const testing = Module.bomboTesting === true;
  if (!testing) for (const key of ["script", "seed", "input", "check"]) query.delete(key);
  const args = [];
  const script = query.get("script");
  if (script !== null) {
    if (/^[a-z0-9_-]{1,64}$/.test(script)) args.push("--script", "/scripts/" + script + ".txt");
    else console.error("bombo: not a script name (letters, digits, - and _): " + script.slice(0, 64));
  }
  const seed = query.get("seed");
  if (seed !== null && /^[0-9]{1,19}$/.test(seed)) args.push("--seed", seed);
  const input = query.get("input");
  if (input === "direct" || input === "mouse" || input === "touch") args.push("--input", input);
  Module.arguments = args;
  // The connection check may be pointed at a path of this same origin, or at a page of this
  // machine on another port (a test serves one there, of another origin as the maker's page is).
  const check = query.get("check");
  let checkUrl = "";
  if (check !== null && /^\/[A-Za-z0-9_.\/-]{0,200}$/.test(check)) checkUrl = location.origin + check;
  else if (check !== null && /^http:\/\/(127\.0\.0\.1|localhost):[0-9]{1,5}(\/[A-Za-z0-9_.\/-]{0,200})?$/.test(check))
    checkUrl = check;
  else if (check !== null) console.error("bombo: not a page to check the connection with: " + check.slice(0, 64));

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    // Everything the game writes under /persist lives in IndexedDB: the store and the painted
    // pictures. It is read back before the game starts.
    FS.mkdir("/persist");
    FS.mount(IDBFS, {}, "/persist");
    ENV.XDG_DATA_HOME = "/persist/data";
    ENV.XDG_CACHE_HOME = "/persist/cache";
    ENV.BOMBO_FONT_DIR = "/fonts";
    if (checkUrl) ENV.BOMBO_CHECK_URL = checkUrl;
    addRunDependency("bombo-persist");
    FS.syncfs(true, function (err) {
      if (err) {
        // A copy out now would put an empty store over the kept one: this page keeps nothing.
        unread = true;
        console.error("bombo: the stored game cannot be read (" + err + "); this page will keep nothing");
      }
      removeRunDependency("bombo-persist");
    });
    // One page of this origin at a time uses the store, as one program does natively: each page
    // has its own copy of the file, and the last to be copied out would undo the other's game.
    if (navigator.locks) {
      addRunDependency("bombo-lock");
      navigator.locks.request("bombo-store", { ifAvailable: true }, function (lock) {
        if (!lock) ENV.BOMBO_STORE_HELD = "1";
        removeRunDependency("bombo-lock");
        // Held for as long as this page lives.
        return lock ? new Promise(function () {}) : undefined;
      });
    }
  });

  // Each commit of the store asks for a copy; one copy runs at a time and a commit during it asks
  // for one more, so the last write is always copied.
  let copying = false;
  let again = false;
  let unread = false;
  Module.bomboPersist = function () {
    if (unread) return;
    if (copying) {
      again = true;
      return;
    }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      // A copy is one transaction: a failed one leaves the last whole copy in place, and the
      // player is told until a later one lands.
      if (err) console.error("bombo: the store cannot be saved: " + err);
      unsaved(err);
      if (again) {
        again = false;
        Module.bomboPersist();
      }
    });
  };
  function unsaved(err) {
    let note = document.getElementById("unsaved");
    if (!err) {
      if (note) note.remove();
      return;
    }
    if (!note) {
      note = document.createElement("div");
      note.id = "unsaved";
      document.body.appendChild(note);
    }
    note.textContent = "This browser does not keep the game now (" + err +
      "): closing the page loses what was played since the last time it did.";
  }
  Module.bomboSaved = function () {
    return !copying && !again;
  };

  Module.bomboEnded = function (status) {
    Module.bomboStatus = status;
    console.log("bombo: ended with status " + status);
    // A page has no terminal: why the game stopped is written over it.
    if (status !== 0 && Module.bomboLastError) {
      const note = document.createElement("div");
      note.id = "ended";
      const why = Module.bomboLastError.replace(/^bombo: /, "");
      note.textContent = why.charAt(0).toUpperCase() + why.slice(1) + ".";
      document.body.appendChild(note);
    }
  };

  // A fetch of an address of any origin: an opaque answer still means the network reached it.
  // A redirect is followed, as the browser refuses any other redirect mode with "no-cors" for
  // another origin before anything is sent; nothing of the user's goes with the request.
  const fetches = new Map();
  let next = 1;
  Module.bomboFetch = {
    start: function (url, timeoutMs) {
      const id = next++;
      const f = { state: 0, error: "" };
      fetches.set(id, f);
      const abort = new AbortController();
      const timer = setTimeout(function () { abort.abort(); }, timeoutMs);
      fetch(url, { mode: "no-cors", cache: "no-store", credentials: "omit", signal: abort.signal })
        .then(function () { f.state = 1; },
              function (e) {
                f.state = 2;
                f.error = abort.signal.aborted ? "timed out" : String((e && e.message) || e);
              })
        .finally(function () { clearTimeout(timer); });
      return id;
    },
    state: function (id) { const f = fetches.get(id); return f ? f.state : 2; },
    error: function (id) { const f = fetches.get(id); return f ? f.error : "no request"; },
    forget: function (id) { fetches.delete(id); },
  };
})();
