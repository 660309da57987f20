// Card sets, serials and cards typed by hand, for both layouts.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "cards/Card.h"

namespace {

using cards::Card;
using cards::Layout;

// Checks the card rules from three sides: sets generated from a seed, cards looked up again by
// serial, and cards built from typed numbers. Cells are held row by row with 0 for a blank, and
// cards::Fault gives an empty string for a valid card or else the reason. Refusals are tested by
// their wording, so a changed message or a changed order of checks fails here. L dereferences the
// layout lookup unchecked, so pass it 75 or 90 as these tests do.
Layout L(int balls) {
    return *cards::LayoutFor(balls);
}

TEST(Cards, SetsAreValidDifferentAndRepeatable) {
    const struct {
        int balls;
        std::uint64_t seed;
        int count;
    } cases[] = {{75, 1, 300}, {75, 18446744073709551615ull, 40}, {90, 7, 300}, {90, 0, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balls) + " balls, seed " + std::to_string(c.seed));
        const std::vector<Card> set = cards::MakeSet(c.seed, L(c.balls), c.count);
        ASSERT_EQ(set.size(), static_cast<std::size_t>(c.count));
        std::set<std::vector<int>> alike;
        std::set<std::string> serials;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const Card& card = set[i];
            EXPECT_EQ(cards::Fault(card), "") << card.serial;
            // Card numbers in serials count from 1, while the vector counts from 0.
            EXPECT_EQ(card.serial, cards::SerialOf(c.seed, L(c.balls), static_cast<int>(i) + 1));
            alike.insert(card.cells);
            serials.insert(card.serial);
            if (c.balls == 90)  // the standard layout: each column reads upwards from the top
                for (int col = 0; col < 9; ++col)
                    for (int r = 0, last = 0; r < 3; ++r)
                        if (const int n = card.At(r, col); n > 0) {
                            // Blanks are skipped and leave last alone: a column of 23, blank, 24
                            // compares 24 with 23.
                            EXPECT_GT(n, last) << card.serial;
                            last = n;
                        }
        }
        EXPECT_EQ(alike.size(), set.size()) << "no two cards alike";
        EXPECT_EQ(serials.size(), set.size());
        // The same seed gives the same set, and a smaller set is the start of a bigger one.
        const std::vector<Card> again = cards::MakeSet(c.seed, L(c.balls), 10);
        for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i], set[i]);
        // For the largest seed, c.seed + 1 wraps round to 0, which is well defined for unsigned
        // numbers and still a different seed.
        EXPECT_FALSE(cards::MakeSet(c.seed + 1, L(c.balls), 1)[0] == set[0]);
    }
}

// The generator is our own and integer only: these cards are the same on every platform.
TEST(Cards, ASeedNamesTheSameCardsEverywhere) {
    const Card a = cards::MakeSet(42, L(75), 1)[0];
    const Card b = cards::MakeSet(42, L(90), 2)[1];
    // Five rows of five; the 0 at index 12 is the free centre.
    EXPECT_EQ(a.cells, (std::vector<int>{8,  30, 36, 55, 67, 15, 29, 34, 60, 68, 14, 27, 0,
                                         54, 72, 4,  21, 37, 52, 63, 10, 19, 35, 47, 62}));
    // Three rows of nine, each with five numbers and four blanks.
    EXPECT_EQ(b.cells, (std::vector<int>{0, 11, 23, 30, 0, 52, 0,  76, 0,  2,  14, 0, 32, 0,
                                         0, 66, 0,  85, 5, 0,  24, 0,  48, 58, 68, 0, 0}));
    EXPECT_EQ(a.serial, "1-4");
    EXPECT_EQ(b.serial, "2-0");
}

