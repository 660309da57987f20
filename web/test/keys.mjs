// The page played from the keyboard and heard through a screen reader, served compressed as
// tools/run-web.sh serves it, on a phone's screen: a game in French is drawn by pressing space.
// After three draws the page's live region and the board page's say the third call in French
// words, both pages' <html lang> is French, the canvas has the screen's pixels up to the page's
// cap, and the screen was kept on from the pour on, asked for again when the tab came back.
// On a device too slow for its frames, the page draws fewer pixels, a step at a time. Then, on a
// slow link, the loading screen's bar rises to the whole.
//   node keys.mjs BUILD_DIR   (the browser test's build)
import { servePacked, launch, open } from "./page.mjs";

const dir = process.argv[2];
const server = await servePacked(dir);
const browser = await launch();
const failures = [];
const fail = (what) => { failures.push(what); console.error("keys test: " + what); };

// A screen wake lock that only notes what is asked of it, and a tab that can be hidden: headless,
// the browser has no screen to keep on and never hides the tab.
function fakeScreen() {
  const locks = [];
  window.bomboLocks = locks;
  Object.defineProperty(navigator, "wakeLock", {
    configurable: true,
    get: () => ({
      request(type) {
        const listeners = [];
        const lock = {
          type, released: false,
          addEventListener: (name, f) => { if (name === "release") listeners.push(f); },
          release() {
            if (!lock.released) { lock.released = true; listeners.forEach((f) => f()); }
            return Promise.resolve();
          },
        };
        locks.push(lock);
        return Promise.resolve(lock);
      },
    }),
  });
  let state = "visible";
  Object.defineProperty(document, "visibilityState", { configurable: true, get: () => state });
  window.bomboHide = (hidden) => {
    state = hidden ? "hidden" : "visible";
    if (hidden) locks.forEach((l) => l.release());
    document.dispatchEvent(new Event("visibilitychange"));
  };
}

const held = (page) => page.evaluate(() => window.bomboLocks.filter((l) => !l.released).length);

