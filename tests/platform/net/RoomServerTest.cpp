/*
 * Runs real rooms on the loopback interface and talks to them in raw HTTP. Each request goes
 * through Exchange, and its reply is checked for status, body and headers; accepted claims are
 * then collected with TakeClaims. The other tests cover how Start reports a failure, through a
 * false result and a reason, and what address a running room gives out.
 */
#include "platform/net/RoomServer.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/net/RoomJson.h"
#include "room/RoomPhones.h"

namespace {

using eng::RoomServer;
using room_test::Exchange;
using room_test::Get;
using room_test::PostClaim;

std::string Claim(const std::string& name) {
    return eng::RoomJson::Writer().Add("name", name).Add("serial", "12-7").Add("seen", 3).Text();
}

TEST(RoomServer, AnswersOnlyThePageAndItsTwoEndpoints) {
    std::string why;
    auto room = RoomServer::Start(room_test::LoopbackRoom(), &why);
    ASSERT_TRUE(room) << why;
    const std::string t = room->token();
    // The page is read from the source tree, so that the served body can be compared with the
    // file's whole text.
    std::ifstream page(BOMBO_SOURCE_DIR "/web/room/index.html");
    const std::string index((std::istreambuf_iterator<char>(page)), {});
    // The chunk size is hexadecimal: 2000 announces the 0x2000, or 8192, bytes that follow. No
    // Content-Length is sent, so the size shows only as the body is read.
    const std::string chunkedHuge =
        "POST /claim?t=" + t +
        " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nTransfer-Encoding: chunked\r\n\r\n" + "2000\r\n" +
        std::string(0x2000, 'x') + "\r\n0\r\n\r\n";
    // The order of the cases matters, as the sender's address is worked out from a case's place.
    // An empty body matches any answer. Of the two long names, the one of 10 000 characters is
    // refused for its size with 413, while the one of 300 gets as far as the check of the name and
    // fails with 400. The replace() swaps the 11 characters of "POST /claim" for the stream's path
    // and keeps the token behind it.
    const struct {
        std::string what, request;
        int status;
        std::string body;  // a part of the answer's body
    } cases[] = {
        {"the page", Get("/"), 200, index},
        {"the page by name", Get("/index.html?t=" + t), 200, index},
        {"a file not in the page", Get("/secret.txt"), 404, ""},
        {"a way out of the page's folder", Get("/../CMakeLists.txt"), 404, ""},
        {"an escaped way out", Get("/%2e%2e/CMakeLists.txt"), 404, ""},
        {"a hidden file", Get("/.git"), 404, ""},
        {"a folder", Get("/web/room/index.html"), 404, ""},
        {"the stream without a token", Get("/events"), 403, "wrong token"},
        {"the stream with a wrong token", Get("/events?t=" + std::string(32, '0')), 403, "wrong token"},
        {"the stream with a token's start", Get("/events?t=" + t.substr(0, 31)), 403, "wrong token"},
        {"a claim with a wrong token", PostClaim("nope", Claim("Ana")), 403, "wrong token"},
        {"a claim", PostClaim(t, Claim("Ana")), 202, "\"ok\":true"},
        {"a name with markup", PostClaim(t, Claim("<script>alert('x')</script>")), 202, "\"ok\":true"},
        {"a name of 10 000 characters", PostClaim(t, Claim(std::string(10000, 'n'))), 413, ""},
        {"a name too long", PostClaim(t, Claim(std::string(300, 'n'))), 400, "name: longer than 40"},
        {"malformed JSON", PostClaim(t, "{\"name\":\"Ana\","), 400, "the claim is not JSON"},
        {"a body said to be huge",
         "POST /claim?t=" + t +
             " HTTP/1.1\r\nHost: x\r\nConnection: close\r\nContent-Length: 100000000\r\n\r\n",
         413, ""},
        {"a huge body in chunks", chunkedHuge, 413, ""},
        {"a claim as a GET", Get("/claim?t=" + t), 404, ""},
        {"the stream as a POST", PostClaim(t, "{}").replace(0, 11, "POST /events"), 404, ""},
        {"another method", "DELETE /claim?t=" + t + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 404,
         ""},
    };
    // Each from an address of its own, so that no allowance of claims runs out.
    int from = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const room_test::Reply r = Exchange(room->port(), c.request, "127.0.0." + std::to_string(from++));
        EXPECT_EQ(r.status, c.status) << r.head;
        EXPECT_NE(r.body.find(c.body), std::string::npos) << r.body.substr(0, 200);
        // This header is expected on refusals too; the content policy is checked only where a page
        // is served.
        EXPECT_NE(r.head.find("X-Content-Type-Options: nosniff"), std::string::npos);
        if (c.status == 200) {
            EXPECT_NE(r.head.find("Content-Security-Policy: default-src 'self'"), std::string::npos);
        }
    }
    std::vector<eng::RoomClaim> claims = room->TakeClaims();
    // Just the two claims answered with 202 may arrive here; the refused ones leave nothing
    // behind.
    ASSERT_EQ(claims.size(), 2u);
    EXPECT_EQ(claims[0].name, "Ana");
    // The markup is handed over as it was sent, so whoever shows the name has to escape it.
    EXPECT_EQ(claims[1].name, "<script>alert('x')</script>");
    // The claim with markup is case 12 counting from 0, and the first case uses 2 as its last
    // number, so this one came from 14. A case put in before it shifts this sum.
    EXPECT_EQ(claims[1].from, "127.0.0." + std::to_string(2 + 12));
}

