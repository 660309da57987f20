// The board page on phones held upright and sideways: for each board (letters, 75, 90, 100) sent
// as the game sends it, every slot, the last ball, the count and the last ten stand inside the
// screen without scrolling, no number is wider than its slot and the side does not cover the board.
//   node web/test/board.mjs DIR   (DIR holds board.html: the source's web/ or a build)
import { launch, open, serve } from "./page.mjs";

const dir = process.argv[2] || "web";
const phones = [[360, 640], [375, 667], [360, 780], [390, 844], [412, 915], [430, 932], [820, 1180]];
const sizes = phones.flatMap(([w, h]) => [[w, h], [h, w]]);
const boards = [{ tipo: 1, slots: 27 }, { tipo: 0, slots: 75 }, { tipo: 0, slots: 90 }, { tipo: 0, slots: 100 }];

// The board as the game's page sends it: "key: JSON" lines, ten balls drawn, the last the highest.
function model({ tipo, slots }) {
  const diez = Array.from({ length: 10 }, (_, i) => slots - 9 + i);
  const estados = Array.from({ length: slots }, (_, i) => (diez.includes(i + 1) ? 2 : 1));
  const last = diez[9];
  const etiqueta = tipo === 1 ? "ABCDEFGHIJKLMNÑOPQRSTUVWXYZ"[last - 1] : String(last);
  return [`tipo: ${tipo}`, "textura: 0", "oro: false", "propio: [1,1,1]", `estados: ${JSON.stringify(estados)}`,
          `ultima: ${last}`, `etiqueta: ${JSON.stringify(etiqueta)}`, 'letra: ""', 'leyenda: ""',
          "sacadas: 10", `quedan: ${slots - 10}`, `diez: ${JSON.stringify(diez)}`,
          `sello: "${"3f2a9c0177de0b45".repeat(4)}"`, 'semilla: "672ad8fb5252d5478fc3298df3d3cb90"'].join("\n") + "\n";
}

// What does not fit the screen of vw x vh CSS px, as lines naming the part. (A phone's browser
// zooms out a page wider than its screen, so the page's own width says nothing.)
function misfits([vw, vh]) {
  const out = [];
  const inside = (r) => r.left >= -0.5 && r.top >= -0.5 && r.right <= vw + 0.5 && r.bottom <= vh + 0.5;
  const show = (r) => `${Math.round(r.left)},${Math.round(r.top)} ${Math.round(r.width)}x${Math.round(r.height)}`;
  const doc = document.documentElement;
  if (doc.scrollWidth > vw || doc.scrollHeight > vh) out.push(`the page scrolls: ${doc.scrollWidth}x${doc.scrollHeight}`);
  const board = document.getElementById("board").getBoundingClientRect();
  [...document.getElementById("board").children].forEach((el, i) => {
    const r = el.getBoundingClientRect();
    if (!inside(r)) out.push(`slot ${i + 1} at ${show(r)} leaves the screen`);
    if (el.scrollWidth > el.clientWidth + 1) out.push(`slot ${i + 1}'s number is ${el.scrollWidth} px wide in ${el.clientWidth}`);
  });
  const apart = (a, b) => a.right <= b.left + 0.5 || b.right <= a.left + 0.5 || a.bottom <= b.top + 0.5 || b.bottom <= a.top + 0.5;
  for (const id of ["count", "last", "ten", "seal"]) {
    const r = document.getElementById(id).getBoundingClientRect();
    if (!inside(r)) out.push(`${id} at ${show(r)} leaves the screen`);
    if (!apart(r, board)) out.push(`${id} at ${show(r)} covers the board at ${show(board)}`);
  }
  [...document.getElementById("ten").children].forEach((el, i) => {
    if (!inside(el.getBoundingClientRect())) out.push(`ball ${i + 1} of the last ten leaves the screen`);
  });
  const seal = document.getElementById("seal");
  if (seal.scrollWidth > seal.clientWidth + 1) out.push(`the seal's line is ${seal.scrollWidth} px wide in ${seal.clientWidth}`);
  const number = document.getElementById("number");
  if (number.scrollWidth > document.getElementById("last").clientWidth) out.push("the last ball's number is wider than the ball");
  return out;
}

const server = await serve(dir);
const url = `http://127.0.0.1:${server.address().port}/board.html`;
const browser = await launch();
let failures = 0;
try {
  for (const [width, height] of sizes) {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
    const { page, log } = await open(context);
    await page.goto(url);
    for (const b of boards) {
      await page.evaluate((text) => new BroadcastChannel("bombo-board").postMessage(text), model(b));
      await page.waitForFunction((n) => window.bomboBoard && window.bomboBoard.estados.length === n, b.slots);
      for (const line of await page.evaluate(misfits, [width, height])) {
        console.error(`board page ${width}x${height}, ${b.slots} balls: ${line}`);
        ++failures;
      }
    }
    // A tap shows the balls still in the drum, and what is left; another, the drawn again.
    const views = [];
    for (let tap = 0; tap < 2; ++tap) {
      await page.mouse.click(width / 2, height / 2);
      views.push(await page.evaluate(() => [document.querySelectorAll(".slot.drawn").length,
                                             document.getElementById("count").textContent]));
    }
    const slots = boards[boards.length - 1].slots;
    if (JSON.stringify(views) !== JSON.stringify([[slots - 10, `${slots - 10} / ${slots}`], [10, `10 / ${slots}`]])) {
      console.error(`board page ${width}x${height}: the drum's view and back show ${JSON.stringify(views)}`);
      ++failures;
    }
    for (const e of log.errors) {
      console.error(`board page ${width}x${height}: ${e}`);
      ++failures;
    }
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
}
if (failures) {
  console.error(`board test: ${failures} misfits`);
  process.exit(1);
}
console.log(`board test: ${boards.length} boards fit at ${sizes.length} phone and tablet sizes`);
