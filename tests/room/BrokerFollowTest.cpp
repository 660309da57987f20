// Phones following a whole game through Debian's mosquitto with the shipped room configuration:
// every phone sees every ball once and in order, one that joins late starts from the retained
// state, and a player cannot publish the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <thread>

#include "platform/net/RoomBroker.h"
#include "platform/net/RoomJson.h"
#include "room/BrokerMosquitto.h"
#include "room/RoomGame.h"

namespace {

using eng::RoomBroker;
using eng::RoomJson;
using room_test::Mosquitto;
using room_test::MqttPhone;

// What one phone made of a game, rebuilt from its stored messages by each call of Read. The
// indices come from the events topic alone, while the balls merge the retained state with the
// events, so a late phone can have every ball and yet few indices.
struct Seen {
    std::vector<std::int64_t> indices;  // of the events as they came
    std::vector<int> balls;             // the state's, then the events' after it
    int states = 0;                     // retained ones: those a phone gets on subscribing
    bool forged = false;                // something a player published
};

// A text that does not parse fails the test but does not stop it; the caller gets nullopt and
// passes over that message.
std::optional<RoomJson> Json(const std::string& text) {
    std::string why;
    std::optional<RoomJson> v = RoomJson::Parse(text, &why);
    EXPECT_TRUE(v) << why << ": " << text;
    return v;
}

// Folds one event into the phone's view, in index order. With a state that ended at index 42, a
// live event 42 is dropped as already counted and 43 is taken, so no ball is added twice.
void Take(const RoomJson& e, std::int64_t* last, Seen* s) {
    const auto i = static_cast<std::int64_t>(e.Find("i")->number());
    // Looked at before the index test, so that a forged event is noticed even when its index is an
    // old one.
    if (e.Find("forged")) s->forged = true;
    if (i <= *last) return;
    *last = i;
    if (e.Find("type") && e.Find("type")->string() == "ball")
        s->balls.push_back(static_cast<int>(e.Find("n")->number()));
}

// What a phone makes of its messages, as the page does: the state first, then the events after it.
Seen Read(const MqttPhone& p, const std::string& room) {
    // Built afresh from all the messages at each call, so it can be polled while more arrive; last
    // starts at -1 so that any index from 0 up counts as new.
    Seen s;
    std::int64_t last = -1;
    for (const MqttPhone::Message& m : p.messages()) {
        const std::optional<RoomJson> v = Json(m.body);
        if (!v) continue;
        if (m.topic == "bombo/" + room + "/state") {
            // A broker sets the retained flag only on what it sends in answer to a new
            // subscription; state updates that reach a phone already subscribed do not raise this
            // count.
            s.states += m.retained;
            if (v->Find("forged")) s.forged = true;
            for (const RoomJson& e : v->Find("events")->items()) Take(e, &last, &s);
        } else if (m.topic == "bombo/" + room + "/events") {
            // Noted before Take filters by index, so an event delivered twice or out of order
            // shows up here although the balls would hide it.
            s.indices.push_back(static_cast<std::int64_t>(v->Find("i")->number()));
            Take(*v, &last, &s);
        }
    }
    return s;
}

// The process id keeps apart the rooms of test programs that run at the same time: "follow" in
// process 4711 gives "follow-4711".
std::string RoomName(const char* what) {
    return std::string(what) + "-" + std::to_string(getpid());
}

// Each test gets a broker of its own, so no retained state passes from one test to the next. Host
// and Follower give the two sides of a room on it.
class BrokerFollow : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion here keeps the test body from running, so the bodies can
        // use broker_ without checking it.
        if (!Mosquitto::Installed()) GTEST_SKIP() << "mosquitto is not installed (apt-get install mosquitto)";
        broker_ = std::make_unique<Mosquitto>();
        ASSERT_TRUE(broker_->ready()) << "mosquitto did not start on 127.0.0.1:" << broker_->port() << ":\n"
                                      << broker_->log();
    }
    std::unique_ptr<RoomBroker> Host(const std::string& room) {
        RoomBroker::Def d;
        d.url = broker_->Url(room);
        std::string why;
        // Null when the host could not start, with the reason reported here; the tests assert on
        // the result before using it.
        auto b = RoomBroker::Start(d, &why);
        EXPECT_TRUE(b) << why;
        return b;
    }
    std::unique_ptr<MqttPhone> Follower(const std::string& room, const std::string& id) {
        auto p = std::make_unique<MqttPhone>(broker_->port(), id);
        EXPECT_TRUE(p->connected());
        // Events before state, so nothing published between the two is missed.
        EXPECT_TRUE(p->Subscribe("bombo/" + room + "/events"));
        EXPECT_TRUE(p->Subscribe("bombo/" + room + "/state"));
        return p;
    }
    // Destroyed after the test body's own hosts and phones, which therefore still have a broker to
    // disconnect from.
    std::unique_ptr<Mosquitto> broker_;
};

