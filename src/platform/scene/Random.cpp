/*
 * Draws from the one generator; an empty or reversed range returns min and leaves its state
 * untouched.
 */
#include "platform/scene/Random.h"

namespace eng {

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // This distribution includes both ends: Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(gen_);
}

}  // namespace eng
