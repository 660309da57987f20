// The ball sets of the game scene: one template per ball type, balls printed with their own atlas
// cell under one shared material per set, standing in the tubes, and the board's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/BallArt.h"
#include "art/CardArt.h"
#include "control/Tablero.h"
#include "draw/Cuenco.h"
#include "looks/ColorCuston.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "scenes/BallSets.h"
#include "scenes/DrumLayout.h"
#include "support/EnJuego.h"

namespace {

using pictures::AtlasGrid;
using pictures::BallArt;
using pictures::BallSet;
using pictures::CardArt;
using pictures::Look;

// Each test gets a freshly loaded game scene that has run one frame, and reads the balls in two
// forms: the templates, found by name, and the live set, found by tag. Templates show how a set is
// made; the live set shows what the look buttons and the physics do with it.
class BallLooks : public EnJuego {
protected:
    BallLooks() : EnJuego({.seed = 4, .cargarAlEmpezar = true, .frames = 1}) {}
    void SetUp() override {
        // The base builds the scene the board is looked up in, so it has to run first.
        EnJuego::SetUp();
        board = &Get<Tablero>();
    }
    // Nested objects are passed over, so only the root of a set can match. The result is null when
    // no template has that name; the first test asserts on this, while the later ones dereference
    // the result directly.
    const eng::Object* Template(const std::string& name) {
        for (auto& o : t.scene().objects())
            if (o->isTemplate() && !o->parent() && o->name() == name) return o.get();
        return nullptr;
    }
    // The templates carry this same tag, so the helper relies on the tag lookup passing over them.
    // Call it again after a look button, since the press may have replaced the set.
    eng::Object* Set() { return t.scene().FindWithTag("bolaPadre"); }
    // Presses a look button of the ball-set panel.
    void Press(const char* name) {
        eng::Object* o = t.scene().Find(name);
        ASSERT_NE(o, nullptr) << name;
        ASSERT_NE(o->Get<eng::Button>(), nullptr) << name;
        // The handler is called directly, with no pointer event, so the button's place on screen
        // and whatever covers it play no part.
        o->Get<eng::Button>()->onClick();
        t.RunFor(0.1);  // the material routine waits 0.05 s
    }
    Tablero* board = nullptr;
};

// The greatest distance of a vertex from the mesh's own origin, before any object scale; callers
// multiply by the scale they care about. A mesh without vertices gives 0.
float MeshRadius(const eng::Mesh& m) {
    float r = 0;
    for (const eng::Vec3& p : m.positions) r = std::max(r, p.Length());
    return r;
}

TEST_F(BallLooks, EachTypeHasATemplateOfPrintedBallsUnderItsSharedMaterial) {
    const AtlasGrid numbers = BallArt::Get(BallSet::Numbers).grid();
    const AtlasGrid letters = BallArt::Get(BallSet::Letters).grid();
    struct Case {
        const char* name;
        const eng::Object* field;
        int count;
        AtlasGrid grid;
        // Null marks a card set: its balls use two materials of their own, so the loop takes grid,
        // cell and material from CardArt instead of from this row.
        std::shared_ptr<eng::Material> material;
        std::shared_ptr<eng::Texture> texture;
    };
    // Each set whose name ends in R expects the same material and texture as its plain partner, so
    // dressing one dresses the other.
    const Case cases[] = {
        {"instBolaColor", board->instBolaColor, 100, numbers, board->matBolasColor, board->textuColor},
        {"instBolaABC", board->instBolaABC, 27, letters, board->matBolasABC, board->textuColorABC},
        {"instBolaCus", board->instBolaCus, 100, numbers, board->matBolasColorEmi, board->textuColorCus},
        {"instBolaABCcus", board->instBolaABCcus, 27, letters, ColorCuston::instancia->matBolaABCcus,
         board->textuCusABC},
        {"instBolaCarta", board->instBolaCarta, 100, {}, nullptr, nullptr},
        {"instBolaColorR", board->instBolaColorR, 100, numbers, board->matBolasColor, board->textuColor},
        {"instBolaABCR", board->instBolaABCR, 27, letters, board->matBolasABC, board->textuColorABC},
        {"instBolaCusR", board->instBolaCusR, 100, numbers, board->matBolasColorEmi, board->textuColorCus},
        {"instBolaCartaR", board->instBolaCartaR, 100, {}, nullptr, nullptr},
    };
    // These compare pointers: the board must hold the very atlas BallArt hands out, not an equal
    // copy.
    EXPECT_EQ(board->textuColor, BallArt::Get(BallSet::Numbers).Atlas(Look::Color));
    EXPECT_EQ(board->textuColorMadera, BallArt::Get(BallSet::Numbers).Atlas(Look::Wood));
    EXPECT_EQ(board->textuMaderaABC, BallArt::Get(BallSet::Letters).Atlas(Look::Wood));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const eng::Object* set = Template(c.name);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(c.field, set);
        EXPECT_EQ(set->tag(), "bolaPadre");
        // Fatal on a mismatch, because the loop below indexes the children up to this count.
        ASSERT_EQ(static_cast<int>(set->children().size()), c.count);
        for (int n = 1; n <= c.count; ++n) {
            // Order is part of the contract: ball n is child n - 1, so ball 1 is child 0 and ball
            // 100 is child 99.
            const eng::Object& ball = *set->children()[n - 1];
            ASSERT_EQ(ball.name(), std::to_string(n));
            EXPECT_EQ(ball.tag(), "bola");
            const auto* r = ball.Get<eng::MeshRenderer>();
            ASSERT_TRUE(r && r->mesh && r->material) << n;
            // Every set is the same size in the drum, whatever its balls' own scale.
            const float scale = ball.transform().localScale().x;
            // The collider radius is in the ball's local units, so a set with a smaller mesh and
            // collider passes as long as its scale makes up for it. The mesh is measured the same
            // way below, which keeps what is seen and what collides the same size.
            EXPECT_NEAR(ball.Get<eng::SphereCollider>()->radius() * scale, scenes::drum::kBallRadius, 1e-5)
                << n;
            EXPECT_NEAR(MeshRadius(*r->mesh) * scale, scenes::drum::kBallRadius, 1e-4) << n;
            // The ball is printed from its own cell only.
            const bool card = c.material == nullptr;
            // Cards are spread over two atlases, so the grid depends on the card as well as on the
            // set.
            const AtlasGrid grid = card ? CardArt::BallGrid(CardArt::AtlasOf(n)) : c.grid;
            const int cell = card ? CardArt::CellOf(n) : BallArt::CellOf(n);
            const eng::Vec2 lo = grid.UvMin(cell), hi = grid.UvMax(cell);
            for (const eng::Vec2& uv : r->mesh->uvs)
                ASSERT_TRUE(uv.x > lo.x && uv.x < hi.x && uv.y > lo.y && uv.y < hi.y) << n;
            if (card) {
                // Ball 1 is the reference for cards on atlas 0 and ball 100 for the others, so the
                // whole set may use just two materials. The check after the loop makes sure those
                // two differ.
                EXPECT_EQ(
                    r->material,
                    set->children()[CardArt::AtlasOf(n) == 0 ? 0 : 99]->Get<eng::MeshRenderer>()->material);
                EXPECT_EQ(r->material->mainTexture, CardArt::Get(false).BallAtlas(CardArt::AtlasOf(n)));
            } else {
                EXPECT_EQ(r->material, c.material) << n;
            }
        }
        // Card sets are skipped here because their textures were already compared ball by ball.
        if (c.material) {
            EXPECT_EQ(c.material->mainTexture, c.texture);
        }
    }
    // The two card materials are distinct.
    EXPECT_NE(Template("instBolaCarta")->children()[0]->Get<eng::MeshRenderer>()->material,
              Template("instBolaCarta")->children()[99]->Get<eng::MeshRenderer>()->material);
}

