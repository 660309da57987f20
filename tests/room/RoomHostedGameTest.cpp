// The game itself hosting the room: `bombo --headless --room 127.0.0.1:0` plays a 75-ball game that
// is closed and recovered midway, phones follow it over Server-Sent Events, and their claims are
// judged by the game against the balls it had called.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include "cards/Card.h"
#include "cards/Patterns.h"
#include "platform/net/RoomJson.h"
#include "room/RoomBombo.h"
#include "room/RoomPhones.h"

namespace {

using eng::RoomJson;
using room_test::Phone;

// Twelve balls, a claim judged, the game closed and recovered, every ball, then two more claims.
const char* const kScript = R"(# scene: juego
press canvasBolas/panIzqNumBolas/btn75
press canvasBolas/btnComenZar
until store.Publicidad == 2 within 0.1
press canvasBolas/btnComenZar
until PanelBolas.numeroBolasSalen == 75 within 90
until CanvasUI.cuentaBolasFin == 75 within 1
wait 6
press canvasUI/btnAuto
until CanvasUI.cuentaBolas == 12 within 400
until SalaJugadores.cantos == 1 within 60
restart
wait 1
press canvasBolasUI/btnRecupera
until store.Publicidad == 2 within 0.5
press canvasBolasUI/btnRecupera
wait 0.5
expect CanvasUI.cuentaBolas == 12
until CanvasUI.btnAjusteOn == 1 within 10
wait 1
press canvasUI/btnAuto
until CanvasUI.cuentaBolas == 75 within 1500
until SalaJugadores.cantos == 2 within 900
expect SalaJugadores.bingo != ""
until CanvasUI.btnAutoOn == 0 within 30
wait 2
press canvasUI/btnJugadores
expect SalaJugadores.panel == 1
screenshot QR.png
)";

// What a phone made of its stream, as the page makes it: a new game or a restart clears the board.
struct Board {
    std::vector<int> balls;         // in draw order
    std::vector<std::int64_t> ids;  // each ball's id
    std::string cardSeed;
    std::map<int, RoomJson> claims;   // by the room's claim number
    std::vector<std::int64_t> order;  // every id the phone got outside a snapshot
    int games = 0, restarts = 0, snapshots = 0;
    bool ended = false;
    std::string sealed, seed;  // the game's commitment, and its seed once told
    std::string fault;         // the first thing seen out of order
};

void Apply(const RoomJson& e, Board* b) {
    const std::string type = e.Find("type") ? e.Find("type")->string() : "";
    const auto id = static_cast<std::int64_t>(e.Find("i")->number());
    if (type == "game" || type == "restart") {
        b->balls.clear();
        b->ids.clear();
        b->ended = false;
        ++(type == "game" ? b->games : b->restarts);
        if (type == "game") b->cardSeed = e.Find("cards")->Find("seed")->string();
    } else if (type == "ball") {
        const int draw = static_cast<int>(e.Find("draw")->number());
        if (draw != static_cast<int>(b->balls.size()) + 1 && b->fault.empty())
            b->fault = "ball of draw " + std::to_string(draw) + " after " + std::to_string(b->balls.size());
        b->balls.push_back(static_cast<int>(e.Find("n")->number()));
        b->ids.push_back(id);
    } else if (type == "end") {
        b->ended = true;
    } else if (type == "claim") {
        b->claims[static_cast<int>(e.Find("claim")->number())] = e;
    }
    if (const RoomJson* s = e.Find("sealed")) b->sealed = s->string();
    if (type == "end" && e.Find("seed")) b->seed = e.Find("seed")->string();
}

Board Read(const Phone& p) {
    Board b;
    for (const room_test::Sse& e : p.events()) {
        if (e.type == "ping") continue;
        std::string why;
        const std::optional<RoomJson> v = RoomJson::Parse(e.data, &why);
        if (!v) {
            b.fault = why;
            continue;
        }
        if (e.type == "snapshot") {
            ++b.snapshots;
            for (const RoomJson& item : v->Find("events")->items()) Apply(item, &b);
            continue;
        }
        const auto id = static_cast<std::int64_t>(v->Find("i")->number());
        if (!b.order.empty() && id <= b.order.back() && b.fault.empty()) b.fault = "id " + std::to_string(id);
        b.order.push_back(id);
        Apply(*v, &b);
    }
    return b;
}

