// Five thousand phones following a 75-ball game through Debian's mosquitto with the shipped room
// configuration, on loopback: the time from the game's push to each phone's receipt, and that every
// phone got every event once and in order. The phones are plain MQTT 3.1.1 subscribers, many to a
// thread on epoll, so that the count is the broker's limit and not this process's. Bounded: one
// game a run, a minute at most for each stage.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/RoomBroker.h"
#include "room/BrokerMosquitto.h"
#include "room/RoomGame.h"
#include "room/RoomPhones.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPhones = 5000;
constexpr int kThreads = 4;
constexpr double kBoundSeconds = 60;
constexpr const char* kRoom = "bench";

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// The soft limit on open files raised to what is needed, within the hard one; the limit reached.
rlim_t RaiseFileLimit(rlim_t wanted) {
    rlimit r{};
    getrlimit(RLIMIT_NOFILE, &r);
    if (r.rlim_cur < wanted) {
        r.rlim_cur = std::min(wanted, r.rlim_max);
        setrlimit(RLIMIT_NOFILE, &r);
    }
    getrlimit(RLIMIT_NOFILE, &r);
    return r.rlim_cur;
}

void PutString(std::string* out, const std::string& s) {
    out->push_back(static_cast<char>(s.size() >> 8));
    out->push_back(static_cast<char>(s.size() & 0xff));
    *out += s;
}

// A packet: its type byte, its remaining length as MQTT spells it, its body.
std::string Packet(unsigned char type, const std::string& body) {
    std::string out(1, static_cast<char>(type));
    std::size_t n = body.size();
    do {
        unsigned char b = n % 128;
        n /= 128;
        out.push_back(static_cast<char>(n ? b | 0x80 : b));
    } while (n);
    return out + body;
}

// CONNECT (clean session, anonymous) and SUBSCRIBE to the room's events, sent at once.
std::string Hello(const std::string& id, const std::string& topic, int qos) {
    std::string connect;
    PutString(&connect, "MQTT");
    connect += std::string("\x04\x02\x02\x58", 4);  // 3.1.1, clean session, keep alive 600 s
    PutString(&connect, id);
    std::string subscribe("\x00\x01", 2);
    PutString(&subscribe, topic);
    subscribe.push_back(static_cast<char>(qos));
    return Packet(0x10, connect) + Packet(0x82, subscribe);
}

// One phone's connection and what came on it.
struct Phone {
    int fd = -1;
    std::string in;
    bool subscribed = false;
    bool refused = false;
    std::int64_t next = 0;  // the event index it waits for
    bool inOrder = true;
    std::size_t got = 0;
};

// What one reading thread gathers; the first index and the push times are shared.
struct Reader {
    std::vector<Phone*> phones;
    std::vector<double> latency;
    std::atomic<int> subscribed{0};
    std::atomic<std::size_t> whole{0};  // phones that have every event
};

struct Shared {
    std::int64_t first = 0;
    std::size_t total = 0;
    std::vector<std::atomic<Clock::rep>> pushed;
    std::atomic<bool> stop{false};
    explicit Shared(std::size_t n) : total(n), pushed(n) {}
};

std::int64_t IndexOf(const char* payload, std::size_t n) {
    static const char kKey[] = "\"i\":";
    const char* at = static_cast<const char*>(memmem(payload, n, kKey, sizeof kKey - 1));
    return at ? std::strtoll(at + sizeof kKey - 1, nullptr, 10) : -1;
}