TEST_F(BallLooks, BoardPicturesAreThePaintedOnesByBallNumber) {
    const BallArt& numbers = BallArt::Get(BallSet::Numbers);
    const BallArt& letters = BallArt::Get(BallSet::Letters);
    const struct {
        const char* name;
        const Tablero::Fotos& fotos;
        const std::vector<std::shared_ptr<eng::Sprite>>& painted;
    } cases[] = {
        {"imgBolasColor", board->imgBolasColor, numbers.Pictures(Look::Color)},
        {"imgBolasMadera", board->imgBolasMadera, numbers.Pictures(Look::Wood)},
        {"imgCuston", board->imgCuston, numbers.Pictures(Look::Custom)},
        {"imgBolasColorABC", board->imgBolasColorABC, letters.Pictures(Look::Color)},
        {"imgBolasMaderaABC", board->imgBolasMaderaABC, letters.Pictures(Look::Wood)},
        {"imgCustonABC", board->imgCustonABC, letters.Pictures(Look::Custom)},
        {"imgCartas", board->imgCartas, CardArt::Get(false).Pictures()},
        {"imgCartasOro", board->imgCartasOro, CardArt::Get(true).Pictures()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.fotos.size(), c.painted.size());
        // Pictures are indexed by ball number with entry 0 unused, so the 27 letters, the smallest
        // set, need 28 entries.
        EXPECT_GE(c.fotos.size(), 28u);
        for (std::size_t n = 1; n < c.fotos.size(); ++n) {
            EXPECT_NE(c.fotos[n], nullptr) << n;
            // The same sprite object is required, not merely one that looks alike.
            EXPECT_EQ(c.fotos[n], c.painted[n]) << n;
        }
    }
}

