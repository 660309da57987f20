// The winning patterns of both layouts, each with the ball of the draw that completed it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cards/Card.h"
#include "cards/Patterns.h"

namespace {

// "pattern@draw:ball" for each win, earliest first.
std::vector<std::string> Said(const cards::Card& c, const std::vector<int>& order) {
    std::vector<std::string> out;
    for (const cards::Win& w : cards::Wins(c, order))
        out.push_back(w.pattern + "@" + std::to_string(w.draw) + ":" + std::to_string(w.ball));
    return out;
}

TEST(Patterns, TableOfBothLayouts) {
    // B  I  N  G  O
    // 1 16 31 46 61
    // 2 17 32 47 62
    // 3 18  - 48 63
    // 4 19 33 49 64
    // 5 20 34 50 65
    const cards::Card c75 = *cards::CardOfNumbers(
        *cards::LayoutFor(75),
        {1, 16, 31, 46, 61, 2, 17, 32, 47, 62, 3, 18, 48, 63, 4, 19, 33, 49, 64, 5, 20, 34, 50, 65}, nullptr);
    // 1 10 20 30 40 / 15 50 60 70 80 / 2 25 35 45 90, each in its column by tens.
    const cards::Card c90 = *cards::CardOfNumbers(
        *cards::LayoutFor(90), {1, 10, 20, 30, 40, 15, 50, 60, 70, 80, 2, 25, 35, 45, 90}, nullptr);
    std::vector<int> every75(c75.cells.begin(), c75.cells.end());
    std::erase(every75, 0);
    every75.insert(every75.begin(), 70);  // a ball of no cell first
    const struct {
        const cards::Card* card;
        std::vector<int> order;
        std::vector<std::string> wins;
    } cases[] = {
        {&c75, {}, {}},
        {&c75, {1, 16, 31, 46}, {}},
        {&c75, {9, 1, 16, 31, 46, 61, 2}, {"row 1@6:61"}},
        {&c75, {3, 18, 48, 63}, {"row 3@4:63"}},  // the free centre counts
        {&c75, {31, 32, 75, 33, 34}, {"column N@5:34"}},
        {&c75, {1, 17, 49, 65}, {"diagonal@4:65"}},
        {&c75, {61, 47, 19, 5}, {"diagonal@4:5"}},
        {&c75, {65, 1, 61, 40, 5, 2}, {"four corners@5:5"}},
        // Won at the fourth ball and not called: later balls leave the draw that completed it.
        {&c75, {1, 2, 3, 4, 5, 16, 17, 18}, {"column B@5:5"}},
        {&c75,
         every75,
         {"row 1@6:61", "row 2@11:62", "row 3@15:63", "column B@21:5", "row 4@20:64", "column I@22:20",
          "column N@23:34", "column G@24:50", "diagonal@25:65", "diagonal@21:5", "four corners@25:65",
          "row 5@25:65", "column O@25:65", "full card@25:65"}},
        {&c90, {}, {}},
        {&c90, {15, 50, 60, 70, 3, 80}, {"one line@6:80"}},
        {&c90, {1, 10, 20, 30, 2, 25, 35, 45, 90, 40}, {"one line@9:90", "two lines@10:40"}},
        {&c90,
         {1, 10, 20, 30, 40, 15, 50, 60, 70, 80, 2, 25, 35, 45, 90},
         {"one line@5:40", "two lines@10:80", "full house@15:90"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.card->layout.balls) + " balls, " + std::to_string(c.order.size()) +
                     " drawn");
        std::vector<std::string> want = c.wins;
        std::vector<std::string> got = Said(*c.card, c.order);
        if (c.order == every75) {  // earliest first; only the set of wins and the full card's draw matter
            std::sort(want.begin(), want.end());
            std::sort(got.begin(), got.end());
        }
        EXPECT_EQ(got, want);
    }
    EXPECT_EQ(cards::DrawOf({5, 9, 12}, 12), 3);
    EXPECT_EQ(cards::DrawOf({5, 9, 12}, 7), 0);
}

}  // namespace
