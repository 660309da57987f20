// Pictures of the page as a phone shows it, upright and sideways: a game a few balls in, driven by
// the game's own script driver, and the board page.
//   node shots.mjs BUILD_DIR OUT_DIR
import { serve, launch, open } from "./page.mjs";

const [dir, out] = process.argv.slice(2);
const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const check = encodeURIComponent(server.checkUrl);
const browser = await launch();
for (const [w, h] of [[390, 844], [844, 390]]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, hasTouch: true, isMobile: true,
                                             deviceScaleFactor: 1 });
  const { page } = await open(context);
  await page.goto(`${origin}/bombo.html?script=web_shots&input=touch&seed=5&check=${check}`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                             { timeout: 300000, polling: 500 });
  await page.screenshot({ path: `${out}/web-${w}x${h}.png` });
  await context.close();
}
// The board page in both orientations, sent a board a third of the way into a game of 75.
for (const [w, h] of [[390, 844], [1280, 720]]) {
  const context = await browser.newContext({ viewport: { width: w, height: h } });
  const board = await context.newPage();
  await board.goto(`${origin}/board.html`);
  const sender = await context.newPage();
  await sender.goto(`${origin}/board.html`);
  await sender.evaluate(() => {
    const estados = Array.from({ length: 75 }, (_, i) => (i % 3 === 0 ? 2 : 1));
    const lines = ["tipo: 0", "textura: 0", "oro: false", "propio: [1,1,1]", `estados: ${JSON.stringify(estados)}`,
                   "ultima: 64", 'etiqueta: "64"', 'letra: "O"', 'leyenda: ""', "sacadas: 25", "quedan: 50",
                   "diez: [1,4,7,10,13,16,19,22,25,64]"];
    new BroadcastChannel("bombo-board").postMessage(lines.join("\n"));
  });
  await board.waitForFunction(() => window.bomboBoard);
  await board.screenshot({ path: `${out}/board-page-${w}x${h}.png` });
  await context.close();
}
await browser.close();
server.close();
