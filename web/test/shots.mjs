// Pictures of the page as a phone shows it, upright and sideways: the menu after the intro, and a
// game a few balls in, driven by the game's own script driver.
//   node shots.mjs BUILD_DIR OUT_DIR
import { serve, launch, open } from "./page.mjs";

const [dir, out] = process.argv.slice(2);
const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
for (const [w, h] of [[390, 844], [844, 390]]) {
  const context = await browser.newContext({ viewport: { width: w, height: h }, hasTouch: true, isMobile: true,
                                             deviceScaleFactor: 1 });
  const { page } = await open(context);
  await page.goto(`${origin}/bombo.html?script=web_shots&input=touch&seed=5&check=/probe.txt`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                             { timeout: 300000, polling: 500 });
  await page.screenshot({ path: `${out}/web-${w}x${h}.png` });
  await context.close();
}
await browser.close();
server.close();
