#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The one seedable generator of the game, so `--seed` makes a whole run repeatable.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : seed_(seed), gen_(seed) {}
    void Seed(std::uint64_t seed) {
        seed_ = seed;
        gen_.seed(seed);
    }
    std::uint64_t seed() const { return seed_; }  // the last seed given
    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max].
    float Range(float min, float max);

private:
    std::uint64_t seed_;
    std::mt19937_64 gen_;
};

}  // namespace eng