std::string Claim(const std::string& name, const std::string& serial, std::int64_t seen) {
    return RoomJson::Writer().Add("name", name).Add("serial", serial).Add("seen", seen).Text();
}

// The card of the set with the earliest win later than `after` balls, and that win.
std::pair<cards::Card, cards::Win> Earliest(std::uint64_t seed, const std::vector<int>& order, int after) {
    const std::vector<cards::Card> set = cards::MakeSet(seed, *cards::LayoutFor(75), 200);
    std::pair<cards::Card, cards::Win> best{set[0], {.draw = 1000}};
    for (const cards::Card& c : set) {
        const std::vector<cards::Win> wins = cards::Wins(c, order);
        if (!wins.empty() && wins[0].draw > after && wins[0].draw < best.second.draw) best = {c, wins[0]};
    }
    return best;
}

// What the claims' verdicts told the phones: one refused at the first ball, one in time at the ball
// that completed the card (`w`), one a ball later.
void CheckVerdicts(const std::map<int, RoomJson>& claims, const std::vector<int>& order, int w) {
    const RoomJson& refused = claims.at(1);
    EXPECT_FALSE(refused.Find("valid")->boolean());
    EXPECT_FALSE(refused.Find("confirmed")->boolean());
    EXPECT_NE(refused.Find("verdict")->string().find("no tiene jugada"), std::string::npos);
    const RoomJson& inTime = claims.at(2);
    EXPECT_EQ(inTime.Find("name")->string(), "<b>Ana</b>");
    EXPECT_TRUE(inTime.Find("confirmed")->boolean());
    EXPECT_EQ(static_cast<int>(inTime.Find("draw")->number()), w);
    EXPECT_NE(inTime.Find("verdict")->string().find("a tiempo"), std::string::npos);
    const RoomJson& late = claims.at(3);
    EXPECT_TRUE(late.Find("valid")->boolean());
    EXPECT_FALSE(late.Find("inTime")->boolean());
    EXPECT_NE(late.Find("verdict")->string().find("tarde, tras la bola " +
                                                  std::to_string(order[static_cast<std::size_t>(w)])),
              std::string::npos)
        << late.Find("verdict")->string();
}

std::string Decoded(const std::string& png) {
    std::string read;
    if (FILE* z = popen(("zbarimg --quiet --raw " + png + " 2>/dev/null").c_str(), "r")) {
        for (char buf[256]; std::fgets(buf, sizeof buf, z);) read += buf;
        pclose(z);
    }
    return read;
}

