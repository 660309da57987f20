// Phones as the page follows a broker: the page's own broker.js over the broker's WebSocket
// listener, with the mqtt package from the page's node_modules. Prints one JSON line per phone
// once each has seen the game's end: the balls it holds, in order, and its claim's answer.
// Usage: node BrokerPage.mjs WS_URL ROOM PHONES
import mqtt from "../../web/room/node_modules/mqtt/build/index.js";
import { brokerOf, followBroker } from "../../web/room/broker.js";

const [url, room, count] = process.argv.slice(2);
const where = brokerOf(`?broker=${encodeURIComponent(url)}&room=${encodeURIComponent(room)}`);
if (!where) throw new Error(`not a broker address: ${url} ${room}`);
const quit = setTimeout(() => { console.error("timed out"); process.exit(2); }, 30000);

function phone() {
  return new Promise((resolve) => {
    const seen = { balls: [], states: 0, statuses: [] };
    let last = -1;
    const take = (e) => {
      if (e.i <= last) seen.repeated = true;
      last = e.i;
      if (e.type === "ball") seen.balls.push(e.n);
      if (e.type === "end") {
        f.claim({ name: "Ana", serial: "3-1", seen: last }).then((a) => {
          seen.answer = a;
          f.end();
          resolve(seen);
        });
      }
    };
    const f = followBroker(mqtt, where, {
      state: (events) => { seen.states++; last = -1; seen.balls = []; events.forEach(take); },
      event: take,
      status: (s) => seen.statuses.push(s),
    });
  });
}

const all = await Promise.all(Array.from({ length: Number(count) }, phone));
for (const s of all) console.log(JSON.stringify(s));
clearTimeout(quit);