// The stand holds its ball at a local rotation of (-90, 0, 0) and turns it about the vertical:
// the print must then face the front, not the sky. The balls stand so in the tubes too.
TEST_F(BallLooks, APrintFacesTheFrontOnTheStandAndInTheTubes) {
    const eng::Quat held = eng::Quat::Euler(-90, 0, 0);
    for (const char* name : {"instBolaColor", "instBolaABC", "instBolaCarta"}) {
        // Child 6 is ball 7.
        const eng::Object& ball = *Template(name)->children()[6];
        EXPECT_LT(eng::Angle(ball.transform().localRotation(), held), 0.01f) << name;
        const eng::Mesh& mesh = *ball.Get<eng::MeshRenderer>()->mesh;
        // The centre of the print is where the texture coordinates are at the middle of the cell.
        eng::Vec2 lo{1, 1}, hi{0, 0};
        // The box starts inside out, lo at 1 and hi at 0, so the coordinates pull it to their own
        // extent. With u running from 0.2 to 0.3, lo.x ends at 0.2, hi.x at 0.3 and the middle is
        // 0.25.
        for (const eng::Vec2& uv : mesh.uvs) {
            lo = {std::min(lo.x, uv.x), std::min(lo.y, uv.y)};
            hi = {std::max(hi.x, uv.x), std::max(hi.y, uv.y)};
        }
        const eng::Vec2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
        int poles = 0;
        for (std::size_t i = 0; i < mesh.uvs.size(); ++i)
            if (std::fabs(mesh.uvs[i].x - mid.x) < 1e-5f && std::fabs(mesh.uvs[i].y - mid.y) < 1e-5f) {
                // The normal is turned as the stand turns the ball. Its z may have either sign,
                // since the print appears on two opposite sides.
                const eng::Vec3 facing = held * mesh.normals[i];
                EXPECT_NEAR(std::fabs(facing.z), 1.0f, 1e-4) << name;
                ++poles;
            }
        // Exactly two vertices may sit at the middle of the cell, one for each print. The count
        // also stops the test from passing when no vertex matched.
        EXPECT_EQ(poles, 2) << name;
    }
}

// Cards go on the stand at 21370.15 and the others at 802.962: a card must still show as a ball a
// little larger than a numbered one, not a giant.
TEST_F(BallLooks, ACardOnTheStandIsALittleLargerThanANumberedBall) {
    // The template's own local scale is left out on purpose: the size shown is the mesh radius
    // times the stand's scale alone.
    auto shown = [&](const char* name, float standScale) {
        const eng::Object& ball = *Template(name)->children()[0];
        return standScale * MeshRadius(*ball.Get<eng::MeshRenderer>()->mesh);
    };
    // By the figures above, the card scale is about 26.6 times the other, so a card's mesh radius
    // must be roughly 1/24 to 1/17 of a numbered ball's to land between 1.1 and 1.6 times its
    // size.
    const float card = shown("instBolaCarta", Cuenco::kEscalaCartas);
    const float number = shown("instBolaColor", Cuenco::kEscalaBola);
    EXPECT_GT(card, number * 1.1f);
    EXPECT_LT(card, number * 1.6f);
}