try {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                             isMobile: true, hasTouch: true });
  await context.addInitScript(fakeScreen);
  const board = (await open(context)).page;
  await board.goto(`${server.origin}/board.html`);
  const { page, log } = await open(context);
  await page.goto(`${server.origin}/bombo.html?script=web_keys&input=touch&seed=5&check=${server.check}`);
  await page.waitForFunction(() => window.Module && Module.bomboShown, null, { timeout: 120000 });
  if (await page.evaluate(() => window.bomboLocks.length)) fail("the screen was kept on before any game");

  const sharp = await page.evaluate(() => ({ ratio: Module.bomboPixelRatio(), css: innerWidth,
                                             width: Module.canvas.width }));
  if (sharp.ratio <= 1 || sharp.width !== Math.floor(sharp.css * sharp.ratio))
    fail(`at a pixel ratio of 3 the canvas is ${sharp.width} px for ${sharp.css} CSS px (ratio ${sharp.ratio})`);
  else console.log(`keys test: the canvas is ${sharp.width} px wide for ${sharp.css} CSS px, a ratio of ${sharp.ratio}`);

  // Space is pressed until three balls have been called, as a player waits for the start button.
  const calls = [];
  let awakeInPlay = false;
  for (let t = 0; t < 3000 && calls.length < 3; ++t) {
    if (await page.evaluate(() => Module.bomboStatus !== undefined)) break;
    await page.keyboard.press("Space");
    await page.waitForTimeout(400);
    const said = await page.evaluate(() => document.getElementById("calls").textContent);
    if (said && said !== calls[calls.length - 1]) {
      calls.push(said);
      if (calls.length === 1) awakeInPlay = (await held(page)) === 1;
    }
  }
  await page.waitForFunction(() => Module.bomboStatus !== undefined, null, { timeout: 600000, polling: 500 });
  const status = await page.evaluate(() => Module.bomboStatus);
  if (status !== 0) fail(`the keyboard game ended with status ${status}:\n  ` + log.lines.slice(-10).join("\n  "));
  const printed = {};
  for (const line of log.lines) {
    const m = /^([A-Za-z]+\.[A-Za-z]+) = (.*)$/.exec(line);
    if (m) printed[m[1]] = m[2].replace(/^"(.*)"$/, "$1");
  }
  const call = `${printed["CantoGrande.texCanto"]}, ${printed["CantoGrande.texPalabras"]}`;
  if (printed["store.BolasAnSalido"] !== "3") fail(`space drew ${printed["store.BolasAnSalido"]} balls, not 3`);
  if (calls.length !== 3 || calls[2] !== call) fail(`the live region said ${JSON.stringify(calls)}; the third call is "${call}"`);
  else console.log(`keys test: space drew three balls, and the live region said ${calls.join(" | ")}`);
  const boardSaid = await board.evaluate(() => document.getElementById("calls").textContent);
  if (boardSaid !== call) fail(`the board page's live region says "${boardSaid}", not "${call}"`);
  for (const [name, p] of [["game", page], ["board", board]]) {
    const lang = await p.evaluate(() => document.documentElement.lang);
    const live = await p.evaluate(() => document.getElementById("calls").getAttribute("aria-live"));
    if (lang !== "fr") fail(`the ${name} page's <html lang> is "${lang}", not "fr"`);
    if (live !== "polite") fail(`the ${name} page's calls are not in a live region`);
  }

  if (!awakeInPlay) fail("the screen was not kept on while the game was played");
  await page.evaluate(() => window.bomboHide(true));
  await page.evaluate(() => window.bomboHide(false));
  await page.waitForTimeout(200);
  if ((await held(page)) !== 1) fail("the screen was not kept on again when the tab came back");
  else console.log("keys test: the screen was kept on while the game was played, and again when the tab came back");
  for (const e of log.errors) fail(`page error: ${e}`);
  await context.close();

  // Every frame made 60 ms long, as on a device that cannot draw them in time: the page steps down
  // from two pixels a CSS pixel to one and a half, then one.
  const weak = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
                                          isMobile: true, hasTouch: true });
  await weak.addInitScript(() => {
    const frame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (f) => frame((t) => {
      const until = performance.now() + 60;
      while (performance.now() < until);
      f(t);
    });
  });
  {
    const { page: slowPage, log: slowLog } = await open(weak);
    await slowPage.goto(`${server.origin}/bombo.html?check=${server.check}`);
    await slowPage.waitForFunction(() => window.Module && Module.bomboShown, null, { timeout: 180000 });
    const widths = [];
    for (let t = 0; t < 160 && widths[widths.length - 1] !== 390; ++t) {
      const w = await slowPage.evaluate(() => Module.canvas.width);
      if (w !== widths[widths.length - 1]) widths.push(w);
      await slowPage.waitForTimeout(250);
    }
    if (widths.join(" ") !== "780 585 390") fail(`on a slow device the canvas went ${widths.join(" ")} px wide`);
    else console.log(`keys test: on a device too slow for its frames the canvas went ${widths.join(", ")} px wide`);
    for (const e of slowLog.errors) fail(`slow device: page error: ${e}`);
  }
  await weak.close();

  // On a slow link (about 2 MB/s) the loading screen's bar rises by steps to the whole.
  const slow = await browser.newContext({ viewport: { width: 390, height: 844 } });
  const loading = await slow.newPage();
  const cdp = await slow.newCDPSession(loading);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions",
                 { offline: false, latency: 40, downloadThroughput: 2e6, uploadThroughput: 1e6 });
  await loading.addInitScript(() => {
    window.bomboShares = [];
    new MutationObserver(() => {
      const bar = document.getElementById("loading");
      const now = bar && Number(bar.getAttribute("aria-valuenow"));
      if (bar && now !== window.bomboShares[window.bomboShares.length - 1]) window.bomboShares.push(now);
    }).observe(document, { subtree: true, attributes: true, attributeFilter: ["aria-valuenow"] });
  });
  await loading.goto(`${server.origin}/bombo.html?check=${server.check}`);
  await loading.waitForFunction(() => window.Module && Module.bomboShown, null, { timeout: 180000 });
  const shares = await loading.evaluate(() => window.bomboShares);
  const between = shares.filter((s) => s > 0 && s < 100);
  const rising = shares.every((s, i) => i === 0 || s >= shares[i - 1]);
  if (between.length < 5 || !rising || shares[shares.length - 1] !== 100)
    fail(`the loading bar went ${shares.join(" ")}`);
  else console.log(`keys test: on a slow link the loading bar rose by ${shares.length} steps to 100 %`);
  await slow.close();
} finally {
  await browser.close();
  server.close();
}
if (failures.length) {
  console.error(`keys test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("keys test: passed");
