// The phone page's card dealing, for the test that holds it against the game's own:
//   node tests/room/deal.mjs '{"seed":"123456","balls":75,"count":40,"serials":["5-3"],"orders":[[4,70,...]]}'
// prints each card of the set, what each typed serial names, and each card's complete patterns in
// each draw order, one line each.
import { cardOfSerial, layoutFor, makeSet, wins } from "../../web/room/cards.js";

const spec = JSON.parse(process.argv[2]);
const layout = layoutFor(spec.balls);
const set = makeSet(spec.seed, layout, spec.count);
const lines = [];
for (const c of set) lines.push(`card ${c.serial} ${c.cells.join(" ")}`);
for (const typed of spec.serials) {
  const r = cardOfSerial(spec.seed, layout, typed);
  lines.push(`serial "${typed}" ${r.card ? r.card.serial + " " + r.card.cells.join(" ") : r.why}`);
}
for (const order of spec.orders)
  for (const c of set.slice(0, 10))
    lines.push(`wins ${c.serial} ${wins(c, order).map((w) => `${w.pattern}@${w.draw}:${w.ball}`).join(", ")}`);
console.log(lines.join("\n"));