TEST(RoomServer, SaysWhyItCannotStart) {
    std::string why;
    RoomServer::Def d = room_test::LoopbackRoom();
    d.pageDir = "/nonexistent/room";
    EXPECT_FALSE(RoomServer::Start(d, &why));
    EXPECT_NE(why.find("no phone page in \"/nonexistent/room\""), std::string::npos) << why;

    auto first = RoomServer::Start(room_test::LoopbackRoom(), &why);
    ASSERT_TRUE(first) << why;
    d = room_test::LoopbackRoom();
    // `first` has to stay alive here, since it is what holds the port. The reason is cleared so
    // that the text checked next can only come from this attempt.
    d.port = first->port();
    why.clear();
    EXPECT_FALSE(RoomServer::Start(d, &why)) << "two rooms share port " << d.port;
    EXPECT_NE(why.find("room: cannot listen on 127.0.0.1:" + std::to_string(d.port)), std::string::npos)
        << why;

    d.host = "192.0.2.1";  // an address of no interface here
    // Port 0 lets the system choose a free port, so only the host can make this start fail.
    d.port = 0;
    EXPECT_FALSE(RoomServer::Start(d, &why));
    EXPECT_NE(why.find("room: cannot listen on 192.0.2.1:0"), std::string::npos) << why;
}

TEST(RoomServer, TellsTheAddressWithItsRealPortAndAFreshToken) {
    std::string why;
    auto a = RoomServer::Start(room_test::LoopbackRoom(), &why);
    auto b = RoomServer::Start(room_test::LoopbackRoom(), &why);
    // Both rooms run at the same time from equal settings, so the differing ports and tokens below
    // must come from each start itself.
    ASSERT_TRUE(a && b) << why;
    EXPECT_NE(a->port(), 0);
    EXPECT_NE(a->port(), b->port());
    EXPECT_NE(a->token(), b->token());
    EXPECT_EQ(a->address().url(), "http://127.0.0.1:" + std::to_string(a->port()) + "/?t=" + a->token());
    // rfind with position 0 looks only at the beginning, so this asks whether the line starts with
    // the text; more may follow the address.
    EXPECT_EQ(a->address().Line().rfind("room: " + a->address().url(), 0), 0u);
}

}  // namespace
