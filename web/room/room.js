// The players' room on a phone: follows the game's events over Server-Sent Events (or through a
// broker, when the address names one), shows the
// board, the last ball and the last ten, holds the player's card and sends its "Bingo!". Every
// text from the room goes in through textContent, never as markup.
import { brokerOf, followBroker } from "./broker.js";
import { cardOfSerial, columnLetter, layoutFor, makeSet, MAX_CARDS, patterns } from "./cards.js";

const WORDS = {
  en: {
    connecting: "connecting…", live: "live", reconnecting: "reconnecting…", name: "Your name", join: "Join",
    serial: "Card serial, as 12-7", take: "Take", deal: "New card", other: "Other card",
    noCards: "No cards for this game", format: "A serial is digits and a dash, as 12-7",
    none: "No card {s} in this game's set", near: "One ball from {p}: {n}", won: "Bingo: {p}!",
    sent: "Claim sent: the host is checking it", wait: "Wait a second before claiming again",
    failed: "The claim did not go: {w}", over: "Game over", seed: "Seed {s}", sealed: "Sealed {f}",
    waiting: "Waiting for the game", paused: "Paused at the ball limit", noToken: "Scan the room's code again",
    card: "Card {s}", cell: "{n}, marked", confirmed: "Bingo! — {name}",
  },
  es: {
    connecting: "conectando…", live: "en directo", reconnecting: "reconectando…", name: "Tu nombre", join: "Entrar",
    serial: "Serie del cartón, como 12-7", take: "Tomar", deal: "Cartón nuevo", other: "Otro cartón",
    noCards: "Esta partida no tiene cartones", format: "Una serie son cifras y un guion, como 12-7",
    none: "No hay cartón {s} en el juego", near: "A una bola de {p}: {n}", won: "¡Bingo: {p}!",
    sent: "Cantado: el anfitrión lo comprueba", wait: "Espera un segundo para cantar otra vez",
    failed: "No se pudo cantar: {w}", over: "Fin de la partida", seed: "Semilla {s}", sealed: "Sellada {f}",
    waiting: "Esperando la partida", paused: "Pausa en el límite de bolas", noToken: "Escanea otra vez el código",
    card: "Cartón {s}", cell: "{n}, marcado", confirmed: "¡Bingo! — {name}",
  },
  fr: {
    connecting: "connexion…", live: "en direct", reconnecting: "reconnexion…", name: "Votre nom", join: "Entrer",
    serial: "Numéro du carton, comme 12-7", take: "Prendre", deal: "Nouveau carton", other: "Autre carton",
    noCards: "Pas de cartons dans cette partie", format: "Un numéro, ce sont des chiffres et un tiret, comme 12-7",
    none: "Pas de carton {s} dans le jeu", near: "À une boule de {p} : {n}", won: "Bingo : {p} !",
    sent: "Annoncé : l'hôte vérifie", wait: "Attendez une seconde avant d'annoncer encore",
    failed: "L'annonce n'est pas partie : {w}", over: "Partie finie", seed: "Graine {s}", sealed: "Scellée {f}",
    waiting: "En attente de la partie", paused: "Pause à la limite de boules", noToken: "Scannez à nouveau le code",
    card: "Carton {s}", cell: "{n}, marqué", confirmed: "Bingo ! — {name}",
  },
  pt: {
    connecting: "conectando…", live: "ao vivo", reconnecting: "reconectando…", name: "Seu nome", join: "Entrar",
    serial: "Série da cartela, como 12-7", take: "Pegar", deal: "Cartela nova", other: "Outra cartela",
    noCards: "Este jogo não tem cartelas", format: "Uma série são algarismos e um traço, como 12-7",
    none: "Não há cartela {s} no jogo", near: "A uma bola de {p}: {n}", won: "Bingo: {p}!",
    sent: "Enviado: o anfitrião está conferindo", wait: "Espere um segundo para chamar de novo",
    failed: "O pedido não foi: {w}", over: "Fim do jogo", seed: "Semente {s}", sealed: "Selado {f}",
    waiting: "Esperando o jogo", paused: "Pausa no limite de bolas", noToken: "Leia o código outra vez",
    card: "Cartela {s}", cell: "{n}, marcada", confirmed: "Bingo! — {name}",
  },
};

const $ = (id) => document.getElementById(id);
const token = new URLSearchParams(location.search).get("t") || "";
const where = brokerOf(location.search);
let broker = null;  // the broker's room, when following one
const store = {
  get: (k) => { try { return JSON.parse(localStorage.getItem("bombo-room:" + k)); } catch { return null; } },
  set: (k, v) => { try { localStorage.setItem("bombo-room:" + k, JSON.stringify(v)); } catch {} },
};

