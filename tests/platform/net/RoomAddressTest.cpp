#include "platform/net/RoomAddress.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using eng::RoomAddress;

TEST(RoomAddress, ReadsTheAddressToListenOn) {
    const struct {
        std::string text;
        bool ok;
        std::string host;
        int port;
    } cases[] = {
        {"", true, "0.0.0.0", 0},          {"127.0.0.1:0", true, "127.0.0.1", 0},
        {":8080", true, "0.0.0.0", 8080},  {"192.168.1.20", true, "192.168.1.20", 0},
        {"localhost:80", false, "", 0},    {"127.0.0.1:", false, "", 0},
        {"127.0.0.1:65536", false, "", 0}, {"127.0.0.1:8o", false, "", 0},
        {"1.2.3.4.5:80", false, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string host, why;
        int port = -1;
        ASSERT_EQ(RoomAddress::ParseListen(c.text, &host, &port, &why), c.ok) << why;
        if (c.ok) {
            EXPECT_EQ(host, c.host);
            EXPECT_EQ(port, c.port);
        } else {
            EXPECT_NE(why.find("room address \"" + c.text + "\""), std::string::npos) << why;
        }
    }
}

TEST(RoomAddress, PicksTheHomeNetworkOverOtherAddresses) {
    using I = RoomAddress::Interface;
    const I lo{"lo", "127.0.0.1", true, true};
    const I link{"eth1", "169.254.3.4", true, false};
    const I docker{"docker0", "172.17.0.1", true, false};
    const I wifi{"wlan0", "192.168.1.20", true, false};
    const I wifiDown{"wlan1", "192.168.7.7", false, false};
    const I office{"eth0", "10.1.2.3", true, false};
    const I pub{"eth2", "203.0.113.9", true, false};
    const struct {
        std::vector<I> interfaces;
        std::optional<std::string> chosen;
    } cases[] = {
        {{lo, docker, office, wifi}, "192.168.1.20"},
        {{lo, pub, docker, office}, "10.1.2.3"},
        {{lo, pub, docker}, "172.17.0.1"},
        {{lo, pub}, "203.0.113.9"},
        {{lo, link, wifiDown}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RoomAddress::LocalNetwork(c.interfaces), c.chosen);
}

TEST(RoomAddress, TellsPhonesWhereToGoOrThatNoneCan) {
    using I = RoomAddress::Interface;
    const std::vector<I> home{{"lo", "127.0.0.1", true, true}, {"wlan0", "192.168.1.20", true, false}};
    const std::vector<I> alone{{"lo", "127.0.0.1", true, true}};
    const struct {
        std::string host;
        std::vector<I> interfaces;
        std::string line;
    } cases[] = {
        {"0.0.0.0", home, "room: http://192.168.1.20:8080/?t=ab12"},
        {"192.168.1.20", alone, "room: http://192.168.1.20:8080/?t=ab12"},
        {"0.0.0.0", alone,
         "room: http://127.0.0.1:8080/?t=ab12 (no local network address: only this machine can join)"},
        {"127.0.0.1", home,
         "room: http://127.0.0.1:8080/?t=ab12 (a loopback address: only this machine can join)"},
    };
    for (const auto& c : cases) {
        const RoomAddress a(c.host, 8080, "ab12", c.interfaces);
        EXPECT_EQ(a.Line(), c.line);
        EXPECT_EQ(a.reachable(), c.line.find('(') == std::string::npos);
    }
}

TEST(RoomAddress, TokensAreLongRandomAndNeverRepeat) {
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        std::string why;
        const std::string t = RoomAddress::NewToken(&why);
        ASSERT_EQ(t.size(), 32u) << why;
        EXPECT_EQ(t.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_TRUE(seen.insert(t).second);
    }
}

}  // namespace