TEST_F(BallLooks, TheSetOnShowStandsInItsTubes) {
    // Positions are read only after two seconds of play, so the physics has had time to act on the
    // balls.
    t.RunFor(2);
    eng::Object* set = Set();
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->children().size(), 100u);
    for (eng::Object* ball : set->children()) {
        const int n = std::stoi(ball->name());
        // Ten consecutive numbers share a tube: 1 to 10 give index 0, 11 gives 1 and 100 gives 9.
        const eng::Vec3 place = scenes::tubes::Place((n - 1) / 10, 0);
        const eng::Vec3 p = ball->transform().position();
        EXPECT_LT(std::fabs(p.x - place.x), scenes::tubes::kPitch * 0.5f) << n;
        EXPECT_GT(p.y, scenes::tubes::kLidTop) << n;
        EXPECT_LT(p.y, scenes::tubes::kLidTop + scenes::tubes::kHeight) << n;
    }
}

// The look buttons of the ball-set panel rebuild or redress the set on the tubes; every ball of
// it follows, since they share their set's material.
TEST_F(BallLooks, LookButtonsDressEveryBallOfTheSetOnTheTubes) {
    // The steps run in one scene and their order matters, because the wood and custom buttons act
    // on the type now on show: wood dresses 100 numbers in the first step but 27 letters after
    // btnBolasABC. The letter board is expected only for letters in colour or wood, not in the
    // custom look.
    const struct {
        const char* button;
        std::size_t balls;
        std::shared_ptr<eng::Material> material;  // empty: the cards' own
        std::shared_ptr<eng::Texture> texture;
        bool letterBoard;
    } steps[] = {
        {"btnBolasMadera", 100, board->matBolasColor, board->textuColorMadera, false},
        {"btnBolasCartas", 100, nullptr, CardArt::Get(false).BallAtlas(0), false},
        {"btnBolasColores", 100, board->matBolasColor, board->textuColor, false},
        {"btnBolasCuston", 100, board->matBolasColorEmi, board->textuColorCus, false},
        {"btnBolasABC", 27, board->matBolasABC, board->textuColorABC, true},
        {"btnBolasMadera", 27, board->matBolasABC, board->textuMaderaABC, true},
        {"btnBolasCuston", 27, ColorCuston::instancia->matBolaABCcus, board->textuCusABC, false},
    };
    eng::Object* abc = t.scene().Find("tablero/tableroABC");
    ASSERT_NE(abc, nullptr);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.button);
        Press(s.button);
        eng::Object* set = Set();
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->children().size(), s.balls);
        EXPECT_EQ(abc->activeSelf(), s.letterBoard);
        for (eng::Object* ball : set->children()) {
            const auto* r = ball->Get<eng::MeshRenderer>();
            // The card row names no material, so for it only the first ball's texture is checked,
            // against atlas 0.
            if (s.material) {
                EXPECT_EQ(r->material, s.material) << ball->name();
            }
        }
        const auto* first = set->children()[0]->Get<eng::MeshRenderer>();
        EXPECT_EQ(first->material->mainTexture, s.texture);
    }
}

// A drawn ball's picture goes into its slot, framed only in the custom colour.
TEST_F(BallLooks, SlotShowsTheDrawnBallsPicture) {
    eng::Object* slot = t.scene().Find("tablero/T17");
    ASSERT_NE(slot, nullptr);
    auto* frame = slot->Find("imgF")->Get<eng::Image>();
    auto* foto = slot->Find("imgF/foto")->Get<eng::Image>();
    ASSERT_TRUE(frame && foto);
    ASSERT_NE(slot->Find("luces")->Get<eng::Image>(), nullptr);
    // Frame and picture are switched separately: the picture sits under imgF, yet it must be able
    // to show while the frame's own image stays off.
    EXPECT_FALSE(frame->enabled());
    EXPECT_FALSE(foto->enabled());
    board->BuscarLaImagen("17");
    EXPECT_TRUE(foto->enabled());
    EXPECT_FALSE(frame->enabled());
    // The slot number, the ball's name and the picture index are all 17, with no shift by one.
    EXPECT_EQ(foto->sprite, BallArt::Get(BallSet::Numbers).Pictures(Look::Color)[17]);
    // Relighting the board takes the drawn ball's picture away again.
    board->ActivarLuces();
    EXPECT_FALSE(foto->enabled());
}

}  // namespace