// Publishing is asynchronous, so the test pushes the game, waits until the host has published the
// end's index and then until each phone has it, and only then compares what they saw.
TEST_F(BrokerFollow, PhonesSeeEveryBallOnceAndInOrderAndALateOneStartsFromTheState) {
    const std::string room = RoomName("follow");
    auto host = Host(room);
    ASSERT_TRUE(host);
    std::vector<std::unique_ptr<MqttPhone>> phones;
    for (int k = 0; k < 20; ++k) phones.push_back(Follower(room, "phone-" + std::to_string(k)));
    // A player who tries to publish the room: its events and its retained state go nowhere.
    MqttPhone rogue(broker_->port(), "rogue");
    ASSERT_TRUE(rogue.connected());

    const room_test::FedGame game = room_test::Game75(7, 123456);
    // Set in the loop at k == 40, so the game needs more than 40 balls for the checks on it below.
    std::unique_ptr<MqttPhone> late;
    int heldBack = 0;
    host->Push(game.start);
    for (std::size_t k = 0; k < game.balls.size(); ++k) {
        host->Push(game.balls[k]);
        // Counts the pushes after which the host still held something back; a broker that keeps up
        // leaves this at 0.
        heldBack += host->held() > 0;
        host->TakeClaims();
        if (k == 30) {
            rogue.Publish("bombo/" + room + "/events",
                          "{\"i\":500,\"type\":\"ball\",\"n\":1,\"forged\":true}");
            rogue.Publish("bombo/" + room + "/state", "{\"forged\":true,\"events\":[]}", true);
        }
        // Ball 40 has just been pushed, so this phone can know the earlier ones only from the
        // retained state.
        if (k == 40) late = Follower(room, "late");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    host->Push(game.end);
    const std::int64_t endIndex = game.end.index;
    EXPECT_TRUE(room_test::Until([&] { return host->published() == endIndex; }))
        << "the broker did not take it all";
    const auto ended = [&](const MqttPhone& p) {
        // The end is looked for among the live events, as the state alone would not show that the
        // events topic was followed to its last message.
        const Seen s = Read(p, room);
        return !s.indices.empty() && s.indices.back() == endIndex;
    };
    EXPECT_TRUE(room_test::Until([&] {
        return ended(*late) && std::all_of(phones.begin(), phones.end(), [&](auto& p) { return ended(*p); });
    })) << "some phone did not see the whole game";

    EXPECT_EQ(heldBack, 0) << "events waited on the game's side";
    // The indices must run 1, 2, 3 and so on to the end's without a gap. A forged event 500 let
    // through would break this, and would also make Take drop the real balls after it.
    std::vector<std::int64_t> all(static_cast<std::size_t>(endIndex));
    std::iota(all.begin(), all.end(), 1);
    for (std::size_t k = 0; k < phones.size(); ++k) {
        SCOPED_TRACE("phone " + std::to_string(k));
        const Seen s = Read(*phones[k], room);
        EXPECT_EQ(s.indices, all);
        EXPECT_EQ(s.balls, game.order);
        EXPECT_FALSE(s.forged) << "a player's publish reached the room";
    }
    const Seen lateSeen = Read(*late, room);
    EXPECT_EQ(lateSeen.states, 1) << "a late phone gets the retained state at once";
    EXPECT_EQ(lateSeen.balls, game.order);
    EXPECT_FALSE(lateSeen.forged);
    ASSERT_FALSE(lateSeen.indices.empty());
    // With the start at index 1, balls[40] has index 42. The limit of 40 leaves room for the last
    // events still on their way when the phone subscribed, and still proves that it did not get
    // the game from its first event.
    EXPECT_GT(lateSeen.indices.front(), 40);
}

// Three claims are sent: a good one, one cut short and one from rui on ana's topic. Only the first
// may reach the host, the second gets a refusal, and rui's vanishes although the broker
// acknowledges the publish.
TEST_F(BrokerFollow, ClaimsComeThroughTheRoomsChecksAndOnlyFromThePhonesOwnTopic) {
    const std::string room = RoomName("claims");
    auto host = Host(room);
    ASSERT_TRUE(host);
    MqttPhone ana(broker_->port(), "ana"), rui(broker_->port(), "rui");
    ASSERT_TRUE(ana.connected() && rui.connected());
    ASSERT_TRUE(ana.Subscribe("bombo/" + room + "/answers/ana"));
    ASSERT_TRUE(rui.Subscribe("bombo/" + room + "/answers/#"));
    const std::string claim = "{\"name\":\"<b>Ana</b>\",\"serial\":\"3-1\",\"seen\":5}";
    ASSERT_TRUE(ana.Publish("bombo/" + room + "/claims/ana", claim));
    ASSERT_TRUE(ana.Publish("bombo/" + room + "/claims/ana", "{\"name\":"));
    // Rui cannot claim in Ana's name, nor read her answers.
    ASSERT_TRUE(rui.Publish("bombo/" + room + "/claims/ana", claim));

    std::vector<eng::RoomClaim> claims;
    // The claims are gathered at each poll because the host hands them over in batches; the wait
    // ends with ana's second answer, the one to the broken claim.
    EXPECT_TRUE(room_test::Until([&] {
        for (eng::RoomClaim& c : host->TakeClaims()) claims.push_back(std::move(c));
        return ana.messages().size() >= 2;
    }));
    // Nothing announces a message that was refused, so rui's claim gets 200 ms to turn up before
    // the claims are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    for (eng::RoomClaim& c : host->TakeClaims()) claims.push_back(std::move(c));
    ASSERT_EQ(claims.size(), 1u);
    // The name arrives with its markup as sent; whoever shows it has to escape it.
    EXPECT_EQ(claims[0].name, "<b>Ana</b>");
    EXPECT_EQ(claims[0].serial, "3-1");
    EXPECT_EQ(claims[0].seen, 5);
    EXPECT_EQ(claims[0].from, "mqtt:ana");
    const std::vector<MqttPhone::Message> answers = ana.messages();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].body, "{\"ok\":true,\"claim\":1}");
    EXPECT_NE(answers[1].body.find("not JSON"), std::string::npos) << answers[1].body;
    // The subscription to every answer was accepted, yet ana's two answers must not have been
    // delivered to it.
    EXPECT_TRUE(rui.messages().empty());
}