TEST(Cards, SerialsNameTheirCardOrAreRefused) {
    const Layout l = L(75);
    const std::vector<Card> set = cards::MakeSet(9, l, 30);
    std::string why;
    // The second form drops the dash: "30-" plus its check digit is typed as "30" plus that digit,
    // and must find the same card.
    for (const std::string& typed :
         {set[29].serial, set[29].serial.substr(0, 2) + set[29].serial.substr(3)}) {
        const auto card = cards::CardOfSerial(9, l, typed, &why);
        ASSERT_TRUE(card) << typed << ": " << why;
        EXPECT_EQ(*card, set[29]);
    }
    // The true check digit plus one, with 9 wrapping to 0, so it stays a single digit and is
    // certain to be wrong.
    const std::string wrongCheck = "30-" + std::to_string((set[29].serial.back() - '0' + 1) % 10);
    // Card 1001 carries its own check digit, since substr(5) cuts off "1001-", so it is refused
    // for its number and not for its check.
    const struct {
        std::string serial;
        std::string says;
    } bad[] = {
        {wrongCheck, "no card " + wrongCheck + " in the set 9 of 75 balls"},
        {"0-0", "no card 0-0 in the set 9 of 75 balls"},
        {"1001-" + cards::SerialOf(9, l, 1001).substr(5), "no card 1001-"},
        {"7", "a serial is a card number and a check digit, as 12-7: \"7\""},
        {"", "a serial is a card number and a check digit"},
        {"12-x", "a serial is digits and a dash, as 12-7: \"12-x\""},
    };
    for (const auto& b : bad) {
        // Cleared so that a message left by the case before cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(cards::CardOfSerial(9, l, b.serial, &why)) << b.serial;
        EXPECT_NE(why.find(b.says), std::string::npos) << b.serial << ": " << why;
    }
}

TEST(Cards, TypedCardsAreCheckedNumberByNumber) {
    // Typed row by row with the centre left out, so the third row has four numbers: 3, 18, 48, 63.
    // Index 12 is therefore 48 in column G, not the centre as it is in Card::cells.
    const std::vector<int> good75{1,  16, 31, 46, 61, 2,  17, 32, 47, 62, 3,  18,
                                  48, 63, 4,  19, 33, 49, 64, 5,  20, 34, 50, 65};
    // Five numbers to a row, blanks not typed. 70 is the only number in its column, so replacing
    // it with 42 leaves 70-79 empty while 40, 42 and 45 still sit in different rows. Replacing it
    // with 85 empties that column too, yet the clash with 80 in row 2 is what must be reported.
    const std::vector<int> good90{1, 10, 20, 30, 40, 15, 50, 60, 70, 80, 2, 25, 35, 45, 90};
    // Takes the vector by value, so the good card stays unchanged for the other cases.
    auto with = [](std::vector<int> v, std::size_t i, int n) {
        v[i] = n;
        return v;
    };
    auto first = [](const std::vector<int>& v, std::size_t k) {
        return std::vector<int>(v.begin(), v.begin() + k);
    };
    const struct {
        int balls;
        std::vector<int> numbers;
        std::string says;  // empty: a valid card
    } cases[] = {
        {75, good75, ""},
        {90, good90, ""},
        {75, with(good75, 3, 76), "76 is not a ball of 1-75"},
        {75, with(good75, 3, 0), "0 is not a ball of 1-75"},
        {75, with(good75, 5, 1), "1 is typed twice"},
        {75, with(good75, 1, 40), "row 1, column I: 40 is not in 16-30"},
        {75, with(good75, 12, 35), "row 3, column G: 35 is not in 46-60"},
        {75, first(good75, 23), "a card of 75 balls holds 24 numbers, not 23"},
        {90, with(good90, 4, 91), "91 is not a ball of 1-90"},
        {90, with(good90, 1, 5), "row 1: 1 and 5 are both in 1-9"},
        {90, with(good90, 8, 85), "row 2: 85 and 80 are both in 80-90"},
        {90, with(good90, 14, 15), "15 is typed twice"},
        {90, with(good90, 8, 42), "no number in column 70-79"},
        {90, first(good90, 10), "a card of 90 balls holds 15 numbers, not 10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        std::string why;
        const auto card = cards::CardOfNumbers(L(c.balls), c.numbers, &why);
        // Compared whole, unlike the serial messages; for a valid card it also shows that why is
        // left empty.
        EXPECT_EQ(why, c.says);
        EXPECT_EQ(card.has_value(), c.says.empty());
        if (card) {
            EXPECT_EQ(cards::Fault(*card), "");
        }
    }
    // A card with a filled centre is no 75-ball card.
    Card c = *cards::CardOfNumbers(L(75), good75, nullptr);
    // Index 12 is row 3, column N. 40 lies in that column's 31-45 and is nowhere else on the card,
    // so the filled centre is the one thing wrong.
    c.cells[12] = 40;
    EXPECT_EQ(cards::Fault(c), "row 3, column N: the centre is free, not 40");
}

}  // namespace
