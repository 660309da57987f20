// The game hosting its room through mosquitto: `bombo --room-broker` publishes the game's journal,
// a phone on the broker sees every ball once and in order, and its claim, sent to its own claims
// topic, is judged by the game and told back on the room's events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numeric>

#include "cards/Card.h"
#include "platform/net/RoomJson.h"
#include "room/BrokerMosquitto.h"
#include "room/RoomBombo.h"

namespace {

using eng::RoomJson;

const char* const kScript = R"(# scene: juego
press canvasBolas/btnTeclado
wait 0.5
press canvasBolasUI/zonaTeclado/teclado/btnHasta
press canvasBolasUI/zonaTeclado/teclado/btn1
press canvasBolasUI/zonaTeclado/teclado/btn5
press canvasBolasUI/zonaTeclado/teclado/btnIntro
until store.Publicidad == 2 within 0.1
press canvasBolasUI/zonaTeclado/teclado/btnIntro
until PanelBolas.numeroBolasSalen == 15 within 90
wait 6
press canvasUI/btnAuto
until CanvasUI.cuentaBolas == 15 within 400
until SalaJugadores.cantos == 1 within 600
)";

TEST(RoomHostedBroker, APhoneOnTheBrokerFollowsTheGameAndItsClaimIsJudged) {
    if (!room_test::Mosquitto::Installed())
        GTEST_SKIP() << "mosquitto is not installed (apt-get install mosquitto)";
    room_test::Mosquitto broker;
    ASSERT_TRUE(broker.ready()) << broker.log();
    const std::string room = "game-" + std::to_string(getpid());
    room_test::MqttPhone phone(broker.port(), "eva");
    ASSERT_TRUE(phone.connected());
    ASSERT_TRUE(phone.Subscribe("bombo/" + room + "/events"));

    room_test::RunningGame game("bombo-room-broker",
                                "--seed 3 --scene juego --room-broker '" + broker.Url(room) + "'", kScript);
    EXPECT_EQ(game.line().rfind("room: mqtt://", 0), 0u) << game.line();
    EXPECT_EQ(game.line().find("@"), std::string::npos) << "the line shows no password: " << game.line();

    // The phone's view: the balls of the game in play, their ids, the card set, the claims' verdicts.
    struct View {
        std::vector<int> balls;
        std::vector<std::int64_t> ids;
        std::string seed;
        std::vector<RoomJson> claims;
        bool ended = false;
    };
    const auto look = [&] {
        View v;
        for (const room_test::MqttPhone::Message& m : phone.messages()) {
            std::string why;
            const std::optional<RoomJson> e = RoomJson::Parse(m.body, &why);
            if (!e || !e->Find("type")) continue;
            const std::string type = e->Find("type")->string();
            if (type == "game" || type == "restart") v = View{};
            if (type == "game") v.seed = e->Find("cards")->Find("seed")->string();
            if (type == "ball") {
                v.balls.push_back(static_cast<int>(e->Find("n")->number()));
                v.ids.push_back(static_cast<std::int64_t>(e->Find("i")->number()));
            }
            if (type == "end") v.ended = true;
            if (type == "claim") v.claims.push_back(*e);
        }
        return v;
    };
    ASSERT_TRUE(room_test::Until([&] { return look().ended; }, 120)) << "balls: " << look().balls.size();
    View v = look();
    std::vector<int> sorted = v.balls;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all);

    // Every card's column B is out: a claim made before the first ball was seen is in time.
    const std::string serial = cards::SerialOf(*cards::ParseSeed(v.seed), *cards::LayoutFor(75), 4);
    ASSERT_TRUE(
        phone.Publish("bombo/" + room + "/claims/eva",
                      RoomJson::Writer().Add("name", "Eva").Add("serial", serial).Add("seen", 0).Text()));
    ASSERT_TRUE(room_test::Until([&] { return !look().claims.empty(); }, 60));
    v = look();
    EXPECT_EQ(v.claims[0].Find("name")->string(), "Eva");
    EXPECT_TRUE(v.claims[0].Find("confirmed")->boolean());
    std::string rest;
    EXPECT_EQ(game.Finish(&rest), 0) << rest;
}

}  // namespace
