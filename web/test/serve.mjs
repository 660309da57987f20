// The development server (tools/web-serve.py) sends each file as the browser asks: the build's
// Brotli or gzip copy with Content-Encoding and the file's own type, the file itself otherwise,
// Vary: Accept-Encoding on every file that has a copy, and what it sends unpacks to the file.
//   node serve.mjs BUILD_DIR
import { request } from "node:http";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { brotliDecompressSync, gunzipSync } from "node:zlib";
import { servePacked } from "./page.mjs";

const dir = process.argv[2];
const server = await servePacked(dir);
const failures = [];

function get(path, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === undefined ? {} : { "Accept-Encoding": acceptEncoding };
    request({ host: "127.0.0.1", port: server.port, path, headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on("error", reject).end();
  });
}

const brotli = existsSync(join(dir, "bombo.wasm.br"));
const cases = [
  { accept: "gzip, deflate, br", coding: brotli ? "br" : "gzip" },
  { accept: "gzip", coding: "gzip" },
  { accept: "br;q=0, gzip;q=0.5", coding: "gzip" },
  { accept: "gzip;q=0", coding: undefined },
  { accept: undefined, coding: undefined },
];
const files = [["bombo.wasm", "application/wasm"], ["bombo.data", "application/octet-stream"],
               ["bombo.js", "text/javascript"], ["bombo.html", "text/html"]];
try {
  for (const [file, type] of files) {
    const whole = readFileSync(join(dir, file));
    for (const c of cases) {
      const what = `${file} asked with Accept-Encoding "${c.accept ?? "(none)"}"`;
      const r = await get("/" + file, c.accept);
      const coding = r.headers["content-encoding"];
      if (r.status !== 200) failures.push(`${what}: status ${r.status}`);
      if (coding !== c.coding) failures.push(`${what}: Content-Encoding ${coding}, not ${c.coding}`);
      if (!(r.headers["content-type"] || "").startsWith(type)) failures.push(`${what}: Content-Type ${r.headers["content-type"]}`);
      if (!/accept-encoding/i.test(r.headers.vary || "")) failures.push(`${what}: no Vary: Accept-Encoding`);
      if (Number(r.headers["content-length"]) !== r.body.length) failures.push(`${what}: Content-Length ${r.headers["content-length"]} for ${r.body.length} bytes`);
      const body = coding === "br" ? brotliDecompressSync(r.body) : coding === "gzip" ? gunzipSync(r.body) : r.body;
      if (!body.equals(whole)) failures.push(`${what}: what was sent is not the file`);
    }
  }
  const missing = await get("/nothing.wasm", "gzip");
  if (missing.status !== 404) failures.push(`a file that is not there answered ${missing.status}`);
  // A file without a copy goes as it is, and says nothing varies.
  const icon = await get("/icon-192.png", "gzip, br");
  if (icon.headers["content-encoding"] || icon.headers.vary) failures.push("the icon, which has no copy, went compressed or with Vary");
} finally {
  server.close();
}
for (const f of failures) console.error("serve test: " + f);
if (failures.length) process.exit(1);
console.log(`serve test: ${files.length} files sent right for ${cases.length} kinds of Accept-Encoding (Brotli ${brotli ? "built" : "not built"})`);
