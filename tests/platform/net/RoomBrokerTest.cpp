#include "platform/net/RoomBroker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using eng::RoomBroker;

TEST(RoomBroker, ReadsItsAddress) {
    struct Case {
        std::string text;
        std::string user, password, host;
        int port;
        std::string room;
    };
    const Case cases[] = {
        {"mqtt://hall.local:1883/friday", "", "", "hall.local", 1883, "friday"},
        {"mqtt://10.0.0.5/r1", "", "", "10.0.0.5", 1883, "r1"},
        {"mqtt://host:s3cret@broker:8883/Room_2-b", "host", "s3cret", "broker", 8883, "Room_2-b"},
        {"mqtt://host@broker:1/x", "host", "", "broker", 1, "x"},
    };
    for (const Case& c : cases) {
        RoomBroker::Url u;
        std::string why;
        ASSERT_TRUE(RoomBroker::ParseUrl(c.text, &u, &why)) << c.text << ": " << why;
        EXPECT_EQ(u.user, c.user);
        EXPECT_EQ(u.password, c.password);
        EXPECT_EQ(u.host, c.host);
        EXPECT_EQ(u.port, c.port);
        EXPECT_EQ(u.room, c.room);
    }
}

TEST(RoomBroker, RefusesAnAddressNamingWhatIsWrong) {
    struct Case {
        std::string text, says;
    };
    const Case cases[] = {
        {"http://hall:1883/r", "not an mqtt:// address"},
        {"hall:1883/r", "not an mqtt:// address"},
        {"mqtt://hall:1883", "expected mqtt://"},
        {"mqtt://hall:1883/", "expected mqtt://"},
        {"mqtt://hall:1883/a/b", "expected mqtt://"},
        {"mqtt://hall:1883/r#", "expected mqtt://"},
        {"mqtt://hall:1883/r+", "expected mqtt://"},
        {"mqtt://hall:port/r", "expected mqtt://"},
        {"mqtt://hall:0/r", "port 0 is not from 1 to 65535"},
        {"mqtt://hall:70000/r", "port 70000 is not from 1 to 65535"},
        {"mqtt://:1883/r", "expected mqtt://"},
    };
    for (const Case& c : cases) {
        RoomBroker::Url u;
        std::string why;
        EXPECT_FALSE(RoomBroker::ParseUrl(c.text, &u, &why)) << c.text;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.text << ": " << why;
        EXPECT_NE(why.find(c.text), std::string::npos) << why;
    }
    std::string why;
    EXPECT_FALSE(RoomBroker::Start({.url = "mqtt://hall"}, &why));
    EXPECT_NE(why.find("expected mqtt://"), std::string::npos) << why;
}

TEST(RoomBroker, WritesThePhonePageForAStaticHost) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("bombo-room-page-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string why;
    ASSERT_TRUE(eng::Room::WritePage(BOMBO_SOURCE_DIR "/web/room", (dir / "room").string(), &why)) << why;
    for (const char* name : {"index.html", "room.js", "cards.js", "room.css"}) {
        std::ifstream a(fs::path(BOMBO_SOURCE_DIR "/web/room") / name), b(dir / "room" / name);
        std::stringstream x, y;
        x << a.rdbuf();
        y << b.rdbuf();
        EXPECT_EQ(x.str(), y.str()) << name;
    }
    EXPECT_FALSE(fs::exists(dir / "room" / "package.json"));
    EXPECT_FALSE(eng::Room::WritePage((dir / "none").string(), (dir / "out").string(), &why));
    EXPECT_NE(why.find("no phone page"), std::string::npos) << why;
    fs::remove_all(dir);
}

}  // namespace
