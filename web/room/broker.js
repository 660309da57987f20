// Following the room through an MQTT broker, for a hall or the internet: the page's address names
// it, as ?broker=ws://HALL:9001&room=ROOM. The host publishes bombo/ROOM/state (retained: the whole
// state) and bombo/ROOM/events; a phone claims on bombo/ROOM/claims/ID, ID its own client id, and
// hears the answer on bombo/ROOM/answers/ID. The broker lets a phone do nothing else.

// The broker and room the address names, or null for the room's own server.
export function brokerOf(search) {
  const p = new URLSearchParams(search);
  const url = p.get("broker") || "", room = p.get("room") || "";
  if (!/^wss?:\/\/[^\s/]+(\/[^\s]*)?$/.test(url) || !/^[A-Za-z0-9_-]{1,64}$/.test(room)) return null;
  return { url, room };
}

function randomId() {
  const r = new Uint8Array(8);
  crypto.getRandomValues(r);
  return "phone-" + Array.from(r, (b) => b.toString(16).padStart(2, "0")).join("");
}

// Follows the room: on every (re)connection the state first, then the events after it, whatever
// order the broker delivers them in. `mqtt` is the client library (its connect function);
// `on` has state(events), event(e) and status(key). Returns { claim(body) -> Promise<answer> }.
export function followBroker(mqtt, where, on) {
  const topic = (leaf) => `bombo/${where.room}/${leaf}`;
  const id = randomId();
  const client = mqtt.connect(where.url, { clientId: id, clean: true, reconnectPeriod: 2000, connectTimeout: 10000 });
  let waiting = true, early = [], last = -1;
  const answers = [];
  on.status("connecting");
  client.on("connect", () => {
    waiting = true;
    early = [];
    // Events before state: whatever is published between the two comes one way or the other.
    client.subscribe(topic("events"), { qos: 1 }, () => {
      client.subscribe(topic("state"), { qos: 1 });
      client.subscribe(topic(`answers/${id}`), { qos: 1 });
    });
  });
  client.on("message", (t, payload) => {
    let m;
    try { m = JSON.parse(new TextDecoder().decode(payload)); } catch { return; }
    if (t === topic("state")) {
      if (!waiting || !Array.isArray(m.events)) return;
      waiting = false;
      client.unsubscribe(topic("state"));
      const events = m.events.filter((e) => typeof e.i === "number");
      last = events.length ? events[events.length - 1].i : -1;
      on.status("live");
      on.state(events);
      for (const e of early) if (e.i > last) { last = e.i; on.event(e); }
      early = [];
    } else if (t === topic("events")) {
      if (typeof m.i !== "number") return;
      if (waiting) early.push(m);
      else if (m.i > last) { last = m.i; on.event(m); }
    } else if (t === topic(`answers/${id}`)) {
      const wait = answers.shift();
      if (wait) wait(m);
    }
  });
  const away = () => on.status(waiting ? "connecting" : "reconnecting");
  client.on("offline", away);
  client.on("close", away);
  return {
    claim(body) {
      return new Promise((resolve, reject) => {
        answers.push(resolve);
        client.publish(topic(`claims/${id}`), JSON.stringify(body), { qos: 1 }, (err) => {
          if (err) { answers.splice(answers.indexOf(resolve), 1); reject(err); }
        });
      });
    },
    end() { client.end(true); },
  };
}
