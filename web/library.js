// The functions the game calls on its page (src/platform/system/Page.cpp). The page's state they
// reach is set up in pre.js.
mergeInto(LibraryManager.library, {
  // SDL's sound reaches these from its own inline JavaScript, which names no dependencies.
  bombo_persist__deps: ["$autoResumeAudioContext", "$dynCall"],
  bombo_persist: function () {
    if (Module.bomboPersist) Module.bomboPersist();
  },
  // The first frame drawn: what the page's time to start is measured to.
  bombo_shown: function () {
    if (!Module.bomboShown) Module.bomboShown = performance.now();
    Module.bomboFrames = (Module.bomboFrames || 0) + 1;
  },
  bombo_ended: function (status) {
    if (Module.bomboEnded) Module.bomboEnded(status);
  },
  bombo_page_size: function (w, h) {
    HEAP32[w >> 2] = Math.max(1, Math.floor(window.innerWidth));
    HEAP32[h >> 2] = Math.max(1, Math.floor(window.innerHeight));
  },
  bombo_language: function () {
    const tag = (navigator.languages && navigator.languages[0]) || navigator.language || "";
    const size = lengthBytesUTF8(tag) + 1;
    const p = _malloc(size);
    stringToUTF8(tag, p, size);
    return p;
  },
  // With "noopener" the browser answers null even for a tab it opened, so the link to this page
  // is cut by hand instead. A named window is one of the game's own pages: a window of its own
  // (the game's tab stays in front), found again by its name.
  bombo_open: function (url, name) {
    const target = UTF8ToString(name);
    const w = window.open(UTF8ToString(url), target || "_blank", target ? "popup" : "");
    if (!w) return 0;
    if (!target) w.opener = null;
    return 1;
  },
  bombo_download: function (name, type, bytes, size) {
    try {
      const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], { type: UTF8ToString(type) });
      const a = document.createElement("a");
      a.href = URL.createObjectURL(blob);
      a.download = UTF8ToString(name);
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function () { URL.revokeObjectURL(a.href); }, 60000);
      return 1;
    } catch (e) {
      console.error("bombo: no download: " + e);
      return 0;
    }
  },
  // SDL sizes the canvas by the screen's pixel ratio: the page caps it (pre.js).
  emscripten_get_device_pixel_ratio: function () {
    return Module.bomboPixelRatio ? Module.bomboPixelRatio() : (window.devicePixelRatio || 1);
  },
  bombo_keep_awake: function (on) {
    if (Module.bomboKeepAwake) Module.bomboKeepAwake(on !== 0);
  },
  bombo_announce: function (text) {
    if (Module.bomboAnnounce) Module.bomboAnnounce(UTF8ToString(text));
  },
  bombo_document_language: function (tag) {
    if (Module.bomboLanguage) Module.bomboLanguage(UTF8ToString(tag));
  },
  // The board page (board.html) listens on this channel.
  bombo_broadcast: function (text) {
    if (!Module.bomboChannel) Module.bomboChannel = new BroadcastChannel("bombo-board");
    Module.bomboChannel.postMessage(UTF8ToString(text));
  },
  bombo_fetch_start: function (url, timeoutMs) {
    return Module.bomboFetch.start(UTF8ToString(url), timeoutMs);
  },
  bombo_fetch_state: function (id) {
    return Module.bomboFetch.state(id);
  },
  bombo_fetch_error: function (id) {
    const why = Module.bomboFetch.error(id);
    const size = lengthBytesUTF8(why) + 1;
    const p = _malloc(size);
    stringToUTF8(why, p, size);
    return p;
  },
  bombo_fetch_forget: function (id) {
    Module.bomboFetch.forget(id);
  },
});