class RoomHostedGame : public ::testing::Test {
protected:
    void SetUp() override {
        std::string script = kScript;
        script.replace(script.find("QR.png"), 6, qr_);
        game_ = std::make_unique<room_test::RunningGame>(
            "bombo-room-game", "--room 127.0.0.1:0 --seed 5 --size 1280x720 --scene juego", script);
        room_ = game_->line();
        ASSERT_EQ(room_.rfind("room: http://127.0.0.1:", 0), 0u) << room_;
        port_ = std::stoi(room_.substr(23));
        token_ = room_.substr(room_.find("?t=") + 3, 32);
        for (int k = 0; k < 5; ++k) {
            phones_.push_back(std::make_unique<Phone>());
            ASSERT_TRUE(phones_.back()->Open(port_, token_, "127.0.2." + std::to_string(k + 1)));
            all_.push_back(phones_.back().get());
        }
    }
    void TearDown() override { std::filesystem::remove(qr_); }
    int Post(const std::string& from, const std::string& name, const std::string& serial, std::int64_t seen) {
        return room_test::Exchange(port_, room_test::PostClaim(token_, Claim(name, serial, seen)), from)
            .status;
    }
    // Follows the game to its end: a claim at the first ball, for a card that cannot have won yet;
    // the first phone drops off at ball 20 of the recovered game and comes back at ball 30 with the
    // last id it had. What the second phone saw.
    Board FollowToTheEnd() {
        bool early = false, dropped = false, back = false;
        Board watch;
        const bool followed = room_test::Follow(
            all_,
            [&] {
                watch = Read(*phones_[1]);
                const std::size_t n = watch.balls.size();
                if (!early && n >= 1) {
                    early = true;
                    const cards::Layout l75 = *cards::LayoutFor(75);
                    const std::string serial = cards::SerialOf(*cards::ParseSeed(watch.cardSeed), l75, 3);
                    EXPECT_EQ(Post("127.0.3.1", "Eva", serial, watch.ids[0]), 202);
                }
                if (!dropped && n >= 20 && watch.games == 2) {
                    dropped = true;
                    phones_[0]->Drop();
                }
                if (dropped && !back && n >= 30)
                    back = phones_[0]->Open(port_, token_, "127.0.2.1", phones_[0]->lastId());
                return watch.ended && n == 75;
            },
            600);
        EXPECT_TRUE(followed) << "balls seen: " << watch.balls.size();
        EXPECT_TRUE(back);
        return watch;
    }

    const std::string qr_ =
        (std::filesystem::temp_directory_path() / ("bombo-room-qr-" + std::to_string(getpid()) + ".png"))
            .string();
    std::unique_ptr<room_test::RunningGame> game_;
    std::string room_, token_;
    int port_ = 0;
    std::vector<std::unique_ptr<Phone>> phones_;
    std::vector<Phone*> all_;
};

TEST_F(RoomHostedGame, PhonesFollowARecoveredGameAndTheirClaimsAreJudged) {
    const Board watch = FollowToTheEnd();
    ASSERT_EQ(watch.balls.size(), 75u);
    // A claim in time for the card that won first, at the ball that completed it, and the same
    // claim a ball later; names are shown as plain text.
    const std::vector<int> order = watch.balls;
    const auto [card, win] = Earliest(*cards::ParseSeed(watch.cardSeed), order, 0);
    ASSERT_LT(win.draw, 75);
    const std::size_t w = static_cast<std::size_t>(win.draw);
    EXPECT_EQ(Post("127.0.3.2", "<b>Ana</b>", card.serial, watch.ids[w - 1]), 202);
    EXPECT_EQ(Post("127.0.3.3", "Luis", card.serial, watch.ids[w]), 202);
    ASSERT_TRUE(room_test::Follow(
        all_, [&] { return Read(*phones_[1]).claims.size() == 3; }, 120));

    for (const auto& p : phones_) {
        const Board b = Read(*p);
        EXPECT_EQ(b.fault, "");
        EXPECT_EQ(b.balls, order);
        EXPECT_EQ(b.restarts, 2);  // the game opened, closed and opened again: its board cleared
        EXPECT_EQ(b.games, 2);     // the game, then the same game recovered
        EXPECT_EQ(b.sealed.size(), 64u) << "the commitment, from the drum's closing on";
        EXPECT_EQ(b.seed.size(), 32u) << "the seed, told at the end";
    }
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 75u);
    // The phone that came back got what it missed, not the whole state again.
    EXPECT_EQ(Read(*phones_[0]).snapshots, 1);
    CheckVerdicts(Read(*phones_[1]).claims, order, win.draw);
    for (const room_test::Sse& e : phones_[1]->events()) EXPECT_EQ(e.data.find("<b>"), std::string::npos);

    std::string rest;
    EXPECT_EQ(game_->Finish(&rest), 0) << rest;
    // A phone's camera reads the room's address off the players panel.
    if (std::system("command -v zbarimg >/dev/null 2>&1") == 0) {
        EXPECT_EQ(Decoded(qr_), room_.substr(6, room_.find(' ', 6) - 6) + "\n");
    }
}

}  // namespace
