// What the browser test and benchmark share: the build served on 127.0.0.1 and a headless
// Chromium with a throw-away profile.
import { execFileSync, spawn } from "node:child_process";
import { readFileSync, existsSync, mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import { dirname, extname, join, normalize } from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

const types = {
  ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
  ".png": "image/png", ".txt": "text/plain",
};

function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The build's files; and, on another port, so of another origin as the maker's page is, a page
// for the game's connection check that counts the GETs it answers (server.checkUrl,
// server.checkGets()). Closing the one closes the other.
export async function serve(dir) {
  let gets = 0;
  const check = await listen(createServer((req, res) => {
    ++gets;
    res.writeHead(200, { "Content-Type": "text/plain", "Cache-Control": "no-store" });
    res.end("ok\n");
  }));
  const server = await listen(createServer((req, res) => {
    const path = new URL(req.url, "http://127.0.0.1").pathname;
    const file = normalize(join(dir, path === "/" ? "bombo.html" : path));
    if (!file.startsWith(normalize(dir)) || !existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-cache" });
    res.end(readFileSync(file));
  }));
  server.checkUrl = `http://127.0.0.1:${check.address().port}/probe.txt`;
  server.checkGets = () => gets;
  server.on("close", () => check.close());
  return server;
}

// The build served by the development server (tools/web-serve.py) on 127.0.0.1, as run-web.sh
// serves it: its compressed copies, with their headers, and a page of another origin for the
// connection check. { port, origin, check (the address's check option), close() }.
export async function servePacked(dir) {
  const work = mkdtempSync(join(tmpdir(), "bombo-serve-"));
  const portFile = join(work, "port");
  const script = join(dirname(fileURLToPath(import.meta.url)), "../../tools/web-serve.py");
  const child = spawn("python3", [script, dir, "--bind", "127.0.0.1", "--port", "0", "--port-file", portFile,
                                  "--check-port", "0"],
                      { stdio: ["ignore", "pipe", process.env.BOMBO_WEB_VERBOSE ? "inherit" : "ignore"] });
  let printed = "";
  child.stdout.on("data", (d) => { printed += d; });
  for (let i = 0; i < 100 && !/\?check=\S+/.test(printed); ++i) await new Promise((r) => setTimeout(r, 100));
  const port = existsSync(portFile) ? Number(readFileSync(portFile, "utf8")) : 0;
  const check = /\?check=(\S+)/.exec(printed);
  if (!port || !check) {
    child.kill();
    throw new Error("web-serve.py did not start");
  }
  return {
    port,
    origin: `http://127.0.0.1:${port}`,
    check: check[1],
    close() {
      child.kill();
      rmSync(work, { recursive: true, force: true });
    },
  };
}

export function chromiumPath() {
  if (process.env.BOMBO_CHROMIUM) return process.env.BOMBO_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (set BOMBO_CHROMIUM)");
}

// WebGL 2 on the CPU where there is no GPU; sound may start without a gesture, since a test's
// touches are the game's own events.
export async function launch() {
  return chromium.launch({
    executablePath: chromiumPath(),
    headless: true,
    args: ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--ignore-gpu-blocklist",
           "--autoplay-policy=no-user-gesture-required", "--disable-background-networking",
           "--disable-component-update", "--disable-sync", "--no-first-run", "--disable-quic"],
  });
}

// A page that keeps its console lines and its errors.
export async function open(context) {
  const page = await context.newPage();
  const log = { lines: [], errors: [] };
  page.on("console", (m) => {
    log.lines.push(m.text());
    if (process.env.BOMBO_WEB_VERBOSE) console.log("page: " + m.text());
  });
  page.on("pageerror", (e) => log.errors.push(String(e)));
  page.on("crash", () => log.errors.push("the page crashed"));
  return { page, log };
}

// Each file's size, and compressed as a server sends it: the build's own copies where it made
// them (FILE.gz, FILE.br), else compressed here at the best settings.
export function gzipSizes(dir, files) {
  return import("node:zlib").then(({ gzipSync, brotliCompressSync, constants }) =>
    files.map((f) => {
      const data = readFileSync(join(dir, f));
      const copy = (suffix, make) => {
        const at = join(dir, f + suffix);
        return existsSync(at) ? readFileSync(at).length : make(data).length;
      };
      return {
        file: f,
        bytes: data.length,
        gzipped: copy(".gz", (d) => gzipSync(d, { level: 9 })),
        brotli: copy(".br", (d) => brotliCompressSync(d, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } })),
      };
    }));
}
