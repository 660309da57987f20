// The sealed draw in the browser: the page's verifier finds the commitment the native build
// computes for a record (pinned in tests/game/SelloTest.cpp) and refuses it with its seed changed;
// a set poured in the page keeps its seed sealed beside the store.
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

// A set poured here: its seed is sealed with AES-256-GCM under a key of 32 bytes beside the store,
// and the store holds it only so, with the commitment.
{
  const { page, log } = await open(context);
  await page.goto(`${origin}/bombo.html?script=web_seal&seed=5&input=direct`);
  await page.waitForFunction(() => window.Module && Module.bomboStatus !== undefined, null,
                             { timeout: 10 * 60000, polling: 500 });
  const status = await page.evaluate(() => Module.bomboStatus);
  const key = await page.evaluate(() => { try { return FS.stat("/persist/data/bombo/store.db.key").size; } catch { return -1; } });
  const note = (log.lines.find((l) => l.startsWith("store.JuegoPartida = ")) || "");
  // The first game of seed 5: what the native build derives too.
  const { createHash } = await import("node:crypto");
  const n = Buffer.alloc(16);
  n.writeBigUInt64BE(5n, 0);
  n.writeBigUInt64BE(1n, 8);
  const seed = createHash("sha256").update(Buffer.concat([Buffer.from("bombo game seed"), n])).digest("hex").slice(0, 32);
  if (status !== 0) fail(`web_seal ended with status ${status}: ${log.lines.slice(-5).join(" | ")}`);
  else if (key !== 32) fail(`the seal's key beside the store is ${key} bytes`);
  else if (!/seed[^a-z]*sealed:[0-9a-f]{88}/.test(note) || !/sealed[^a-z]*[0-9a-f]{64}/.test(note)) fail(`the game's note: ${note}`);
  else if (note.includes(seed)) fail("the store holds the seed in the clear during play");
  else console.log("web test: the seed is sealed in the store with a 32-byte key beside it, and committed to");
  for (const e of log.errors) fail(`web_seal: page error: ${e}`);
  await page.close();
}

await browser.close();
server.close();
if (failures.length) {
  console.error(`web test: ${failures.length} failure(s)`);
  process.exit(1);
}
console.log("web test: passed");
