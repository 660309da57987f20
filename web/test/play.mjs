// The browser test: plays a whole automatic game in headless Chromium through the game's own
// script driver, loads the page again, checks what the store kept and plays a second game on it,
// plays a game with the connection check finding no network,
// then presses the page's controls by the browser's own input and starts it offline.
//   node play.mjs BUILD_DIR
import { createServer } from "node:http";
import { serve, launch, open } from "./page.mjs";

const dir = process.argv[2];
const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const check = encodeURIComponent(server.checkUrl);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
const failures = [];
const fail = (what) => { failures.push(what); console.error("web test: " + what); };

function lastDrawn(values) {
  return Number(values["OrdenBolas" + values.BolasAnSalido]);
}

// Runs a script of the page's and gives its printed values.
async function play(script, timeoutMs, { checkUrl = check, on = context } = {}) {
  const { page, log } = await open(on);
  const started = Date.now();
  await page.goto(`${origin}/bombo.html?script=${script}&input=touch&seed=5&check=${checkUrl}`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined,
                             null, { timeout: timeoutMs, polling: 500 });
  // Every write has reached IndexedDB before the page goes.
  await page.waitForFunction(() => Module.bomboSaved(), null, { timeout: 10000 });
  const status = await page.evaluate(() => Module.bomboStatus);
  const seconds = ((Date.now() - started) / 1000).toFixed(1);
  console.log(`web test: ${script} ended with status ${status} in ${seconds} s`);
  if (status !== 0) {
    fail(`${script} ended with status ${status}:\n  ` + log.lines.slice(-15).join("\n  "));
    if (process.env.BOMBO_WEB_SHOTS) await page.screenshot({ path: `${process.env.BOMBO_WEB_SHOTS}/${script}.png` });
  }
  for (const e of log.errors) fail(`${script}: page error: ${e}`);
  const values = {};
  for (const line of log.lines) {
    const m = /^store\.([A-Za-z]+[0-9]*) = (.*)$/.exec(line);
    if (m) values[m[1]] = m[2];
  }
  // Every commit copies the store's log whole to IndexedDB: it must stay short.
  const walBytes = await page.evaluate(() => {
    try { return FS.stat("/persist/data/bombo/store.db-wal").size; } catch { return 0; }
  });
  if (walBytes > 256 * 1024) fail(`${script}: the store's log grew to ${walBytes} bytes, each copied on every write`);
  await page.close();
  return values;
}

// The settings panel's TV button opens the board page in a window of its own, as it would be
// put on a television; the game goes on in front.
let board = null;
context.on("page", (p) => { if (new URL(p.url()).pathname === "/board.html") board = p; });
const game = await play("web_game", 20 * 60 * 1000);
// The game's script found the check answered; here, that it asked the other origin for it.
if (server.checkGets() === 0) fail("the connection check never reached its page of another origin");
else console.log(`web test: the connection check asked a page of another origin ${server.checkGets()} times`);
const shown = board ? await board.evaluate(() => window.bomboBoard || null) : null;
if (!board) fail("the TV button opened no board page");
else if (!shown) fail("the board page was sent no board");
else {
  const drawn = shown.estados.filter((s) => s === 2).length;
  if (shown.sacadas !== 75 || drawn !== 75) fail(`the board page shows ${shown.sacadas} drawn, ${drawn} slots lit`);
  if (shown.ultima !== lastDrawn(game)) fail(`the board page's last ball is ${shown.ultima}`);
  else console.log(`web test: the board page shows all 75 drawn, the last ${shown.ultima}`);
}
if (board && process.env.BOMBO_WEB_SHOTS) await board.screenshot({ path: `${process.env.BOMBO_WEB_SHOTS}/board-page.png` });
if (board) await board.close();
const order = [];
for (let i = 1; i <= 75; ++i) order.push(Number(game["OrdenBolas" + i]));
const sorted = [...order].sort((a, b) => a - b);
if (game.BolasAnSalido !== "75") fail(`BolasAnSalido is ${game.BolasAnSalido}, not 75`);
if (!sorted.every((n, i) => n === i + 1)) fail(`the draw is not balls 1 to 75 each once: ${order.join(" ")}`);
console.log(`web test: drawn ${order.join(" ")}`);

const stored = await play("web_stored", 10 * 60 * 1000);
for (const [k, v] of Object.entries(game))
  if (stored[k] !== v) fail(`after a reload store.${k} is ${stored[k]}, it was ${v}`);
for (let n = 1; n <= 100; ++n) {
  const want = n <= 75 ? "2" : "0";
  if (stored["NumerosBombo" + n] !== want) fail(`after a reload store.NumerosBombo${n} is ${stored["NumerosBombo" + n]}`);
}

