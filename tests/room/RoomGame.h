#pragma once
// A game as the room gets it from the game's journal: a new game, then the balls one by one, then
// the end, each a JSON event with its index.
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "platform/net/RoomJson.h"
#include "platform/net/RoomQueue.h"

namespace room_test {

struct FedGame {
    std::uint64_t cardSeed = 0;         // the seed of the card set in play
    std::vector<int> order;             // the balls in the order drawn
    eng::RoomEvent start;               // index 1
    std::vector<eng::RoomEvent> balls;  // indices 2, 3, ...
    eng::RoomEvent end;
};

inline std::string BallJson(int draw, int n) {
    const std::string letter(1, "BINGO"[(n - 1) / 15]);
    return eng::RoomJson::Writer()
        .Add("type", "ball")
        .Add("draw", draw)
        .Add("n", n)
        .Add("label", std::to_string(n))
        .Add("letter", letter)
        .Add("call", letter + " " + std::to_string(n))
        .Text();
}

// A 75-ball game; `order` puts balls first (in that order), the rest following shuffled by `seed`.
inline FedGame Game75(std::uint64_t seed, std::uint64_t cardSeed, const std::vector<int>& first = {}) {
    FedGame g;
    g.cardSeed = cardSeed;
    std::vector<int> rest(75);
    std::iota(rest.begin(), rest.end(), 1);
    std::shuffle(rest.begin(), rest.end(), std::mt19937_64(seed));
    g.order = first;
    for (int n : rest)
        if (std::find(first.begin(), first.end(), n) == first.end()) g.order.push_back(n);
    std::string set = "[";
    for (int n = 1; n <= 75; ++n) set += (n > 1 ? "," : "") + std::to_string(n);
    const std::string cards = eng::RoomJson::Writer()
                                  .Add("seed", std::to_string(cardSeed))
                                  .Add("balls", 75)
                                  .Add("printed", 24)
                                  .Text();
    g.start = {1,
               eng::RoomJson::Writer()
                   .Add("type", "game")
                   .Add("game", "g" + std::to_string(seed))
                   .Add("balls", 75)
                   .Add("kind", "numbers")
                   .Add("letters", true)
                   .AddRaw("set", set + "]")
                   .AddRaw("cards", cards)
                   .Add("fingerprint", "9f2c4e1a7b")
                   .Text(),
               true};
    for (std::size_t k = 0; k < g.order.size(); ++k) {
        const int draw = static_cast<int>(k) + 1;
        g.balls.push_back({draw + 1, BallJson(draw, g.order[k]), false});
    }
    g.end = {static_cast<std::int64_t>(g.order.size()) + 2,
             eng::RoomJson::Writer().Add("type", "end").Add("seed", std::to_string(seed)).Text(), false};
    return g;
}

}  // namespace room_test