// What the events have told so far.
let state = fresh();
function fresh() {
  return { last: -1, game: null, draws: [], ended: null, paused: false, claims: [] };
}
let card = null;        // { layout, cells, serial, index }
let hand = new Set();   // numbers marked by the player's own finger
let lang = "en";
let myClaim = 0;
const say = (key, args = {}) => (WORDS[lang][key] || WORDS.en[key]).replace(/\{(\w+)\}/g, (_, k) => String(args[k] ?? ""));

function apply(e) {
  if (typeof e.i === "number") state.last = Math.max(state.last, e.i);
  switch (e.type) {
    case "game": state = { ...fresh(), last: state.last, game: e }; break;
    case "ball": if (state.game && !state.draws.some((d) => d.draw === e.draw)) state.draws.push(e); break;
    case "limit": state.paused = true; break;
    case "mixing": if (state.game && e.fingerprint) state.game = { ...state.game, fingerprint: e.fingerprint }; break;
    case "end": state.ended = e; break;
    case "restart": state = { ...fresh(), last: state.last }; break;
    case "claim": state.claims.push(e); break;
  }
  if (e.type === "ball") state.paused = false;
}

// ---- the stream ----
let source = null, heard = 0, retry = 1000, behindSince = 0;
function status(key) {
  $("status").textContent = say(key);
  $("status").dataset.state = key;
}
function takeState(events) {
  state = fresh();
  for (const e of events) apply(e);
  render();
}
function takeEvent(e) {
  if (typeof e.i === "number" && e.i <= state.last) return;
  apply(e);
  render();
}
async function connectBroker() {
  status("connecting");
  try {
    const mqtt = await import("./mqtt.esm.js");
    broker = followBroker(mqtt, where, { state: takeState, event: takeEvent, status });
  } catch {
    status("reconnecting");
    setTimeout(connectBroker, 5000);
  }
}
function connect() {
  if (where) return broker || connectBroker();
  if (source) source.close();
  status(state.last < 0 ? "connecting" : "reconnecting");
  const last = state.last >= 0 ? `&last=${state.last}` : "";
  source = new EventSource(`/events?t=${encodeURIComponent(token)}${last}`);
  const alive = () => { heard = Date.now(); retry = 1000; status("live"); };
  source.addEventListener("snapshot", (m) => {
    alive();
    takeState(JSON.parse(m.data).events);
  });
  source.onmessage = (m) => {
    alive();
    takeEvent(JSON.parse(m.data));
  };
  source.addEventListener("ping", (m) => {
    heard = Date.now();
    // Behind the room: a moment's grace for what is on its way, then a fresh stream.
    if (JSON.parse(m.data).last > state.last) {
      if (!behindSince) behindSince = Date.now();
      else if (Date.now() - behindSince > 2000) connect();
      status("reconnecting");
    } else {
      behindSince = 0;
      status("live");
    }
  });
  source.onerror = () => {
    status("reconnecting");
    if (source.readyState === EventSource.CLOSED) {
      setTimeout(connect, retry);
      retry = Math.min(retry * 2, 15000);
    }
  };
}
// A stream that has gone quiet (a phone asleep, a lost network) is opened anew.
setInterval(() => { if (heard && Date.now() - heard > 40000) { heard = 0; connect(); } }, 5000);
document.addEventListener("visibilitychange", () => {
  if (document.visibilityState !== "visible") return;
  keepAwake();
  if (!where && (!source || source.readyState !== EventSource.OPEN)) connect();
});

// ---- the screen ----
function labelOf(n) {
  const g = state.game;
  const k = g && g.labels ? g.set.indexOf(n) : -1;
  return k >= 0 ? String(g.labels[k]) : String(n);
}

function renderBoard() {
  const board = $("board");
  const g = state.game;
  const size = g ? g.balls : 0;
  if (board.dataset.game !== (g ? g.game : "")) {
    board.dataset.game = g ? g.game : "";
    board.replaceChildren();
    for (let n = 1; n <= size; ++n) {
      const cell = document.createElement("span");
      cell.textContent = labelOf(n);
      cell.dataset.n = n;
      board.append(cell);
    }
    board.dataset.size = size;
  }
  const inPlay = new Set(g ? g.set : []);
  const drawn = new Set(state.draws.map((d) => d.n));
  const last = state.draws.length ? state.draws[state.draws.length - 1].n : 0;
  for (const cell of board.children) {
    const n = Number(cell.dataset.n);
    cell.className = (inPlay.has(n) ? "" : "out ") + (drawn.has(n) ? "drawn " : "") + (n === last ? "last" : "");
  }
}