// Takes the whole packets off a phone's input; false when the connection is of no use.
bool Parse(Phone& p, Reader& r, Shared& s, Clock::time_point now) {
    std::size_t at = 0;
    std::string acks;
    while (true) {
        std::size_t len = 0, shift = 0, head = 1;
        for (; at + head < p.in.size() && head < 5; ++head, shift += 7) {
            const auto b = static_cast<unsigned char>(p.in[at + head]);
            len |= static_cast<std::size_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        if (at + head >= p.in.size() || at + head + 1 + len > p.in.size()) break;
        const auto type = static_cast<unsigned char>(p.in[at]);
        const char* body = p.in.data() + at + head + 1;
        if (type == 0x20) {
            p.refused = p.refused || len < 2 || body[1] != 0;
        } else if (type == 0x90) {
            p.subscribed = len >= 3 && static_cast<unsigned char>(body[2]) <= 1;
            p.refused = p.refused || !p.subscribed;
            r.subscribed += p.subscribed;
        } else if ((type & 0xf0) == 0x30) {
            const std::size_t topic = (static_cast<std::size_t>(static_cast<unsigned char>(body[0])) << 8) |
                                      static_cast<unsigned char>(body[1]);
            const bool qos = (type & 0x06) != 0;
            const std::size_t payload = 2 + topic + (qos ? 2 : 0);
            if (qos) acks += std::string("\x40\x02", 2) + std::string(body + 2 + topic, 2);
            const std::int64_t i = IndexOf(body + payload, len - std::min(len, payload));
            const std::int64_t k = i - s.first;
            p.inOrder = p.inOrder && i == p.next;
            p.next = i + 1;
            if (k >= 0 && static_cast<std::size_t>(k) < s.total) {
                ++p.got;
                r.latency.push_back(std::chrono::duration<double, std::milli>(
                                        now - Clock::time_point(Clock::duration(s.pushed[k].load())))
                                        .count());
                if (p.got == s.total) ++r.whole;
            }
        }
        at += head + 1 + len;
    }
    p.in.erase(0, at);
    return acks.empty() || room_test::SendAll(p.fd, acks);
}

void Read(Reader& r, Shared& s) {
    const int ep = epoll_create1(EPOLL_CLOEXEC);
    for (Phone* p : r.phones) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.ptr = p;
        epoll_ctl(ep, EPOLL_CTL_ADD, p->fd, &e);
    }
    std::vector<epoll_event> ready(256);
    char buffer[65536];
    while (!s.stop) {
        const int n = epoll_wait(ep, ready.data(), static_cast<int>(ready.size()), 50);
        const Clock::time_point now = Clock::now();
        for (int k = 0; k < n; ++k) {
            auto* p = static_cast<Phone*>(ready[static_cast<std::size_t>(k)].data.ptr);
            const ssize_t got = recv(p->fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (got <= 0) {
                if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                    p->refused = true;
                    epoll_ctl(ep, EPOLL_CTL_DEL, p->fd, nullptr);
                }
                continue;
            }
            p->in.append(buffer, static_cast<std::size_t>(got));
            if (!Parse(*p, r, s, now)) p->refused = true;
        }
    }
    close(ep);
}

struct Crowd {
    std::vector<Phone> phones;
    std::vector<std::unique_ptr<Reader>> readers;
    std::vector<std::thread> threads;
    ~Crowd() {
        for (auto& t : threads) t.join();
        for (Phone& p : phones)
            if (p.fd >= 0) close(p.fd);
    }
};

