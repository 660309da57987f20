#include "platform/net/RoomClaims.h"

#include <gtest/gtest.h>

namespace {

using eng::RoomClaims;
using Clock = std::chrono::steady_clock;

std::string Body(const std::string& name, const std::string& serial = "12-7",
                 const std::string& seen = "30") {
    return "{\"name\":\"" + name + "\",\"serial\":\"" + serial + "\",\"seen\":" + seen + "}";
}

TEST(RoomClaims, TakesAClaimAsThePhoneSentIt) {
    RoomClaims claims({});
    const Clock::time_point now = Clock::now();
    const auto a = claims.Offer("192.168.1.30", Body(" <b>Ana</b> & \\\"Ñ\\\" "), 41, now);
    EXPECT_EQ(a.status, 202);
    EXPECT_EQ(a.body, "{\"ok\":true,\"claim\":1}");
    const std::vector<eng::RoomClaim> got = claims.Take();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].id, 1);
    EXPECT_EQ(got[0].name, "<b>Ana</b> & \"Ñ\"");
    EXPECT_EQ(got[0].serial, "12-7");
    EXPECT_EQ(got[0].seen, 30);
    EXPECT_EQ(got[0].latest, 41);
    EXPECT_EQ(got[0].from, "192.168.1.30");
    EXPECT_EQ(got[0].at, now);
    EXPECT_TRUE(claims.Take().empty());
}

TEST(RoomClaims, RefusesAMalformedClaimNamingItsFault) {
    const struct {
        std::string body;
        std::string why;
    } cases[] = {
        {"{\"name\":", "the claim is not JSON"},
        {"[1,2]", "the claim is not a JSON object"},
        {"{\"serial\":\"1-2\",\"seen\":1}", "name: a text is needed"},
        {Body("   "), "name: empty"},
        {Body(std::string(41, 'x')), "name: longer than 40 characters"},
        {Body(std::string(40, 'x')).replace(9, 2, "\\u0007"), "name: holds a control character"},
        {Body("Ana", ""), "serial: empty"},
        {Body("Ana", "12-7<script>"), "serial: at most 16 letters, digits and dashes"},
        {Body("Ana", "1234567890-1234567"), "serial: at most 16 letters, digits and dashes"},
        {"{\"name\":\"Ana\",\"serial\":7,\"seen\":1}", "serial: a text is needed"},
        {Body("Ana", "1-2", "-1"), "seen: a whole number from 0 is needed"},
        {Body("Ana", "1-2", "2.5"), "seen: a whole number from 0 is needed"},
        {Body("Ana", "1-2", "\"3\""), "seen: a whole number from 0 is needed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        RoomClaims claims({});
        const auto a = claims.Offer("10.0.0.2", c.body, 0, Clock::now());
        EXPECT_EQ(a.status, 400);
        EXPECT_NE(a.body.find(c.why), std::string::npos) << a.body;
        EXPECT_TRUE(claims.Take().empty());
    }
}

TEST(RoomClaims, AllowsAFewClaimsASecondFromOneAddress) {
    RoomClaims claims({.perSecond = 3});
    const Clock::time_point t0 = Clock::now();
    std::vector<int> statuses;
    for (int i = 0; i < 5; ++i) statuses.push_back(claims.Offer("10.0.0.2", Body("Ana"), 0, t0).status);
    EXPECT_EQ(statuses, (std::vector<int>{202, 202, 202, 429, 429}));
    // Another phone has its own allowance; this one gets one back a third of a second later.
    EXPECT_EQ(claims.Offer("10.0.0.3", Body("Bea"), 0, t0).status, 202);
    EXPECT_EQ(claims.Offer("10.0.0.2", Body("Ana"), 0, t0 + std::chrono::milliseconds(340)).status, 202);
    EXPECT_EQ(claims.Offer("10.0.0.2", Body("Ana"), 0, t0 + std::chrono::milliseconds(340)).status, 429);
    // Refused claims spend it too, so a flood of junk is no cheaper.
    EXPECT_EQ(claims.Offer("10.0.0.4", "junk", 0, t0).status, 400);
    EXPECT_EQ(claims.Offer("10.0.0.4", "junk", 0, t0).status, 400);
    EXPECT_EQ(claims.Offer("10.0.0.4", "junk", 0, t0).status, 400);
    EXPECT_EQ(claims.Offer("10.0.0.4", Body("Cai"), 0, t0).status, 429);
    EXPECT_EQ(claims.Take().size(), 5u);
}

TEST(RoomClaims, HoldsNoMoreThanTheGameHasRoomFor) {
    RoomClaims claims({.perSecond = 1000, .waiting = 4});
    const Clock::time_point now = Clock::now();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(claims.Offer("10.0.0.2", Body("Ana"), 0, now).status, 202);
    const auto full = claims.Offer("10.0.0.2", Body("Ana"), 0, now);
    EXPECT_EQ(full.status, 503);
    EXPECT_NE(full.body.find("claim again"), std::string::npos);
    EXPECT_EQ(claims.Take().size(), 4u);
    EXPECT_EQ(claims.Offer("10.0.0.2", Body("Ana"), 0, now).status, 202);
    EXPECT_EQ(claims.Take()[0].id, 5);
}

TEST(RoomClaims, ForgetsQuietAddressesSoThousandsCannotFillIt) {
    RoomClaims claims({.perSecond = 1, .waiting = 100000});
    const Clock::time_point t0 = Clock::now();
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(claims
                      .Offer("10.1." + std::to_string(i / 256) + "." + std::to_string(i % 256), Body("Ana"),
                             0, t0 + std::chrono::seconds(i / 1000))
                      .status,
                  202)
            << i;
    EXPECT_EQ(claims.Take().size(), 5000u);
}

}  // namespace
