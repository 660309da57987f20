#include "platform/net/HttpProbe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/net/LocalHttpServer.h"

namespace {

using eng::HttpProbe;
using testing_support::LocalHttpServer;

// Polls as a frame loop would, a few milliseconds apart, until the request ends.
HttpProbe::State Settle(HttpProbe::Request& r, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (r.Poll() == HttpProbe::State::Running && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // If the deadline passes first this is still Running, so the caller's check fails instead of
    // the test hanging.
    return r.state();
}

TEST(HttpProbe, AnyAnswerReachesTheAddressWhateverItsStatus) {
    auto probe = HttpProbe::MakeNetwork();
    for (int status : {200, 301, 404, 500, 503}) {
        SCOPED_TRACE(status);
        LocalHttpServer server(status);
        HttpProbe::Request r = probe->Get(server.Url());
        EXPECT_EQ(r.state(), HttpProbe::State::Running);
        EXPECT_EQ(Settle(r), HttpProbe::State::Reached);
        EXPECT_EQ(r.status(), status);
        EXPECT_TRUE(r.error().empty());
        EXPECT_EQ(server.requests(), 1);
    }
}

TEST(HttpProbe, NoAnswerIsANetworkErrorThatNamesItsCause) {
    auto probe = HttpProbe::MakeNetwork();
    const struct {
        std::string url;
        const char* cause;
    } cases[] = {
        {LocalHttpServer::ClosedUrl(), "onnect"},  // refused
        {"ftp://127.0.0.1/", "ftp"},               // only http and https are asked
        {"http://", "URL"},
        {"", "URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpProbe::Request r = probe->Get(c.url);
        EXPECT_EQ(Settle(r), HttpProbe::State::Failed);
        EXPECT_EQ(r.status(), 0);
        EXPECT_NE(r.error().find(c.cause), std::string::npos) << r.error();
    }
    EXPECT_EQ(probe->requested().size(), std::size(cases));
}

TEST(HttpProbe, AHangingServerFailsAtTheTimeoutAndNoPollWaitsForIt) {
    LocalHttpServer server(LocalHttpServer::kHang);
    auto probe = HttpProbe::MakeNetwork({.timeout = 1});
    const auto start = std::chrono::steady_clock::now();
    HttpProbe::Request r = probe->Get(server.Url());
    double longest = 0;
    int polls = 0;
    while (true) {
        const auto before = std::chrono::steady_clock::now();
        const HttpProbe::State s = r.Poll();
        longest = std::max(longest,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count());
        ++polls;
        if (s != HttpProbe::State::Running) break;
        ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("hanging server: failed after %.2f s, %d polls, longest poll %.2f ms\n", took, polls,
                longest * 1000);
    EXPECT_EQ(r.state(), HttpProbe::State::Failed);
    EXPECT_NE(r.error().find("imed out"), std::string::npos) << r.error();
    EXPECT_GE(took, 0.9);
    EXPECT_GT(polls, 20);
    EXPECT_EQ(server.requests(), 1);
}

TEST(HttpProbe, AnAbandonedRequestClosesItsConnectionAndTheOthersGoOn) {
    LocalHttpServer hanging(LocalHttpServer::kHang);
    LocalHttpServer answering(204);
    auto probe = HttpProbe::MakeNetwork({.timeout = 5});
    HttpProbe::Request kept = probe->Get(answering.Url());
    {
        HttpProbe::Request dropped = probe->Get(hanging.Url());
        dropped.Poll();
    }
    EXPECT_EQ(Settle(kept), HttpProbe::State::Reached);
    EXPECT_EQ(kept.status(), 204);
    // The request can outlive its probe.
    HttpProbe::Request late = probe->Get(answering.Url());
    probe.reset();
    EXPECT_EQ(Settle(late), HttpProbe::State::Reached);
}

TEST(HttpProbe, TheRecordingProbeSendsNothingAndReachesEveryAddressANetworkCould) {
    LocalHttpServer server(500);
    auto probe = HttpProbe::MakeRecording();
    EXPECT_TRUE(probe->recording());
    HttpProbe::Request r = probe->Get(server.Url());
    EXPECT_EQ(r.Poll(), HttpProbe::State::Reached);
    EXPECT_EQ(r.status(), 200);
    EXPECT_EQ(server.requests(), 0);
    EXPECT_EQ(probe->requested(), std::vector<std::string>{server.Url()});

    // What no network could reach fails at once, as a network error.
    const struct {
        const char* url;
        HttpProbe::State state;
    } cases[] = {
        {"https://example.org/", HttpProbe::State::Reached},
        {"http://invalid.example.org/", HttpProbe::State::Reached},
        {"http://offline.invalid/", HttpProbe::State::Failed},
        {"https://a.b.INVALID./page", HttpProbe::State::Failed},
        {"http://invalid:8080/", HttpProbe::State::Failed},
        {"ftp://example.org/", HttpProbe::State::Failed},
        {"http:///path", HttpProbe::State::Failed},
        {"", HttpProbe::State::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        HttpProbe::Request q = probe->Get(c.url);
        EXPECT_EQ(q.Poll(), c.state);
        EXPECT_EQ(q.error().empty(), c.state == HttpProbe::State::Reached);
    }
}

}  // namespace