let announced = { game: "", draw: 0 };
function renderCall() {
  const d = state.draws[state.draws.length - 1];
  $("letter").textContent = d ? d.letter || "" : "";
  $("number").textContent = d ? d.label : "–";
  $("caption").textContent = d ? d.caption || "" : "";
  $("words").textContent = d && d.call !== d.caption ? d.call || "" : "";
  const ten = $("ten");
  ten.replaceChildren(...state.draws.slice(-10).reverse().map((x) => {
    const li = document.createElement("li");
    li.textContent = x.label;
    return li;
  }));
  $("count").textContent = state.game ? `${state.draws.length}/${state.game.set.length}` : "";
  // Every call since the last one said, for screen readers; a phone that catches up on many
  // hears only the newest.
  const game = state.game ? state.game.game : "";
  if (announced.game !== game) announced = { game, draw: 0 };
  const news = state.draws.filter((x) => x.draw > announced.draw);
  if (news.length) {
    $("announce").textContent = news.slice(news.length > 3 ? -1 : 0).map((x) => x.call || x.label).join(". ");
    announced.draw = d.draw;
  }
}

function renderSeal() {
  const g = state.game;
  $("fingerprint").textContent = g && g.fingerprint ? say("sealed", { f: g.fingerprint }) : "";
  $("seed").textContent = state.ended && state.ended.seed ? say("seed", { s: state.ended.seed }) : "";
  $("phase").textContent = !state.game ? say("waiting") : state.ended ? say("over") : state.paused ? say("paused") : "";
}

// A bingo the host confirmed shows until the next ball.
function renderBanner() {
  const lastBall = state.draws.length ? state.draws[state.draws.length - 1].i : 0;
  const ok = state.claims.filter((c) => c.confirmed && c.i > lastBall);
  const banner = $("banner");
  banner.hidden = ok.length === 0;
  if (ok.length) banner.textContent = say("confirmed", { name: ok[ok.length - 1].name });
  // This phone's claim: by the number the room gave it, or after a reload by its card and name.
  const mine = state.claims.filter((c) =>
    myClaim ? c.claim === myClaim : Boolean(card) && c.serial === card.serial && c.name === myName());
  if (mine.length) note(mine[mine.length - 1].verdict || "");
}

function render() {
  const g = state.game;
  if (g && WORDS[g.lang] && g.lang !== lang) {
    lang = g.lang;
    words();
  }
  document.documentElement.lang = lang;
  renderBoard();
  renderCall();
  syncCard();
  renderCard();
  renderSeal();
  renderBanner();
}

// ---- the card ----
const setOf = () => (state.game && state.game.cards ? state.game.cards : null);
const setKey = (s) => `${s.seed}/${s.balls}`;
const marksKey = () => `marks:${state.game ? state.game.game : ""}:${card ? card.serial : ""}`;
const myName = () => store.get("name") || "";

// The card kept for this set comes back; another set's card waits until its set is played again.
function syncCard() {
  const s = setOf();
  const layout = s && layoutFor(s.balls);
  const kept = store.get("card");
  const want = layout && kept && kept.set === setKey(s) ? kept.serial : null;
  if (!want) card = null;
  else if (!card || card.serial !== want) card = cardOfSerial(s.seed, layout, want).card || null;
  hand = new Set(card ? store.get(marksKey()) || [] : []);
}

