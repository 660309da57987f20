// A whole game in automatic mode under real physics: every ball of a full drum drawn once, none
// lost, and the end sign at the end.
#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>

#include "scenes/Demo.h"
#include "state/Keys.h"
#include "support/TestEngine.h"

namespace {

TEST(DrawGame, HundredBallsAreAllDrawnOnceAndNoneEscapes) {
    testing_support::TestEngine t(7);
    std::ostringstream log;
    const int result = scenes::RunDemo(t.engine(), 100, log);
    std::cout << log.str();
    EXPECT_EQ(result, 0);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(keys::GetInt(t.store(), keys::NumerosBombo, std::to_string(n)), 2) << "ball " << n;
    EXPECT_EQ(log.str().find("escaped:"), std::string::npos);
    EXPECT_NE(log.str().find("end sign at "), std::string::npos);
}

}  // namespace