// With nothing listening where the check goes, the game plays on and its notice waits for the end.
{
  const closed = createServer();
  await new Promise((resolve) => closed.listen(0, "127.0.0.1", resolve));
  const nowhere = encodeURIComponent(`http://127.0.0.1:${closed.address().port}/probe.txt`);
  await new Promise((resolve) => closed.close(resolve));
  const fresh = await browser.newContext({ viewport: { width: 960, height: 540 } });
  await play("web_offline", 10 * 60 * 1000, { checkUrl: nowhere, on: fresh });
  await fresh.close();
}

// The browser's own touches and clicks reach the game's controls, upright and sideways, on a
// phone's screen of three pixels to a CSS pixel too: the intro's play button sits 150 units above
// the bottom centre, a unit being the short side / 1080.
for (const [width, height, touch] of [[390, 844, true], [960, 540, false]]) {
  const fresh = await browser.newContext({ viewport: { width, height }, hasTouch: touch, isMobile: touch,
                                           deviceScaleFactor: touch ? 3 : 1 });
  const { page, log } = await open(fresh);
  await page.goto(`${origin}/bombo.html?script=web_tap&check=${check}`);
  const x = width / 2, y = height - 150 * Math.min(width, height) / 1080;
  const how = touch ? "a touch" : "a click";
  for (let tries = 0; tries < 360; ++tries) {  // a fresh profile paints its pictures first
    if (await page.evaluate(() => window.Module && Module.bomboStatus !== undefined)) break;
    if (touch) await page.touchscreen.tap(x, y);
    else await page.mouse.click(x, y);
    await page.waitForTimeout(500);
  }
  const status = await page.evaluate(() => window.Module && Module.bomboStatus);
  if (status !== 0) fail(`${how} at ${width}x${height} did not start the game (status ${status}): ${log.lines.slice(-3).join(" | ")}`);
  else console.log(`web test: ${how} at ${width}x${height} pressed the play button`);
  for (const e of log.errors) fail(`${how}: page error: ${e}`);
  await fresh.close();
}

// A copy of the store the browser refuses (a full disk) is told on the page until one lands.
{
  const fresh = await browser.newContext({ viewport: { width: 960, height: 540 } });
  await fresh.addInitScript(() => {
    const put = IDBObjectStore.prototype.put;
    window.bomboRefuse = true;
    IDBObjectStore.prototype.put = function (...args) {
      if (window.bomboRefuse) throw new DOMException("the disk is full", "QuotaExceededError");
      return put.apply(this, args);
    };
  });
  const { page, log } = await open(fresh);
  await page.goto(`${origin}/bombo.html?check=${check}`);
  const told = await page.waitForSelector("#unsaved", { timeout: 60000 }).then(() => true, () => false);
  if (!told) fail("a refused copy of the store was not told on the page");
  else if (process.env.BOMBO_WEB_SHOTS) await page.screenshot({ path: `${process.env.BOMBO_WEB_SHOTS}/unsaved.png` });
  await page.evaluate(() => { window.bomboRefuse = false; Module.bomboPersist(); });
  const cleared = await page.waitForSelector("#unsaved", { state: "detached", timeout: 10000 })
    .then(() => true, () => false);
  if (!cleared) fail("the page still says the game is not kept after a copy landed");
  if (told && cleared) console.log("web test: a refused copy is told on the page until one lands");
  for (const e of log.errors) fail(`refused copy: page error: ${e}`);
  await fresh.close();
}

// Once its worker has kept the files, the game starts with the network off.
{
  const { page, log } = await open(context);
  await page.goto(`${origin}/bombo.html`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => window.Module && Module.bomboShown, null, { timeout: 60000 });
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.bomboShown, null, { timeout: 60000 })
    .catch(() => fail("offline, the page did not draw a frame: " + log.lines.slice(-5).join(" | ")));
  await context.setOffline(false);
  // Turned upright, the game's canvas follows the page.
  await page.setViewportSize({ width: 540, height: 960 });
  const turned = await page.waitForFunction(() => Module.canvas.width === 540 && Module.canvas.height === 960,
                                            null, { timeout: 5000 }).then(() => true, () => false);
  if (!turned) fail(`turned upright, the canvas is ${await page.evaluate(() => Module.canvas.width + "x" + Module.canvas.height)}`);
  for (const e of log.errors) fail(`offline start: page error: ${e}`);
  if (failures.length === 0) console.log("web test: started again with the network off, and turned upright");
  // A second tab of the game finds the store in use, says so on the page and leaves it alone.
  const second = await open(context);
  await second.page.goto(`${origin}/bombo.html`);
  await second.page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                                    { timeout: 60000 }).catch(() => {});
  const note = await second.page.evaluate(() => document.getElementById("ended")?.textContent || "");
  if (!/in use by the game in another tab/.test(note)) fail(`a second tab was not told the store is in use: "${note}"`);
  else console.log("web test: a second tab is told: " + note);
  await second.page.close();
  await page.close();
}

await browser.close();
server.close();
if (failures.length) {
  console.error(`web test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("web test: passed");
