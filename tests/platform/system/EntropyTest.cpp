/*
 * Draws 16 bytes twice and expects the draws to differ and the first not to be all zeros.
 */
#include "platform/system/Entropy.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

TEST(Entropy, TwoDrawsDiffer) {
    std::array<unsigned char, 16> a{}, b{};
    std::string error;
    ASSERT_TRUE(eng::Entropy(a.data(), a.size(), &error)) << error;
    ASSERT_TRUE(eng::Entropy(b.data(), b.size(), &error)) << error;
    EXPECT_NE(a, b);
    EXPECT_NE(a, (std::array<unsigned char, 16>{}));
}
