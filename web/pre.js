// The page's half of the game: its lasting storage, the connection check's fetches, the command
// line read from the page's address, and what a test driving the page needs to know.
(function () {
  "use strict";
  const query = new URLSearchParams(location.search);

  // The page that ships takes no options from its address: a link could otherwise play a script
  // on a visitor's own store. The browser test's page takes a few, each checked: a script it
  // carries, a seed, how presses arrive and the page the connection check asks for.
  const testing = Module.bomboTesting === true;
  if (!testing) for (const key of ["script", "seed", "input", "check", "verify"]) query.delete(key);
  const args = [];
  const script = query.get("script");
  if (script !== null) {
    if (/^[a-z0-9_-]{1,64}$/.test(script)) args.push("--script", "/scripts/" + script + ".txt");
    else console.error("bombo: not a script name (letters, digits, - and _): " + script.slice(0, 64));
  }
  // A record it carries, checked by the verifier: its commitment as the native build computes it.
  const verify = query.get("verify");
  if (verify !== null && /^[a-z0-9_-]{1,64}$/.test(verify)) args.push("--verify", "/scripts/" + verify + ".json");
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

  // The canvas has the screen's own pixels, up to two for each CSS pixel: past that a phone's
  // frame costs far more than the sharpness is worth (web/test/bench.mjs measures each ratio).
  // Where the frames still run over their budget, under 30 a second for two spells of two
  // seconds running, the page draws half a pixel fewer per CSS pixel, down to one. A page may
  // fix the ratio in window.bomboRatioCap before this runs (the benchmark does).
  const fixedRatio = typeof window.bomboRatioCap === "number" ? window.bomboRatioCap : 0;
  let ratioCap = fixedRatio || 2;
  Module.bomboPixelRatio = function () {
    return Math.max(1, Math.min(window.devicePixelRatio || 1, ratioCap));
  };
  if (!fixedRatio) {
    const gaps = [];
    let last = 0;
    let over = 0;
    const tick = function (now) {
      if (last && document.visibilityState === "visible") gaps.push(now - last);
      last = now;
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
    document.addEventListener("visibilitychange", function () { last = 0; gaps.length = 0; over = 0; });
    setInterval(function () {
      // The median frame: one long frame (a scene painting its pictures) is not a slow game.
      const sorted = gaps.splice(0).sort(function (a, b) { return a - b; });
      const median = sorted.length ? sorted[Math.floor(sorted.length / 2)] : 0;
      over = Module.bomboShown && median > 1000 / 30 ? over + 1 : 0;
      if (over < 2 || Module.bomboPixelRatio() <= 1) return;
      over = 0;
      ratioCap = Math.max(1, Module.bomboPixelRatio() - 0.5);
      console.log("bombo: frames of " + median.toFixed(0) + " ms; drawing at " + ratioCap + " pixels a CSS pixel");
      // SDL sizes the canvas again on a resize.
      window.dispatchEvent(new Event("resize"));
    }, 2000);
  }

  // While a game is played the screen stays on, for a game drawn by itself that nobody touches.
  // The browser lets the lock go whenever the tab is hidden: it is asked for again as it shows.
  let awake = false;
  let lock = null;
  let asking = false;
  function holdAwake() {
    if (!awake || lock || asking || document.visibilityState !== "visible" || !navigator.wakeLock) return;
    asking = true;
    navigator.wakeLock.request("screen").then(function (held) {
      asking = false;
      held.addEventListener("release", function () {
        if (lock === held) lock = null;
      });
      if (awake) lock = held;
      else held.release();
    }, function (e) {
      asking = false;
      console.warn("bombo: the screen may go dark during a game: " + e);
    });
  }
  document.addEventListener("visibilitychange", holdAwake);
  Module.bomboKeepAwake = function (on) {
    awake = on;
    if (on) {
      holdAwake();
    } else if (lock) {
      const held = lock;
      lock = null;
      held.release();
    }
  };

  // Every call goes to the page's live region, for a screen reader to say in the page's language,
  // and to the board page, which says it too. A board page that opens asks for the language.
  const calls = new BroadcastChannel("bombo-calls");
  let language = "";
  calls.onmessage = function (e) {
    if (e.data && e.data.ask && language) calls.postMessage({ lang: language });
  };
  Module.bomboAnnounce = function (text) {
    const region = document.getElementById("calls");
    if (region) region.textContent = text;
    calls.postMessage({ text: text, lang: language });
  };
  Module.bomboLanguage = function (tag) {
    language = tag;
    document.documentElement.lang = tag;
    calls.postMessage({ lang: tag });
  };

  // The loading screen shows how much of the download has come: the game's code, counted here as
  // it streams in, and its files, which the loader tells of in its status. Both count the bytes
  // as the page unpacks them; a compressed answer does not say how many the code unpacks to, so
  // the build writes that on the loading screen.
  const loads = { code: [0, 0], files: [0, 0] };
  function showLoad(part, loaded, total) {
    loads[part] = [loaded, total];
    const screen = document.getElementById("loading");
    if (!screen) return;
    const got = loads.code[0] + loads.files[0];
    const all = loads.code[1] && loads.files[1] ? loads.code[1] + loads.files[1] : 0;
    if (!all) return;
    // A share, not bytes: what the network carries is less, compressed.
    const done = Math.min(1, got / all);
    screen.setAttribute("aria-valuenow", String(Math.round(done * 100)));
    document.getElementById("fill").style.width = (done * 100).toFixed(1) + "%";
    document.getElementById("amount").textContent =
      new Intl.NumberFormat(navigator.language || "en", { style: "percent" }).format(done);
  }
  Module.setStatus = function (text) {
    const m = /\((\d+)\/(\d+)\)/.exec(text || "");
    if (m) showLoad("files", Number(m[1]), Number(m[2]));
  };
  Module.instantiateWasm = function (imports, receive) {
    const screen = document.getElementById("loading");
    const codeBytes = screen ? Number(screen.dataset.codeBytes) || 0 : 0;
    fetch("bombo.wasm", { credentials: "same-origin" }).then(function (answer) {
      if (!answer.ok) throw new Error("HTTP " + answer.status);
      const reader = answer.body.getReader();
      let got = 0;
      const counted = new ReadableStream({
        pull: function (into) {
          return reader.read().then(function (part) {
            if (part.done) return into.close();
            got += part.value.byteLength;
            showLoad("code", got, codeBytes);
            into.enqueue(part.value);
          });
        },
      });
      // Compiled as it streams in, whatever type the server named it.
      const code = new Response(counted, { headers: { "Content-Type": "application/wasm" } });
      if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(code, imports);
      return code.arrayBuffer().then(function (bytes) { return WebAssembly.instantiate(bytes, imports); });
    }).then(function (made) { receive(made.instance, made.module); }, function (e) {
      Module.printErr("bombo: the game's code did not load: " + ((e && e.message) || e));
      Module.bomboEnded(1);
    });
    return {};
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
