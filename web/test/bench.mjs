// The browser build's figures: what a phone downloads (gzipped and Brotli-compressed, as a server
// sends it) and the time from opening the page to its first drawn frame in headless Chromium, on a
// fresh profile (the first visit) and on the same profile again (files from the worker's cache,
// pictures painted), and the frame rate while the intro's balls tumble into the bowl. Given the
// browser test's build too, the frame rate of a game drawn by itself at a phone's and a tablet's
// size at each pixel ratio the page could draw at: the page's cap is the highest that keeps 30
// frames a second. Run it as a phone would, on two cores: taskset -c 0,1 node bench.mjs ...
//   node bench.mjs BUILD_DIR [RUNS] [TEST_BUILD_DIR]
import { serve, launch, open, gzipSizes } from "./page.mjs";

const dir = process.argv[2];
const runs = Number(process.argv[3] || 3);
const gameDir = process.argv[4];
const files = ["bombo.html", "bombo.js", "bombo.wasm", "bombo.data", "board.html", "sw.js",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const sizes = await gzipSizes(dir, files);
let total = 0, totalBr = 0;
const mb = (n) => (n / 1e6).toFixed(2).padStart(6);
for (const s of sizes) {
  total += s.gzipped;
  totalBr += s.brotli;
  console.log(`${s.file.padEnd(22)} ${mb(s.bytes)} MB  gzipped ${mb(s.gzipped)} MB  Brotli ${mb(s.brotli)} MB`);
}
console.log(`${"download".padEnd(22)} gzipped ${(total / 1e6).toFixed(2)} MB in all, Brotli ${(totalBr / 1e6).toFixed(2)} MB (target under 8 MB)`);

const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const check = encodeURIComponent(server.checkUrl);
const browser = await launch();
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const first = [], again = [], rates = [];
for (let i = 0; i < runs; ++i) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  for (const times of [first, again]) {
    const { page } = await open(context);
    await page.goto(`${origin}/bombo.html?check=${check}`);
    const shown = await page.waitForFunction(() => window.Module && Module.bomboShown, null,
                                             { timeout: 60000 });
    times.push((await shown.jsonValue()) / 1000);
    // The intro's balls tumbling into the bowl: frames drawn over five seconds of the page's time.
    if (times === again) {
      rates.push(await page.evaluate(async () => {
        const f0 = Module.bomboFrames, t0 = performance.now();
        await new Promise((r) => setTimeout(r, 5000));
        return ((Module.bomboFrames - f0) * 1000) / (performance.now() - t0);
      }));
    }
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.close();
  }
  await context.close();
}
console.log(`first frame, first visit   median ${median(first).toFixed(2)} s of ${runs} (${first.map((t) => t.toFixed(2)).join(", ")}; target under 3 s)`);
console.log(`first frame, later visit   median ${median(again).toFixed(2)} s of ${runs} (${again.map((t) => t.toFixed(2)).join(", ")})`);
console.log(`frames per second, intro   median ${median(rates).toFixed(1)} of ${runs} (${rates.map((r) => r.toFixed(1)).join(", ")}; the page's refresh is 60)`);

// Frames a second once the first ball is called, over eight seconds of a game drawn by itself.
async function gameRate(origin, check, context, ratio) {
  const { page, log } = await open(context);
  await page.addInitScript((r) => { window.bomboRatioCap = r; }, ratio);
  await page.goto(`${origin}/bombo.html?script=web_bench&input=direct&seed=5&check=${check}`);
  const called = await page.waitForFunction(
    () => document.getElementById("calls")?.textContent || (window.Module && Module.bomboStatus !== undefined),
    null, { timeout: 15 * 60000, polling: 500 }).then((h) => h.jsonValue(), () => false);
  if (typeof called !== "string") throw new Error(`no ball called at ratio ${ratio}: ${log.lines.slice(-3).join(" | ")}`);
  const measured = await page.evaluate(async () => {
    const f0 = Module.bomboFrames, t0 = performance.now();
    await new Promise((r) => setTimeout(r, 8000));
    return { rate: ((Module.bomboFrames - f0) * 1000) / (performance.now() - t0),
             canvas: `${Module.canvas.width}x${Module.canvas.height}` };
  });
  await page.close();
  return measured;
}

if (gameDir) {
  const games = await serve(gameDir);
  const gameOrigin = `http://127.0.0.1:${games.address().port}`;
  const gameCheck = encodeURIComponent(games.checkUrl);
  for (const [width, height, dpr] of [[390, 844, 3], [820, 1180, 2]]) {
    let best = 1;
    for (const ratio of [1, 1.5, 2, 2.5, 3].filter((r) => r <= dpr)) {
      // A fresh profile each time: the script plays a first start.
      const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: dpr,
                                                 isMobile: true, hasTouch: true });
      const { rate, canvas } = await gameRate(gameOrigin, gameCheck, context, ratio);
      await context.close();
      if (rate >= 30) best = ratio;
      console.log(`game at ${width}x${height} ×${dpr}, pixel ratio ${ratio.toFixed(1)}: canvas ${canvas}, ${rate.toFixed(1)} frames a second`);
    }
    console.log(`game at ${width}x${height} ×${dpr}: the highest ratio that keeps 30 frames a second is ${best}`);
  }
  games.close();
}
await browser.close();
server.close();
