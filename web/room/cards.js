// The game's cards, dealt here exactly as the game deals them: the same generator, the same
// layouts, the same serials, so a card's serial names the same numbers on the phone and on the
// host. 64-bit arithmetic in BigInt, masked as the game's unsigned integers wrap.
const M64 = (1n << 64n) - 1n;

function splitMix(st) {
  st.x = (st.x + 0x9e3779b97f4a7c15n) & M64;
  let z = st.x;
  z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & M64;
  z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & M64;
  return z ^ (z >> 31n);
}

const rotl = (x, k) => ((x << k) | (x >> (64n - k))) & M64;

class Rng {
  constructor(seed) {
    const st = { x: seed };
    this.s = [splitMix(st), splitMix(st), splitMix(st), splitMix(st)];
  }
  next() {
    const s = this.s;
    const result = (rotl((s[1] * 5n) & M64, 7n) * 9n) & M64;
    const t = (s[1] << 17n) & M64;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = rotl(s[3], 45n);
    return result;
  }
  below(n) {
    const un = BigInt(n);
    const threshold = ((1n << 64n) - un) % un;
    for (;;) {
      const r = this.next();
      if (r >= threshold) return Number(r % un);
    }
  }
  pick(low, high, k) {
    const pool = [];
    for (let n = low; n <= high; ++n) pool.push(n);
    for (let i = 0; i < k; ++i) {
      const j = i + this.below(pool.length - i);
      [pool[i], pool[j]] = [pool[j], pool[i]];
    }
    return pool.slice(0, k);
  }
}

function mix(seed, balls, index, salt) {
  const st = { x: seed };
  let h = splitMix(st);
  for (const v of [balls, index, salt]) {
    st.x = h ^ BigInt(v >>> 0);
    h = splitMix(st);
  }
  return h;
}

export const MAX_CARDS = 1000;

export function layoutFor(balls) {
  if (balls === 75) return { balls: 75, rows: 5, cols: 5, numbers: 24 };
  if (balls === 90) return { balls: 90, rows: 3, cols: 9, numbers: 15 };
  return null;
}

export const columnLow = (l, col) => (l.balls === 75 ? col * 15 + 1 : col === 0 ? 1 : col * 10);
export const columnHigh = (l, col) => (l.balls === 75 ? col * 15 + 15 : col === 8 ? 90 : col * 10 + 9);
export const columnLetter = (l, col) => (l.balls === 75 ? "BINGO"[col] : "");

function make75(rng, l) {
  const cells = new Array(25).fill(0);
  for (let col = 0; col < 5; ++col) {
    const picked = rng.pick(columnLow(l, col), columnHigh(l, col), col === 2 ? 4 : 5);
    for (let row = 0, i = 0; row < 5; ++row) {
      if (col === 2 && row === 2) continue;
      cells[row * 5 + col] = picked[i++];
    }
  }
  return cells;
}

function make90(rng, l) {
  const cells = new Array(27).fill(0);
  const count = new Array(9).fill(1);
  for (let extra = 0; extra < 6; ) {
    const col = rng.below(9);
    if (count[col] < 3) {
      ++count[col];
      ++extra;
    }
  }
  // Array sorts are stable, as the game's are.
  const order = [0, 1, 2, 3, 4, 5, 6, 7, 8].sort((a, b) => count[b] - count[a]);
  const room = [5, 5, 5];
  for (const col of order) {
    const rows = [0, 1, 2];
    for (let i = 0; i < 2; ++i) {
      const j = i + rng.below(3 - i);
      [rows[i], rows[j]] = [rows[j], rows[i]];
    }
    rows.sort((a, b) => room[b] - room[a]);
    const k = count[col];
    // The chosen rows top to bottom.
    const chosen = rows.slice(0, k).sort((a, b) => a - b);
    const picked = rng.pick(columnLow(l, col), columnHigh(l, col), k).sort((a, b) => a - b);
    for (let i = 0; i < k; ++i) {
      --room[chosen[i]];
      cells[chosen[i] * 9 + col] = picked[i];
    }
  }
  return cells;
}

