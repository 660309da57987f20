// Where a row of pieces stands over its objects: each at its object when there is room, pieces
// too close spread evenly about their group's middle, and the row kept within its parent.
#include <gtest/gtest.h>

#include <vector>

#include "scenes/SobreObjetos.h"

namespace {

TEST(SobreObjetos, PiecesStandAtTheirObjectsOrShareTheRoom) {
    const struct {
        std::vector<float> quieren, quedan;
    } cases[] = {
        {{100, 300}, {100, 300}},                                     // room enough: each at its own
        {{100, 120}, {70, 150}},                                      // two too close: about their middle
        {{100, 300, 310}, {100, 265, 345}},                           // only the close ones move
        {{200, 210, 220}, {130, 210, 290}},                           // three about the middle one
        {{250, 280, 300, 460}, {196.667f, 276.667f, 356.667f, 460}},  // three together, the fourth clear
        {{10}, {40}},                                                 // kept within the row's left end
        {{995}, {960}},                                               // and its right end
        {{0, 0, 0}, {40, 120, 200}},                                  // crowded at an end, the gaps kept
        {{}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<float> got = SobreObjetos::Repartir(c.quieren, 80, 1000);
        ASSERT_EQ(got.size(), c.quedan.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.quedan[i], 1e-3f) << i;
    }
}

}  // namespace