// The phones connected and subscribed, their readers running; the reason when they are not.
bool Gather(Crowd& c, Shared& s, int port, int qos, std::string* why) {
    const std::string topic = std::string("bombo/") + kRoom + "/events";
    c.phones.resize(kPhones);
    for (int k = 0; k < kThreads; ++k) c.readers.push_back(std::make_unique<Reader>());
    for (int k = 0; k < kPhones; ++k) {
        Phone& p = c.phones[static_cast<std::size_t>(k)];
        p.fd = room_test::Connect(port);
        if (p.fd < 0) {
            *why = "phone " + std::to_string(k) + " could not connect: " + std::strerror(errno);
            return false;
        }
        const int one = 1;
        setsockopt(p.fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        p.next = s.first;
        if (!room_test::SendAll(p.fd, Hello("bench-" + std::to_string(k), topic, qos))) {
            *why = "phone " + std::to_string(k) + " could not say hello";
            return false;
        }
        c.readers[static_cast<std::size_t>(k % kThreads)]->phones.push_back(&p);
    }
    for (auto& r : c.readers) c.threads.emplace_back([&s, r = r.get()] { Read(*r, s); });
    const auto subscribed = [&] {
        int n = 0;
        for (const auto& r : c.readers) n += r->subscribed;
        return n;
    };
    if (!room_test::Until([&] { return subscribed() == kPhones; }, kBoundSeconds)) {
        *why = std::to_string(subscribed()) + " of " + std::to_string(kPhones) + " phones subscribed";
        return false;
    }
    return true;
}

// Args: milliseconds between the game's events, and the QoS the phones subscribe at. A real game's
// balls are seconds apart: at 250 ms the broker hands each one out before the next comes; 20 and 2
// pile them up. The room page subscribes at 1; 0 shows what the acknowledgements cost.
void BM_RoomBrokerFiveThousandPhones(benchmark::State& state) {
    if (!room_test::Mosquitto::Installed()) {
        state.SkipWithError("mosquitto is not installed");
        return;
    }
    // Each phone is a socket here and one in mosquitto, which inherits this limit.
    const rlim_t limit = RaiseFileLimit(kPhones + 512);
    if (limit < static_cast<rlim_t>(kPhones + 64)) {
        state.SkipWithError(("open files are limited to " + std::to_string(limit)).c_str());
        return;
    }
    room_test::Mosquitto broker;
    if (!broker.ready()) {
        state.SkipWithError(("mosquitto did not start: " + broker.log()).c_str());
        return;
    }
    const room_test::FedGame game = room_test::Game75(7, 42);
    std::vector<eng::RoomEvent> events = {game.start};
    events.insert(events.end(), game.balls.begin(), game.balls.end());
    events.push_back(game.end);
    const auto pace = std::chrono::milliseconds(state.range(0));

    for (auto _ : state) {
        Shared shared(events.size());
        shared.first = events.front().index;
        std::string why;
        auto crowd = std::make_unique<Crowd>();
        const Clock::time_point joining = Clock::now();
        if (!Gather(*crowd, shared, broker.port(), static_cast<int>(state.range(1)), &why)) {
            shared.stop = true;
            state.SkipWithError(why.c_str());
            return;
        }
        const double joinSeconds = std::chrono::duration<double>(Clock::now() - joining).count();
        eng::RoomBroker::Def def;
        def.url = broker.Url(kRoom);
        std::unique_ptr<eng::RoomBroker> room = eng::RoomBroker::Start(def, &why);
        if (!room) {
            shared.stop = true;
            state.SkipWithError(why.c_str());
            return;
        }
        const Clock::time_point start = Clock::now();
        for (std::size_t k = 0; k < events.size(); ++k) {
            shared.pushed[k] = Clock::now().time_since_epoch().count();
            room->Push(events[k]);
            std::this_thread::sleep_for(pace);
        }
        const auto whole = [&] {
            std::size_t n = 0;
            for (const auto& r : crowd->readers) n += r->whole;
            return n;
        };
        const bool allIn = room_test::Until([&] { return whole() == kPhones; }, kBoundSeconds);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        shared.stop = true;
        for (auto& t : crowd->threads) t.join();
        crowd->threads.clear();
        std::vector<double> latency;
        for (const auto& r : crowd->readers)
            latency.insert(latency.end(), r->latency.begin(), r->latency.end());
        const bool inOrder = std::all_of(crowd->phones.begin(), crowd->phones.end(), [&](const Phone& p) {
            return p.inOrder && !p.refused && p.got == events.size();
        });
        state.counters["phones"] = kPhones;
        state.counters["events"] = static_cast<double>(events.size());
        state.counters["join_s"] = joinSeconds;
        state.counters["delivered"] = static_cast<double>(latency.size());
        state.counters["delivered_per_s"] = static_cast<double>(latency.size()) / seconds;
        state.counters["all_in_order"] = allIn && inOrder ? 1 : 0;
        state.counters["p50_ms"] = Percentile(latency, 0.5);
        state.counters["p99_ms"] = Percentile(latency, 0.99);
        state.counters["max_ms"] = Percentile(latency, 1);
        room.reset();
    }
}
BENCHMARK(BM_RoomBrokerFiveThousandPhones)
    ->Args({250, 1})
    ->Args({20, 1})
    ->Args({2, 1})
    ->Args({20, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