function renderCard() {
  const s = setOf();
  const layout = s && layoutFor(s.balls);
  $("take").hidden = Boolean(card) || !layout;
  $("cardwrap").hidden = !card;
  if (!layout) return note(state.game ? say("noCards") : "");
  if (!card) return;
  const grid = $("card");
  grid.dataset.balls = layout.balls;
  const drawn = state.draws.map((d) => d.n);
  const drawnSet = new Set(drawn);
  if (grid.dataset.serial !== card.serial) {
    grid.dataset.serial = card.serial;
    grid.replaceChildren();
    if (layout.balls === 75)
      for (let col = 0; col < 5; ++col) {
        const h = document.createElement("span");
        h.className = "head";
        h.textContent = columnLetter(layout, col);
        grid.append(h);
      }
    card.cells.forEach((n) => {
      const b = document.createElement(n ? "button" : "span");
      b.textContent = n ? String(n) : layout.balls === 75 ? "★" : "";
      if (n) { b.type = "button"; b.dataset.n = n; b.addEventListener("click", () => toggle(n)); }
      else b.className = "free";
      grid.append(b);
    });
  }
  for (const b of grid.querySelectorAll("button")) {
    const n = Number(b.dataset.n);
    const marked = drawnSet.has(n) || hand.has(n);
    b.className = drawnSet.has(n) ? "drawn" : hand.has(n) ? "hand" : "";
    b.setAttribute("aria-pressed", String(marked));
    b.setAttribute("aria-label", marked ? say("cell", { n }) : String(n));
  }
  $("cardname").textContent = say("card", { s: card.serial });
  const ps = patterns(card, drawn);
  const won = ps.filter((p) => p.draw > 0);
  const near = ps.filter((p) => p.draw === 0 && p.lacking.length === 1);
  $("hint").textContent = won.length
    ? say("won", { p: won.map((p) => p.pattern).join(", ") })
    : near.slice(0, 2).map((p) => say("near", { p: p.pattern, n: p.lacking[0] })).join(" · ");
  $("hint").className = won.length ? "won" : near.length ? "near" : "";
  $("bingo").classList.toggle("won", won.length > 0);
}

function toggle(n) {
  if (hand.has(n)) hand.delete(n);
  else hand.add(n);
  store.set(marksKey(), [...hand]);
  renderCard();
}

function keep(c) {
  store.set("card", { set: setKey(setOf()), serial: c.serial });
  note("");
  render();
}

function note(text) {
  $("note").textContent = text;
}

$("take").addEventListener("submit", (ev) => {
  ev.preventDefault();
  const s = setOf();
  const r = cardOfSerial(s.seed, layoutFor(s.balls), $("serial").value);
  if (r.card) keep(r.card);
  else note(r.why === "format" ? say("format") : say("none", { s: r.typed }));
});

// A card no one holds in print: past the printed ones, at random.
$("deal").addEventListener("click", () => {
  const s = setOf();
  const from = Math.min((s.printed || 0) + 1, MAX_CARDS);
  const r = new Uint32Array(1);
  crypto.getRandomValues(r);
  const index = from + (r[0] % (MAX_CARDS - from + 1));
  keep(makeSet(s.seed, layoutFor(s.balls), index)[index - 1]);
});

$("other").addEventListener("click", () => {
  store.set("card", null);
  card = null;
  render();
});

// The broker's answer, as the room's server gives it but without a status.
function claimed(answer) {
  if (answer.ok) { myClaim = answer.claim; note(say("sent")); }
  else note(/too many/.test(answer.error || "") ? say("wait") : say("failed", { w: answer.error || "?" }));
}

$("bingo").addEventListener("click", async () => {
  if (!card) return;
  const balls = state.draws;
  const seen = balls.length ? balls[balls.length - 1].i : Math.max(state.last, 0);
  const body = { name: myName(), serial: card.serial, seen };
  try {
    if (broker) return claimed(await broker.claim(body));
    const r = await fetch(`/claim?t=${encodeURIComponent(token)}`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify(body),
    });
    const answer = await r.json().catch(() => ({}));
    if (r.status === 202) { myClaim = answer.claim; note(say("sent")); }
    else note(r.status === 429 ? say("wait") : say("failed", { w: answer.error || r.status }));
  } catch (e) {
    note(say("failed", { w: String(e.message || e) }));
  }
});

// ---- joining ----
async function keepAwake() {
  try { if (navigator.wakeLock) await navigator.wakeLock.request("screen"); } catch {}
}

function words() {
  $("serial").placeholder = say("serial");
  $("takeBtn").textContent = say("take");
  $("deal").textContent = say("deal");
  $("other").textContent = say("other");
  $("nameLabel").textContent = say("name");
  $("joinBtn").textContent = say("join");
  $("who").textContent = myName();
}

function join() {
  $("join").hidden = true;
  words();
  keepAwake();
  connect();
}

$("join").addEventListener("submit", (ev) => {
  ev.preventDefault();
  const name = $("name").value.trim().slice(0, 40);
  if (!name) return;
  store.set("name", name);
  join();
});
$("who").addEventListener("click", () => {
  $("name").value = myName();
  $("join").hidden = false;
});

lang = WORDS[(navigator.language || "en").slice(0, 2)] ? navigator.language.slice(0, 2) : "en";
words();
if (!token && !where) {
  status("noToken");
} else if (myName()) {
  join();
} else {
  $("join").hidden = false;
  $("name").focus();
}
