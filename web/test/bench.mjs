// The browser build's figures: what a phone downloads (gzipped, as a server sends it) and the time
// from opening the page to its first drawn frame in headless Chromium, on a fresh profile (the
// first visit) and on the same profile again (files from the worker's cache, pictures painted),
// and the frame rate while the intro's balls tumble into the bowl.
//   node bench.mjs BUILD_DIR [RUNS]
import { serve, launch, open, gzipSizes } from "./page.mjs";

const dir = process.argv[2];
const runs = Number(process.argv[3] || 3);
const files = ["bombo.html", "bombo.js", "bombo.wasm", "bombo.data", "board.html", "sw.js",
               "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const sizes = await gzipSizes(dir, files);
let total = 0;
for (const s of sizes) {
  total += s.gzipped;
  console.log(`${s.file.padEnd(22)} ${(s.bytes / 1e6).toFixed(2).padStart(6)} MB  gzipped ${(s.gzipped / 1e6).toFixed(2).padStart(6)} MB`);
}
console.log(`${"download".padEnd(22)} gzipped ${(total / 1e6).toFixed(2)} MB in all (target under 8 MB)`);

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
await browser.close();
server.close();
