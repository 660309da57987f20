// The phone page in headless Chromium against the real room: this test is the host, feeding the
// room as the game would while web/test/room.mjs plays the phone and says how far it got.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "cards/Card.h"
#include "platform/net/RoomJson.h"
#include "platform/net/RoomServer.h"
#include "platform/render/PngFile.h"
#include "platform/render/QrCode.h"
#include "room/RoomGame.h"
#include "room/RoomPhones.h"

namespace {

using eng::RoomJson;
using eng::RoomServer;

// The game's side: events numbered as they go, kept to be told again to a room started anew.
struct Host {
    std::unique_ptr<RoomServer> room;
    std::vector<eng::RoomEvent> sent;

    void Push(const std::string& json, bool fresh = false) {
        sent.push_back({static_cast<std::int64_t>(sent.size()) + 1, json, fresh});
        room->Push(sent.back());
    }
    std::vector<eng::RoomClaim> Claims() {
        for (int i = 0; i < 500; ++i) {
            if (std::vector<eng::RoomClaim> c = room->TakeClaims(); !c.empty()) return c;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }
};

std::string QrPicture(const std::string& url) {
    std::string why;
    const std::optional<eng::Texture> t = eng::QrCode::Paint({.text = url, .size = 300}, &why);
    EXPECT_TRUE(t) << why;
    // Named by the process: another checkout's tests may run beside these.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("bombo-room-qr-" + std::to_string(getpid()) + ".png"))
            .string();
    EXPECT_TRUE(eng::PngFile::Write(path, t->width(), t->height(), t->pixels(), &why)) << why;
    return path;
}

TEST(RoomPage, APhoneJoinsByTheCodeTakesACardSeesItMarkedAndClaimsInTime) {
    if (std::system("command -v node >/dev/null && command -v zbarimg >/dev/null") != 0)
        GTEST_SKIP() << "node or zbarimg (zbar-tools) is not installed";
    std::string why;
    Host host;
    host.room = RoomServer::Start(room_test::LoopbackRoom(), &why);
    ASSERT_TRUE(host.room) << why;
    const int port = host.room->port();
    const std::string token = host.room->token();
    const std::uint64_t cardSeed = 123456;
    const cards::Card card = cards::MakeSet(cardSeed, *cards::LayoutFor(75), 5).back();
    // Three balls off the card, then the first row's five.
    std::vector<int> first;
    for (int n = 1; first.size() < 3; ++n)
        if (std::find(card.cells.begin(), card.cells.end(), n) == card.cells.end()) first.push_back(n);
    first.insert(first.end(), card.cells.begin(), card.cells.begin() + 5);
    const room_test::FedGame game = room_test::Game75(9, cardSeed, first);
    host.Push(game.start.json, true);

    std::string cells;
    for (int n : card.cells) cells += (cells.empty() ? "" : ",") + std::to_string(n);
    const std::string name = "Ana <b>&amp; \"Bea\"";
    const char* shots = std::getenv("BOMBO_ROOM_SHOTS");
    const std::string qr = QrPicture(host.room->address().url());
    const std::string command = "node " BOMBO_SOURCE_DIR "/web/test/room.mjs " + qr + " " + card.serial +
                                " " + cells + " '" + name + "' " + (shots ? shots : "") + " 2>&1";
    FILE* phone = popen(command.c_str(), "r");
    ASSERT_TRUE(phone);
    std::string said, skip;
    char line[4096];
    while (std::fgets(line, sizeof line, phone)) {
        const std::string l(line,
                            std::strlen(line) - (std::strlen(line) && line[std::strlen(line) - 1] == '\n'));
        said += l + "\n";
        if (l.rfind("skip:", 0) == 0) skip = l;
        if (l == "ready") {
            for (int k = 0; k < 7; ++k) {
                host.Push(game.balls[static_cast<std::size_t>(k)].json);
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
            }
        } else if (l == "near") {
            host.Push(game.balls[7].json);
        } else if (l == "claimed") {
            const std::vector<eng::RoomClaim> claims = host.Claims();
            ASSERT_EQ(claims.size(), 1u);
            EXPECT_EQ(claims[0].name, name);
            EXPECT_EQ(claims[0].serial, card.serial);
            EXPECT_EQ(claims[0].seen, host.sent.back().index)
                << "the claim names the last ball the phone saw";
            host.Push(RoomJson::Writer()
                          .Add("type", "claim")
                          .Add("claim", claims[0].id)
                          .Add("name", claims[0].name)
                          .Add("serial", claims[0].serial)
                          .Add("pattern", "row 1")
                          .Add("ball", game.order[7])
                          .Add("verdict", "in time")
                          .Add("confirmed", true)
                          .Text());
        } else if (l == "confirmed") {
            host.room.reset();  // the game closed; the phone sees its room go
        } else if (l == "reconnecting") {
            // The game comes back on the same address and tells its journal again, and a ball more.
            RoomServer::Def d = room_test::LoopbackRoom();
            d.port = port;
            d.token = token;
            host.room = RoomServer::Start(d, &why);
            ASSERT_TRUE(host.room) << why;
            for (const eng::RoomEvent& e : host.sent) host.room->Push(e);
            host.Push(game.balls[8].json);
        }
    }
    const int status = pclose(phone);
    std::filesystem::remove(qr);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << skip;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(said.find("done"), std::string::npos) << said;
}

}  // namespace