export function serialOf(seed, l, index) {
  return `${index}-${mix(BigInt(seed), l.balls, index, 1) % 10n}`;
}

// Cards 1 to `count` of the set: each drawn again, as the game does, when it is like one before.
export function makeSet(seed, l, count) {
  const s = BigInt(seed);
  const made = new Set();
  const set = [];
  for (let index = 1; index <= count; ++index) {
    for (let attempt = 0; ; ++attempt) {
      const rng = new Rng(mix(s, l.balls, index, 100 + attempt));
      const cells = l.balls === 75 ? make75(rng, l) : make90(rng, l);
      const key = cells.join(",");
      if (made.has(key)) continue;
      made.add(key);
      set.push({ layout: l, cells, serial: serialOf(seed, l, index), index });
      break;
    }
  }
  return set;
}

// The card a typed serial names, or why it names none: { card } or { why }.
export function cardOfSerial(seed, l, text) {
  const digits = String(text).replace(/[- ]/g, "");
  if (!/^[0-9]*$/.test(digits) || digits.length < 2 || digits.length > 5) return { why: "format" };
  const index = Number(digits.slice(0, -1));
  const typed = `${digits.slice(0, -1)}-${digits.slice(-1)}`;
  if (index < 1 || index > MAX_CARDS || serialOf(seed, l, index) !== typed) return { why: "none", typed };
  return { card: makeSet(seed, l, index)[index - 1] };
}

// Every pattern of the card, with the draw that completed it (0 while one of its numbers is not
// drawn) and the numbers it still lacks, in the order the game lists them.
export function patterns(card, order) {
  const l = card.layout;
  const drawOf = new Map(order.map((n, i) => [n, i + 1]));
  const cellsOf = [];
  const at = (row, col) => row * l.cols + col;
  if (l.balls === 75) {
    for (let row = 0; row < 5; ++row) cellsOf.push([`row ${row + 1}`, [0, 1, 2, 3, 4].map((c) => at(row, c))]);
    for (let col = 0; col < 5; ++col) cellsOf.push([`column ${"BINGO"[col]}`, [0, 1, 2, 3, 4].map((r) => at(r, col))]);
    cellsOf.push(["diagonal", [0, 1, 2, 3, 4].map((i) => at(i, i))]);
    cellsOf.push(["diagonal", [0, 1, 2, 3, 4].map((i) => at(4 - i, i))]);
    cellsOf.push(["four corners", [at(0, 0), at(0, 4), at(4, 0), at(4, 4)]]);
    cellsOf.push(["full card", card.cells.map((_, i) => i)]);
  } else {
    for (let row = 0; row < 3; ++row) cellsOf.push([`row ${row + 1}`, [...Array(9).keys()].map((c) => at(row, c))]);
  }
  const out = cellsOf.map(([pattern, cells]) => {
    const numbers = cells.map((i) => card.cells[i]).filter((n) => n !== 0);
    const lacking = numbers.filter((n) => !drawOf.has(n));
    const draw = lacking.length ? 0 : Math.max(0, ...numbers.map((n) => drawOf.get(n)));
    return { pattern, draw, lacking };
  });
  if (l.balls === 75) return out;
  // A 90-ball card plays by lines: one, two, all three.
  const rows = out.slice().sort((a, b) => (a.draw || Infinity) - (b.draw || Infinity) || a.lacking.length - b.lacking.length);
  const names = ["one line", "two lines", "full house"];
  return names.map((pattern, k) => {
    const done = rows.slice(0, k + 1);
    const lacking = done.flatMap((r) => r.lacking);
    return { pattern, draw: lacking.length ? 0 : Math.max(...done.map((r) => r.draw)), lacking };
  });
}

// The complete patterns, earliest first, as the game's check panel lists them.
export function wins(card, order) {
  return patterns(card, order)
    .filter((p) => p.draw > 0)
    .map(({ pattern, draw }) => ({ pattern, draw, ball: order[draw - 1] }))
    .sort((a, b) => a.draw - b.draw);
}
