// The browser build's memory, beside its download and start figures (bench.mjs): a first visit
// on a fresh profile, a game five balls in played by the game's own script driver in headless
// Chromium. It prints what the pictures painted for it take in the page's file system (kept in
// memory and copied to IndexedDB), the WebAssembly heap at its largest, and the page's
// JavaScript heap.
//   node memory.mjs BUILD_DIR   (the browser test's page: tools/build-web.sh --testing)
import { serve, launch, open } from "./page.mjs";

const dir = process.argv[2];
const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const check = encodeURIComponent(server.checkUrl);
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
const mb = (bytes) => (bytes / 1e6).toFixed(1);
let failed = false;

{
  const { page, log } = await open(context);
  await page.goto(`${origin}/bombo.html?script=web_shots&input=touch&seed=5&check=${check}`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                             { timeout: 300000, polling: 500 });
  const status = await page.evaluate(() => Module.bomboStatus);
  if (status !== 0 || log.errors.length) {
    failed = true;
    console.error(`memory: the game ended with status ${status}: ${log.errors.concat(log.lines.slice(-5)).join("\n  ")}`);
  }
  const m = await page.evaluate(() => {
    const folder = "/persist/cache/bombo/pictures";
    let pictures = 0;
    const files = [];
    try {
      for (const name of FS.readdir(folder)) {
        if (name === "." || name === "..") continue;
        pictures += FS.stat(`${folder}/${name}`).size;
        files.push(name.replace(/\.picture$/, ""));
      }
    } catch {}
    const heap = (typeof HEAP8 !== "undefined" ? HEAP8 : Module.HEAP8).length;
    const js = performance.memory ? performance.memory.usedJSHeapSize : 0;
    return { pictures, files, heap, js };
  });
  console.log(`pictures in the file system  ${mb(m.pictures)} MB (goal under 12 MB): ${m.files.join(" ")}`);
  console.log(`WebAssembly heap            ${mb(m.heap)} MB`);
  console.log(`JavaScript heap             ${mb(m.js)} MB`);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.close();
}
await context.close();
await browser.close();
server.close();
if (failed) process.exit(1);
