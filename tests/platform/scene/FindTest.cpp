/*
 * Checks how a scene finds objects and components by name, path, tag and class, and how the seeded
 * random generator behaves. The lookup tests share a fixture that builds a small tree before each
 * test and keeps raw pointers into it. Each test then changes the scene and asks again, so its
 * expected results depend on the order of its steps. The random tests need no scene and make their
 * own generators.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/scene/Random.h"
#include "support/TestEngine.h"

namespace {

using testing_support::TestEngine;

class FindTest : public ::testing::Test {
protected:
    void SetUp() override {
        te.Load([&](eng::Scene& s) {
            eng::Object& root = s.Create("Tablero");
            // Two objects named "T17": only the second has the picture.
            first17 = &s.Create("T17", &root);
            // "luces" hangs only under the first T17 and "imgF" only under the second. Whichever
            // T17 a path search meets first, one of the two paths forces it past a namesake that
            // lacks the next name.
            s.Create("luces", first17);
            second17 = &s.Create("T17");
            eng::Object& imgF = s.Create("imgF", second17);
            foto = &s.Create("foto", &imgF);
            imgF.SetActive(false);  // hidden objects are still found
            for (const char* n : {"1", "2", "3"}) s.Create(n, &root).SetTag("bola");
            // Shares the tag of the three objects above, so a tag search that included templates
            // would return 4 instead of 3.
            s.CreateTemplate("plantilla").SetTag("bola");
        });
    }
    TestEngine te;
    eng::Object* first17 = nullptr;
    eng::Object* second17 = nullptr;
    eng::Object* foto = nullptr;
};

TEST_F(FindTest, ByNameAndByPath) {
    eng::Scene& s = te.scene();
    EXPECT_EQ(s.Find("Tablero/T17"), first17);
    EXPECT_EQ(s.Find("T17/imgF/foto"), foto) << "a path's first name may match several objects";
    EXPECT_EQ(s.Find("foto"), foto) << "a bare name is found anywhere, nested or hidden";
    EXPECT_EQ(s.Find("T17/luces"), first17->Find("luces"));
    EXPECT_EQ(second17->Find("imgF/foto"), foto);
    // Each fails for its own reason: an unknown name, a missing last step, a step below a leaf, a
    // template, and "17", which is only part of the name T17.
    for (const char* missing : {"T18", "T17/imgF/nada", "imgF/foto/x", "plantilla", "Tablero/17"})
        EXPECT_EQ(s.Find(missing), nullptr) << missing;

    // No frame runs before the lookups below, so they see the effect of Destroy itself.
    s.Destroy(*second17);
    EXPECT_EQ(s.Find("foto"), nullptr) << "destroyed objects are gone at once, children too";
    EXPECT_EQ(s.Find("T17/imgF/foto"), nullptr);
    EXPECT_EQ(s.Find("T17"), first17);
}

TEST_F(FindTest, ByTag) {
    eng::Scene& s = te.scene();
    EXPECT_EQ(s.FindAllWithTag("bola").size(), 3u) << "templates are not found";
    EXPECT_EQ(s.FindWithTag("bola")->tag(), "bola");
    EXPECT_EQ(foto->tag(), "Untagged");
    EXPECT_EQ(s.FindWithTag("palas"), nullptr);
    s.Destroy(*s.Find("2"));
    std::set<std::string> names;
    for (eng::Object* o : s.FindAllWithTag("bola")) names.insert(o->name());
    EXPECT_EQ(names, (std::set<std::string>{"1", "3"}));
}

TEST(RandomTest, RangesStayInBoundsWithTheUpperIntegerExcluded) {
    eng::Random r(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        seen.insert(v);
        float f = r.Range(1.0f, 3.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 3.0f);
        int n = r.Range(-5, -3);
        ASSERT_TRUE(n == -5 || n == -4) << n;
    }
    // 2000 draws over four values make a missing one practically impossible, and the fixed seed
    // keeps the outcome repeatable.
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3})) << "every value in range comes up";
    // With equal bounds the excluded upper end would leave no value to draw; the bound itself
    // comes back.
    EXPECT_EQ(r.Range(7, 7), 7);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SameSeedSameSequence) {
    eng::Random a(9), b(9), c(10);
    std::vector<int> sa, sb, sc;
    for (int i = 0; i < 20; ++i) {
        sa.push_back(a.Range(0, 1000));
        sb.push_back(b.Range(0, 1000));
        sc.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
}

class Pieza : public eng::Behaviour<Pieza> {
public:
    int n = 0;
};

// Lookups by class are remembered between calls: each change to what they can find shows in the next.
TEST_F(FindTest, ByClassFollowsEveryChangeOfTheScene) {
    eng::Scene& s = te.scene();
    auto numbers = [&] {
        std::vector<int> out;
        for (Pieza* p : s.FindComponents<Pieza>()) out.push_back(p->n);
        return out;
    };
    EXPECT_TRUE(numbers().empty());
    EXPECT_EQ(s.FindComponent<Pieza>(), nullptr);
    first17->Add<Pieza>().n = 1;
    Pieza& hidden = foto->Add<Pieza>();
    hidden.n = 2;
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2})) << "added, hidden ones too, in the scene's order";
    eng::Object& tpl = s.CreateTemplate("molde");
    tpl.Add<Pieza>().n = 3;
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2})) << "a template's are not found";
    // The copy gets its own number, so a 3 in the results could only come from the template.
    s.Instantiate(tpl).Get<Pieza>()->n = 4;
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2, 4})) << "a copy's are";
    s.Destroy(hidden);
    EXPECT_EQ(numbers(), (std::vector<int>{1, 4})) << "a destroyed component is gone at once";
    s.Destroy(*first17);
    EXPECT_EQ(numbers(), (std::vector<int>{4})) << "so are a destroyed object's";
    te.Frames(1);
    EXPECT_EQ(numbers(), (std::vector<int>{4})) << "and once they are freed";
    EXPECT_EQ(s.FindComponent<Pieza>()->n, 4);
    // The new object's parent is older than the copy numbered 4, yet 5 is expected last: the order
    // follows creation, not the parent's place.
    s.Create("otra", second17).Add<Pieza>().n = 5;
    EXPECT_EQ(numbers(), (std::vector<int>{4, 5}));
}

}  // namespace
