// Phones following a whole game through the room while others misbehave: every phone sees every
// ball once and in order, a phone that drops off gets what it missed, and the thread that feeds
// the room is never held up.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <numeric>
#include <thread>

#include "platform/net/RoomJson.h"
#include "platform/net/RoomServer.h"
#include "room/RoomGame.h"
#include "room/RoomPhones.h"

namespace {

using eng::RoomJson;
using eng::RoomServer;
using room_test::Phone;

// What a phone made of its stream: the events' indices, the balls with their draws, the end.
struct Seen {
    // Every event in the order received, those inside a snapshot included, so a repeat or a step
    // back shows up here.
    std::vector<std::int64_t> indices;
    std::vector<int> draws, balls;
    int snapshots = 0;
    bool ended = false;
};

// Every event must carry "i"; the type may be missing, as in the bulk and hand-off tests, and then
// only the index is recorded.
void Take(const RoomJson& e, Seen* s) {
    s->indices.push_back(static_cast<std::int64_t>(e.Find("i")->number()));
    const std::string type = e.Find("type") ? e.Find("type")->string() : "";
    if (type == "ball") {
        s->draws.push_back(static_cast<int>(e.Find("draw")->number()));
        s->balls.push_back(static_cast<int>(e.Find("n")->number()));
    }
    if (type == "end") s->ended = true;
}

// Unrolls a snapshot into its events and takes them just like live ones, so a phone that joined
// late can be compared with one that was there from the start. Pings carry no game event and are
// skipped. Data that does not parse fails the test but does not stop the reading.
Seen Read(const Phone& p) {
    Seen s;
    for (const room_test::Sse& e : p.events()) {
        if (e.type == "ping") continue;
        std::string why;
        const std::optional<RoomJson> v = RoomJson::Parse(e.data, &why);
        EXPECT_TRUE(v) << why << ": " << e.data;
        if (!v) continue;
        if (e.type == "snapshot") {
            ++s.snapshots;
            for (const RoomJson& item : v->Find("events")->items()) Take(item, &s);
        } else {
            Take(*v, &s);
        }
    }
    return s;
}

// -1 before the first id, so a phone that has received nothing never passes for one that reached
// an index.
std::int64_t LastId(const Phone& p) {
    return p.lastId().empty() ? -1 : std::stoll(p.lastId());
}

// Everything in 127.x.x.x is loopback, so each client can have an address of its own. Block 1 is
// for the phones, 2 for the stuck one, 3 for dropped connections and 4 for the flood.
std::string Address(int block, int n) {
    return "127.0." + std::to_string(block) + "." + std::to_string(n);
}

// Rude clients, until `stop`: a thousand connections opened and dropped (some mid-request), wrong
// tokens, huge bodies, floods of claims from one address, names long and full of markup. The
// answers each got, by status.
std::map<int, int> Misbehave(const RoomServer& room, const std::atomic<bool>& stop) {
    std::map<int, int> answers;
    const int port = room.port();
    const std::string t = room.token();
    // Nothing at all, a request line cut short, and a claim that promises 100 bytes of body and
    // sends one.
    const std::string partial[] = {"", "GET /ev",
                                   "POST /claim?t=" + t + " HTTP/1.1\r\nContent-Length: 100\r\n\r\n{"};
    const std::string claim = RoomJson::Writer()
                                  .Add("name", "<img src=x onerror=alert(1)>")
                                  .Add("serial", "3-1")
                                  .Add("seen", 5)
                                  .Text();
    // The last request is the only well-formed claim with the right token. The one before the two
    // short claims announces 900,000,000 bytes and sends no body.
    const std::string requests[] = {
        room_test::Get("/events?t=" + std::string(32, 'f')),
        room_test::PostClaim("x" + t, claim),
        room_test::PostClaim(t,
                             "{\"name\":\"" + std::string(10000, 'A') + "\",\"serial\":\"1-1\",\"seen\":1}"),
        "POST /claim?t=" + t +
            " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 900000000\r\n\r\n",
        room_test::PostClaim(t, "{\"name\":"),
        room_test::PostClaim(t, claim),
    };
    // Runs at least 1000 rounds even if `stop` comes sooner, and after those goes on with the
    // request batches alone until `stop` is set.
    for (int i = 0; i < 1000 || !stop; ++i) {
        if (i < 1000) {
            const int fd = room_test::Connect(port, Address(3, 1 + i % 200));
            if (fd < 0) continue;
            room_test::SendAll(fd, partial[i % 3]);
            close(fd);
        }
        if (i % 10 == 0)
            for (const std::string& r : requests)
                ++answers[room_test::Exchange(port, r, Address(4, 1)).status];
    }
    return answers;
}

TEST(RoomFollow, FiftyPhonesSeeEveryBallOnceAndInOrderWhateverOthersDo) {
    std::string why;
    auto room = RoomServer::Start(room_test::LoopbackRoom(), &why);
    ASSERT_TRUE(room) << why;
    const room_test::FedGame game = room_test::Game75(7, 123456);
    // The start is index 1 and the 75 balls are 2 to 76, so this is 77.
    const std::int64_t endIndex = game.end.index;

    std::vector<std::unique_ptr<Phone>> phones;
    for (int k = 0; k < 50; ++k) {
        phones.push_back(std::make_unique<Phone>());
        ASSERT_TRUE(phones.back()->Open(room->port(), room->token(), Address(1, k + 1)));
    }
    Phone late;
    // The dropper is one of the fifty, so the checks at the end hold for it as for the others.
    Phone& dropper = *phones[0];
    // A phone that never reads, its window tiny, open all game long.
    const int stuck = room_test::Connect(room->port(), Address(2, 1), 1024);
    ASSERT_GE(stuck, 0);
    room_test::SendAll(stuck, room_test::Get("/events?t=" + room->token()));

    std::atomic<int> pushed{0};
    std::atomic<bool> feedDone{false};
    std::map<int, int> answers;
    std::thread rude([&] { answers = Misbehave(*room, feedDone); });
    // Plain bools will do: only the readers thread touches them until it is joined, and the test
    // reads them after that.
    bool dropped = false, back = false, followed = false;
    std::thread readers([&] {
        std::vector<Phone*> all{&late};
        for (auto& p : phones) all.push_back(p.get());
        // One thread reads for all 51 phones. The callback both steers the drop, the return and
        // the late arrival, and says when everyone is done.
        followed = room_test::Follow(all, [&] {
            if (!dropped && LastId(dropper) >= 31) {  // after ball 30
                dropper.Drop();
                dropped = true;
            }
            // Waiting for 50 balls pushed leaves a gap to fill after a drop near ball 30. The last
            // id tells the room where to resume; a failed Open leaves `back` false and is tried
            // again.
            if (dropped && !back && pushed >= 50)
                back = dropper.Open(room->port(), room->token(), Address(1, 1), dropper.lastId());
            // Tried again until it connects, but not once the phone has received something, so a
            // lost connection is not hidden by a fresh start.
            if (late.fd() < 0 && pushed >= 40 && late.events().empty())
                late.Open(room->port(), room->token(), Address(1, 99));
            // The dropper keeps its old id while it is away and the late phone has -1, so
            // following cannot end before both are back and up to date.
            for (Phone* p : all)
                if (LastId(*p) != endIndex) return false;
            return true;
        });
    });

    // The game's thread: one event a frame or so, and the claims taken between.
    int heldBack = 0;
    std::vector<eng::RoomClaim> claims;
    room->Push(game.start);
    for (const eng::RoomEvent& e : game.balls) {
        room->Push(e);
        // Counts the pushes after which something still waited on the game's side; one is enough
        // to fail the test.
        heldBack += room->held() > 0;
        ++pushed;
        for (eng::RoomClaim& c : room->TakeClaims()) claims.push_back(std::move(c));
        // 75 pauses of 10 ms stretch the game to at least three quarters of a second, time for the
        // drop and the late arrival to happen in the middle of it.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    room->Push(game.end);
    // The order matters: `feedDone` is set only once the phones have finished, so the rude clients
    // keep at it for the whole game. After both joins, the phones and `answers` can be read
    // without locks.
    readers.join();
    feedDone = true;
    rude.join();
    close(stuck);

    EXPECT_TRUE(followed) << "some phone did not see the whole game";
    EXPECT_EQ(heldBack, 0) << "events waited on the game's side";
    EXPECT_TRUE(dropped && back);
    std::vector<int> draws(75);
    std::iota(draws.begin(), draws.end(), 1);
    for (std::size_t k = 0; k < phones.size(); ++k) {
        SCOPED_TRACE("phone " + std::to_string(k));
        const Seen s = Read(*phones[k]);
        // One snapshot for the dropper too: on its return it must get just the events it missed,
        // not the whole state again.
        EXPECT_EQ(s.snapshots, 1);
        EXPECT_EQ(s.balls, game.order);
        EXPECT_EQ(s.draws, draws);
        // Sorted with no two neighbours equal means strictly rising. A missing ball is caught by
        // the draws, which must be exactly 1 to 75.
        EXPECT_TRUE(std::is_sorted(s.indices.begin(), s.indices.end()) &&
                    std::adjacent_find(s.indices.begin(), s.indices.end()) == s.indices.end());
        EXPECT_TRUE(s.ended);
        EXPECT_EQ(phones[k]->status(), 200);
    }
    const Seen lateSeen = Read(late);
    EXPECT_EQ(lateSeen.snapshots, 1) << "a late phone starts from the whole state";
    EXPECT_EQ(lateSeen.balls, game.order);

    // Every rude request got the answer it deserved, and the flood of claims was throttled.
    for (const auto& [status, count] : answers)
        EXPECT_TRUE(status == 403 || status == 413 || status == 400 || status == 202 || status == 429)
            << count << " answers " << status;
    // A status that never came reads as 0 through operator[], and so fails the check.
    EXPECT_GT(answers[403], 0);
    EXPECT_GT(answers[413], 0);
    EXPECT_GT(answers[429], 0);
    // Collects the claims that came in after the last ball's turn.
    for (eng::RoomClaim& c : room->TakeClaims()) claims.push_back(std::move(c));
    ASSERT_FALSE(claims.empty());
    EXPECT_EQ(claims[0].name, "<img src=x onerror=alert(1)>");
    EXPECT_EQ(room_test::Exchange(room->port(), room_test::Get("/")).status, 200);
}

TEST(RoomFollow, APhoneThatStopsReadingIsLetGoAndTheOthersMissNothing) {
    std::string why;
    auto room = RoomServer::Start(room_test::LoopbackRoom(), &why);
    ASSERT_TRUE(room) << why;
    const int stuck = room_test::Connect(room->port(), Address(2, 1), 1024);
    ASSERT_GE(stuck, 0);
    room_test::SendAll(stuck, room_test::Get("/events?t=" + room->token()));
    Phone a, b;
    ASSERT_TRUE(a.Open(room->port(), room->token(), Address(1, 1)));
    ASSERT_TRUE(b.Open(room->port(), room->token(), Address(1, 2)));
    // One event each before anything is pushed: the snapshot a phone gets on opening.
    ASSERT_TRUE(room_test::Follow({&a, &b}, [&] { return a.events().size() + b.events().size() == 2; }));
    // The stuck phone's request may still be on its way in.
    ASSERT_TRUE(room_test::Follow(
        {}, [&] { return room->phones() == 3; }, 10));

    // Far more than the stuck phone's socket holds.
    const std::string bulk(16000, 'x');
    // 400 events of 16,000 characters make about 6.4 MB for each phone.
    constexpr int kEvents = 400;
    int heldBack = 0;
    for (int i = 1; i <= kEvents; ++i) {
        // Only the first event has the flag set, like the start event in Game75.
        room->Push({i, RoomJson::Writer().Add("bulk", bulk).Text(), i == 1});
        heldBack += room->held() > 0;
    }
    EXPECT_TRUE(room_test::Follow({&a, &b}, [&] { return LastId(a) == kEvents && LastId(b) == kEvents; }));
    EXPECT_TRUE(room_test::Follow(
        {}, [&] { return room->phones() == 2; }, 20))
        << "the stuck phone was kept";
    EXPECT_EQ(heldBack, 0);
    close(stuck);
}

TEST(RoomFollow, AHandOffOfOneEventStillSendsEveryEventInOrder) {
    std::string why;
    RoomServer::Def d = room_test::LoopbackRoom();
    d.waiting = 1;
    auto room = RoomServer::Start(d, &why);
    ASSERT_TRUE(room) << why;
    Phone p;
    ASSERT_TRUE(p.Open(room->port(), room->token(), Address(1, 1)));
    constexpr int kEvents = 3000;
    // No pause between 3000 pushes with room for one event in the hand-off, so this test checks
    // `held` only at the end.
    for (int i = 1; i <= kEvents; ++i) room->Push({i, RoomJson::Writer().Add("k", i).Text(), i == 1});
    // The game goes on calling once a frame, and whatever waited on its side goes then.
    EXPECT_TRUE(room_test::Follow({&p}, [&] {
        room->TakeClaims();
        return LastId(p) == kEvents;
    }));
    const Seen s = Read(p);
    std::vector<std::int64_t> all(kEvents);
    std::iota(all.begin(), all.end(), 1);
    // Comparing with the whole run 1 to 3000 catches a lost, repeated or misplaced event at once.
    EXPECT_EQ(s.indices, all);
    EXPECT_EQ(room->held(), 0u);
}

}  // namespace
