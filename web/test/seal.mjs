// The sealed draw in the browser: the page's verifier finds the commitment the native build
// computes for a record (pinned in tests/game/SelloTest.cpp) and refuses it with its seed changed.
//   node seal.mjs BUILD_DIR   (the browser test's page)
import { serve, launch, open } from "./page.mjs";

const dir = process.argv[2];
const server = await serve(dir);
const origin = `http://127.0.0.1:${server.address().port}`;
const browser = await launch();
const context = await browser.newContext({ viewport: { width: 960, height: 540 } });
const failures = [];
const fail = (what) => { failures.push(what); console.error("web test: " + what); };

async function verify(record) {
  const { page, log } = await open(context);
  await page.goto(`${origin}/bombo.html?verify=${record}`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                             { timeout: 120000, polling: 200 });
  const status = await page.evaluate(() => Module.bomboStatus);
  for (const e of log.errors) fail(`${record}: page error: ${e}`);
  await page.close();
  return { status, said: log.lines.join("\n") };
}

const cases = [
  // Another build's game: the commitment holds, the draw is not replayed here.
  { record: "seal_known", status: 2, says: "not comparable: the commitment holds" },
  { record: "seal_changed", status: 1, says: "not verified: the commitment does not match" },
];
for (const c of cases) {
  const { status, said } = await verify(c.record);
  if (status !== c.status || !said.includes(c.says))
    fail(`${c.record}: status ${status}, not ${c.status}, saying:\n  ${said.split("\n").slice(-5).join("\n  ")}`);
  else console.log(`web test: ${c.record}: ${c.says}`);
}

await browser.close();
server.close();
if (failures.length) {
  console.error(`web test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("web test: passed");
