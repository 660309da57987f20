// A phone in the players' room, in headless Chromium at 390x844: it reads the room's address from
// the QR code (zbarimg), joins with a name, takes a printed card by its serial, sees it mark itself
// and warn one ball from a line, claims, sees the host's confirmation, rides out the room going
// away and coming back, and keeps its card and marks over a reload. The host is the program that
// runs this script: it reads the lines printed here and feeds the room as the game would.
//   node web/test/room.mjs QR.png SERIAL CELLS NAME [SHOTS_DIR]
// CELLS: the card's numbers row by row, comma separated, 0 for the free centre. Exits 77 when
// this machine has no Chromium or playwright-core, so the host can skip.
import { execFileSync } from "node:child_process";

const [qr, serial, cellsText, name, shots] = process.argv.slice(2);
const cells = cellsText.split(",").map(Number);
let launch, open;
try {
  ({ launch, open } = await import("./page.mjs"));
} catch (e) {
  console.log(`skip: ${e.message.split("\n")[0]}`);
  process.exit(77);
}
setTimeout(() => {
  console.error("room page test: out of time");
  process.exit(1);
}, 120000).unref();

const say = (line) => console.log(line);
const url = execFileSync("zbarimg", ["--quiet", "--raw", qr]).toString().trim();
if (!/^http:\/\/127\.0\.0\.1:\d+\/\?t=[0-9a-f]{32}$/.test(url)) throw new Error(`the QR code says ${url}`);

let browser;
try {
  browser = await launch();
} catch (e) {
  console.log(`skip: ${e.message.split("\n")[0]}`);
  process.exit(77);
}
const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 1,
                                           isMobile: true, hasTouch: true });
const { page, log } = await open(context);
const text = (id) => page.locator(`#${id}`).textContent();
const until = (fn, arg, timeout = 15000) => page.waitForFunction(fn, arg, { timeout, polling: 50 });
const shot = async (file) => { if (shots) await page.screenshot({ path: `${shots}/${file}` }); };
// The page is no wider than the phone, and the last ball and the Bingo! button are on the screen
// without scrolling, upright and sideways.
async function fits(width, height) {
  const out = await page.evaluate(([vw, vh]) => {
    const bad = [];
    if (document.documentElement.scrollWidth > vw) bad.push(`the page is ${document.documentElement.scrollWidth} px wide`);
    for (const id of ["ball", "bingo", "card"]) {
      const r = document.getElementById(id).getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > vw || r.bottom > vh) bad.push(`#${id} reaches ${r.right}x${r.bottom}`);
    }
    return bad;
  }, [width, height]);
  if (out.length) throw new Error(`at ${width}x${height}: ${out.join(", ")}`);
}

try {
  await page.goto(url);
  await page.locator("#name").fill(name);
  await page.locator("#joinBtn").tap();
  await until(() => document.getElementById("status").dataset.state === "live");
  await until(() => document.getElementById("board").children.length === 75);
  await page.locator("#serial").fill(serial);
  await page.locator("#takeBtn").tap();
  await until(() => !document.getElementById("cardwrap").hidden);
  const shown = await page.$$eval("#card > *:not(.head)", (els) => els.map((e) => Number(e.textContent) || 0));
  if (shown.join(",") !== cells.join(",")) throw new Error(`card ${serial} shows ${shown} instead of ${cells}`);
  await fits(390, 844);
  say("ready");

  // The host draws four of the first row: the page warns, and has marked them itself.
  await until(() => /One ball from row 1/.test(document.getElementById("hint").textContent));
  const marked = await page.$$eval("#card button.drawn", (els) => els.length);
  if (marked !== 4) throw new Error(`${marked} cells marked after four of the card's balls`);
  await shot("room-390x844-near.png");
  say("near");

  await until(() => /Bingo: row 1/.test(document.getElementById("hint").textContent));
  const called = await text("announce");
  if (!called.trim()) throw new Error("the last call was not announced to screen readers");
  await page.locator("#bingo").tap();
  await until(() => /Claim sent/.test(document.getElementById("note").textContent));
  say("claimed");

  await until(() => !document.getElementById("banner").hidden);
  const banner = await text("banner");
  if (banner !== `Bingo! — ${name}`) throw new Error(`the banner says ${banner}`);
  if (await page.locator("#banner *").count()) throw new Error("a name was taken for markup");
  await until(() => document.getElementById("note").textContent === "in time");
  await shot("room-390x844-bingo.png");
  say("confirmed");

  // The room goes away and comes back: the page says so, then catches up.
  await until(() => document.getElementById("status").textContent === "reconnecting…", null, 20000);
  say("reconnecting");
  await until(() => document.getElementById("status").dataset.state === "live", null, 30000);
  await until(() => document.getElementById("count").textContent === "9/75");

  // Marked by hand, and kept with the card over a reload.
  const free = cells.find((n, i) => n && i >= 5);
  await page.locator(`#card button[data-n="${free}"]`).tap();
  await page.reload();
  await until(() => document.getElementById("count").textContent === "9/75");
  await until(() => !document.getElementById("cardwrap").hidden);
  if ((await text("cardname")) !== `Card ${serial}`) throw new Error("the card did not come back after a reload");
  const hand = await page.$$eval("#card button.hand", (els) => els.map((e) => Number(e.textContent)));
  if (hand.join() !== String(free)) throw new Error(`after a reload the hand marks are ${hand}`);
  await page.setViewportSize({ width: 844, height: 390 });
  await fits(844, 390);
  await shot("room-844x390.png");
  for (const e of log.errors) throw new Error(`page error: ${e}`);
  say("done");
} catch (e) {
  await shot("room-failed.png").catch(() => {});
  console.error(`room page test: ${e.message}`);
  process.exitCode = 1;
} finally {
  await browser.close();
}
