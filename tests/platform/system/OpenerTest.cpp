#include "platform/system/Opener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Opener, OnlyHttpAndHttpsAddressesWithAHostAreOpened) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://example.org/apps/bingo", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/x?y=1#z", true},
        {"", false},
        {"https://", false},
        {"https:///path", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"-https://example.org", false},
        {"market://details?id=x", false},
        {"https://example.org/apps?id=7&hl=es", true},
        // What a shell, or an opener that is a shell script, would read as commands.
        {"https://example.org/$(reboot)", false},
        {"https://example.org/`id`", false},
        {"https://example.org/a;id", false},
        {"https://example.org/a|id", false},
        {"https://example.org/a'b", false},
        {"https://example.org/a\"b", false},
        {"https://example.org/<a>", false},
        {"https://example.org/caf\xc3\xa9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(eng::Opener::Allowed(c.url), c.allowed);
        auto opener = eng::Opener::MakeRecording();
        EXPECT_EQ(opener->Open(c.url), c.allowed);
        EXPECT_EQ(opener->opened().size(), c.allowed ? 1u : 0u);
    }
    EXPECT_FALSE(eng::Opener::Allowed(std::string(3000, 'a').insert(0, "https://")));
}

TEST(Opener, TheSystemOpenerRunsItsProgramWithTheAddressAndNoShell) {
    // `true` stands in for the browser: it takes the address as an argument and exits.
    auto opener = eng::Opener::MakeSystem("true");
    EXPECT_FALSE(opener->recording());
    std::vector<std::string> unopened;
    opener->OnUnopened([&](const std::string& a) { unopened.push_back(a); });
    EXPECT_TRUE(opener->Open("https://example.org/x?a=1&b=2"));
    EXPECT_EQ(opener->opened().size(), 1u);
    EXPECT_FALSE(opener->Open("file:///bin/sh"));
    EXPECT_EQ(opener->opened().size(), 1u);
    EXPECT_TRUE(unopened.empty());

    // Without an opener program the address is handed to the listener, to be shown; a refused
    // address is not.
    auto missing = eng::Opener::MakeSystem("bombo-no-such-opener");
    missing->OnUnopened([&](const std::string& a) { unopened.push_back(a); });
    EXPECT_FALSE(missing->Open("https://example.org/help"));
    EXPECT_FALSE(missing->Open("https://example.org/$(id)"));
    EXPECT_TRUE(missing->opened().empty());
    EXPECT_EQ(unopened, std::vector<std::string>{"https://example.org/help"});

    // An opener program that fails is told once it has ended, when the opener is next polled.
    unopened.clear();
    auto failing = eng::Opener::MakeSystem("false");
    failing->OnUnopened([&](const std::string& a) { unopened.push_back(a); });
    EXPECT_TRUE(failing->Open("https://example.org/help"));
    for (int i = 0; i < 500 && unopened.empty(); ++i) {
        failing->Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(unopened, std::vector<std::string>{"https://example.org/help"});
    failing->Poll();
    EXPECT_EQ(unopened.size(), 1u);
}

}  // namespace