// Runs the page's client in node as a child process that prints one JSON line for each of three
// phones, and compares each line with the game.
TEST_F(BrokerFollow, ThePagesOwnClientFollowsOverWebSocketAndItsClaimIsAnswered) {
    namespace fs = std::filesystem;
    if (std::system("node --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "node is not installed";
    if (!fs::exists(BOMBO_SOURCE_DIR "/web/room/node_modules/mqtt"))
        GTEST_SKIP() << "the page's mqtt package is not installed (web/room/vendor.sh)";
    const std::string room = RoomName("page");
    auto host = Host(room);
    ASSERT_TRUE(host);
    const room_test::FedGame game = room_test::Game75(9, 777);
    // The page's phones join a game already under way: they start from the retained state.
    host->Push(game.start);
    for (std::size_t k = 0; k < 20; ++k) host->Push(game.balls[k]);
    // Waiting for ball 19 to be published ensures that the state the phones start from already
    // holds the first twenty.
    ASSERT_TRUE(room_test::Until([&] { return host->published() == game.balls[19].index; }));
    const std::string command = "node " BOMBO_SOURCE_DIR "/tests/room/BrokerPage.mjs ws://127.0.0.1:" +
                                std::to_string(broker_->wsPort()) + " " + room + " 3";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_TRUE(out);
    // Gives node time to join, so that the rest comes as live events. A slower start does no harm:
    // the state then simply holds more balls.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (std::size_t k = 20; k < game.balls.size(); ++k) {
        host->Push(game.balls[k]);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    host->Push(game.end);
    std::vector<std::string> lines;
    std::vector<eng::RoomClaim> claims;
    char line[8192];
    // fgets blocks until a phone prints its line or the program ends, so the claims are taken
    // between lines and once more at the end of the output. A line over 8191 characters would
    // count as two and fail the count of three.
    for (;;) {
        for (eng::RoomClaim& c : host->TakeClaims()) claims.push_back(std::move(c));
        if (!fgets(line, sizeof line, out)) break;
        lines.emplace_back(line);
    }
    EXPECT_EQ(pclose(out), 0);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& l : lines) {
        const std::optional<RoomJson> v = Json(l);
        ASSERT_TRUE(v);
        std::vector<int> balls;
        for (const RoomJson& n : v->Find("balls")->items()) balls.push_back(static_cast<int>(n.number()));
        EXPECT_EQ(balls, game.order) << l;
        EXPECT_EQ(v->Find("states")->number(), 1) << l;
        EXPECT_FALSE(v->Find("repeated")) << l;
        EXPECT_TRUE(v->Find("answer")->Find("ok")->boolean()) << l;
    }
    // Gathers any claims that the loop above had not yet taken when the output ended.
    EXPECT_TRUE(room_test::Until([&] {
        for (eng::RoomClaim& c : host->TakeClaims()) claims.push_back(std::move(c));
        return claims.size() == 3;
    }));
    for (const eng::RoomClaim& c : claims) EXPECT_EQ(c.from.rfind("mqtt:phone-", 0), 0u) << c.from;
}

TEST_F(BrokerFollow, AfterTheBrokerRestartsTheHostConnectsAgainAndPublishesTheWholeState) {
    const std::string room = RoomName("restart");
    RoomBroker::Def d;
    d.url = broker_->Url(room);
    d.timeout = 1;
    std::string why;
    auto host = RoomBroker::Start(d, &why);
    ASSERT_TRUE(host) << why;
    const room_test::FedGame game = room_test::Game75(5, 99);
    host->Push(game.start);
    for (std::size_t k = 0; k < 30; ++k) host->Push(game.balls[k]);
    ASSERT_TRUE(room_test::Until([&] { return host->published() == game.balls[29].index; }));
    // The broker goes, losing the retained state, and comes back before the next ball.
    ASSERT_TRUE(broker_->Restart());
    auto late = Follower(room, "late");
    // Whatever the late phone reads was published after the restart, as the broker had forgotten
    // the rest. The phone may subscribe before the host is back and then gets the state as a live
    // message, so the balls are compared and not the retained count.
    const std::vector<int> first(game.order.begin(), game.order.begin() + 30);
    EXPECT_TRUE(room_test::Until([&] { return Read(*late, room).balls == first; }))
        << "the host did not publish its state again";
    for (std::size_t k = 30; k < game.balls.size(); ++k) host->Push(game.balls[k]);
    host->Push(game.end);
    // The state may repeat balls the phone already has; Take drops them by index, so the order
    // still matches exactly.
    EXPECT_TRUE(room_test::Until([&] { return Read(*late, room).balls == game.order; }));
}

TEST_F(BrokerFollow, ANewHostClearsTheStateAnEarlierOneLeftAndAClosingOneSendsWhatItHad) {
    const std::string room = RoomName("again");
    const room_test::FedGame game = room_test::Game75(3, 1);
    {
        // The first host is closed at the end of this block, before the second starts on the same
        // room, and leaves its state retained at the broker.
        auto old = Host(room);
        ASSERT_TRUE(old);
        old->Push(game.start);
        old->Push(game.balls[0]);
        ASSERT_TRUE(room_test::Until([&] { return old->published() == game.balls[0].index; }));
    }
    auto host = Host(room);
    ASSERT_TRUE(host);
    auto phone = Follower(room, "phone");
    // Waits for the retained state itself: without it, the check for no balls would pass merely
    // because nothing had come yet.
    ASSERT_TRUE(room_test::Until([&] { return Read(*phone, room).states == 1; }));
    EXPECT_TRUE(Read(*phone, room).balls.empty()) << "a phone was shown the last game";
    // A host that closes the moment the game ends still tells the phones.
    host->Push(game.start);
    host->Push(game.balls[0]);
    host->Push(game.end);
    // Closed without waiting for published(), so the three events arrive only if closing sends
    // what is still queued.
    host.reset();
    EXPECT_TRUE(room_test::Until([&] { return Read(*phone, room).indices.size() == 3; }));
    EXPECT_EQ(Read(*phone, room).balls, std::vector<int>{game.order[0]});
}

// Start must return null in both cases and give a reason: for a refused login the refusal, for a
// port where nothing listens the address it tried.
TEST_F(BrokerFollow, AHostWithAWrongPasswordOrNoBrokerIsToldWhy) {
    struct Case {
        std::string url, says;
    };
    const Case cases[] = {
        {broker_->Url("r", "wrong"), "refused the user or password"},
        {"mqtt://127.0.0.1:" + std::to_string(room_test::FreePort()) + "/r", "127.0.0.1:"},
    };
    for (const Case& c : cases) {
        RoomBroker::Def d;
        d.url = c.url;
        d.timeout = 2;
        std::string why;
        EXPECT_FALSE(RoomBroker::Start(d, &why)) << c.url;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

}  // namespace
