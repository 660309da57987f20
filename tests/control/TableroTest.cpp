/*
 * Drives a Tablero on a small hand-built scene and reads the outcome back through object, sprite,
 * material and texture names. Each Start stores a ball type (0 to 4) and a look (0 to 2), loads
 * the scene and runs a frame, in which the board builds the matching ball set. Tests then press
 * the board's buttons or report drawn balls, and check the set, the slots and the panels. The
 * store outlives a Start within one test, while the set and the component pointers belong to the
 * latest scene.
 */
#include "control/Tablero.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/Partida.h"
#include "looks/CambioCartas.h"
#include "looks/ColorCuston.h"
#include "looks/TextoCartas.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "state/Keys.h"
#include "state/Registry.h"
#include "support/TestEngine.h"

namespace {

// Balls in each template; the mass test expects as many different masses as this.
constexpr int kBolas = 4;
// Differs from the white, black and red used elsewhere here, so a picture in this tint must have
// taken it from the mixer's button.
constexpr eng::Color kCuston{0.2f, 0.4f, 0.6f, 1};

// Starts red and without a texture, so a material the board has set up, which turns white and
// textured, can be told from one it left alone.
std::shared_ptr<eng::Material> Material(const std::string& name) {
    auto m = std::make_shared<eng::Material>();
    m->name = name;
    m->color = eng::Color::Red();
    return m;
}

// A board of three slots with every template, picture, material and texture a board holds, each
// named so a test can tell which one was used.
class TableroTest : public ::testing::Test {
protected:
    // Runs while the scene loads, before the board's first frame, so every reference the board
    // needs must be filled in here.
    void Build(eng::Scene& s) {
        eng::Object& board = s.Create("tablero");
        t = &board.Add<Tablero>();
        for (int n = 1; n <= 3; ++n) {
            // Slot n is named "T" plus n, while its place in ranuras is n - 1: ball "2" belongs to
            // T2, at index 1.
            eng::Object& slot = s.Create("T" + std::to_string(n), &board);
            t->ranuras.push_back(&slot);
            s.Create("luces", &slot);
            eng::Object& frame = s.Create("imgF", &slot);
            // Frame and picture begin disabled, so a test that finds one enabled knows the board
            // did it.
            frame.Add<eng::Image>().SetEnabled(false);
            s.Create("foto", &frame).Add<eng::Image>().SetEnabled(false);
        }
        for (auto [fotos, name] : {std::pair{&t->imgCartas, "cartas"},
                                   {&t->imgCartasOro, "oro"},
                                   {&t->imgBolasColor, "color"},
                                   {&t->imgBolasMadera, "madera"},
                                   {&t->imgCuston, "custon"},
                                   {&t->imgBolasColorABC, "colorABC"},
                                   {&t->imgBolasMaderaABC, "maderaABC"},
                                   {&t->imgCustonABC, "custonABC"}}) {
            // Index 0 is left empty so that the picture of ball n sits at index n: ball "2" in the
            // first list gets "cartas2".
            fotos->push_back(nullptr);
            for (int n = 1; n <= 3; ++n) {
                auto sprite = std::make_shared<eng::Sprite>();
                sprite->name = std::string(name) + std::to_string(n);
                fotos->push_back(sprite);
            }
        }
        t->tableroABC = &s.Create("tableroABC");
        t->panIzqNumBolas = &s.Create("panIzqNumBolas");
        t->matBolasColor = Material("matBolasColor");
        t->matBolasColorEmi = Material("matBolasColorEmi");
        t->matBolasABC = Material("matBolasABC");
        t->matBolasABCemi = Material("matBolasABCemi");
        for (auto [tex, name] : {std::pair{&t->textuColor, "textuColor"},
                                 {&t->textuColorMadera, "textuColorMadera"},
                                 {&t->textuColorCus, "textuColorCus"},
                                 {&t->textuColorABC, "textuColorABC"},
                                 {&t->textuMaderaABC, "textuMaderaABC"},
                                 {&t->textuCusABC, "textuCusABC"}})
            *tex = std::make_shared<eng::Texture>(1, 1, name);
        for (auto [field, name] : {std::pair{&t->instBolaColor, "instBolaColor"},
                                   {&t->instBolaABC, "instBolaABC"},
                                   {&t->instBolaCarta, "instBolaCarta"},
                                   {&t->instBolaCus, "instBolaCus"},
                                   {&t->instBolaABCcus, "instBolaABCcus"}}) {
            eng::Object& set = s.CreateTemplate(name);
            set.SetTag("bolaPadre");
            // A position away from the origin shows whether the built set keeps the place of its
            // template.
            set.transform().SetLocalPosition({1, 2, 3});
            // One material shared by the balls of a set and named after it, such as
            // "propio-instBolaCarta". Finding that name on a built ball means the board did not
            // replace the material.
            auto own = Material(std::string("propio-") + name);
            for (int n = 1; n <= kBolas; ++n) {
                eng::Object& ball = s.Create(std::to_string(n), &set);
                ball.SetTag("bola");
                // Equal masses in the template mean that any difference seen later comes from the
                // board.
                ball.Add<eng::Rigidbody>().SetMass(2);
                ball.Add<eng::MeshRenderer>().material = own;
            }
            *field = &set;
        }
        eng::Object& mezcla = s.Create("colorCuston");
        // The colour of this button's image is what the board uses as the custom tint; Start sets
        // it to kCuston.
        mezcla.Add<ColorCuston>().imgBtnCuston = &mezcla.Add<eng::Image>();
        cartas = &s.Create("cambioCartas").Add<CambioCartas>();
        eng::Object& captions = s.Create("textoCartas");
        auto& texto = captions.Add<TextoCartas>();
        texto.texCartas = &captions.Add<eng::Text>();
        cartas->scrTexCartas = &texto;
        // Comes last, so that the wiring finds the whole scene already in place.
        reg::Registry::Instance().Wire(s);
    }
    // Starts a board whose stored game has this type and look.
    void Start(int tipo, int textura) {
        // Both keys are written before the load because the board reads them as it starts.
        keys::SetInt(te.store(), keys::TipoBolas, tipo);
        keys::SetInt(te.store(), keys::TexturaBolas, textura);
        te.Load([this](eng::Scene& s) { Build(s); });
        te.Frames(1);
        // After the mixer's own start, which mixes the stored colour into its button.
        ColorCuston::instancia->imgBtnCuston->color = kCuston;
    }
    // The set now in the scene, or null if there is none. It is looked up on each call because a
    // change of type destroys the old set and builds another.
    eng::Object* Set() { return te.scene().FindWithTag("bolaPadre"); }
    std::string SetName() { return Set() ? Set()->name() : "none"; }
    // Looks at the first ball as a sample for the set. A set must exist, since nothing here checks
    // for null.
    const eng::Material& BallMaterial() {
        return *Set()->children().front()->Get<eng::MeshRenderer>()->material;
    }
    // Reads the object's own active flag, whereas pictures and frames are switched by enabling
    // their Image, which tests read through Image().
    bool Shown(const char* name) { return te.scene().Find(name)->activeSelf(); }
    eng::Image& Image(const char* path) { return *te.scene().Find(path)->Get<eng::Image>(); }

    testing_support::TestEngine te;
    Tablero* t = nullptr;
    CambioCartas* cartas = nullptr;
};

TEST_F(TableroTest, AtStartTheStoredTypeBuildsItsSetWithBallsOfDifferentMasses) {
    const struct {
        int tipo;
        const char* set;
        bool letras, panel;
    } cases[] = {
        {0, "instBolaColor", false, true},   {1, "instBolaABC", true, false},
        {2, "instBolaCarta", false, true},   {3, "instBolaCus", false, true},
        {4, "instBolaABCcus", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tipo);
        Start(c.tipo, 0);
        ASSERT_EQ(SetName(), c.set);
        EXPECT_EQ(Set()->transform().position(), (eng::Vec3{1, 2, 3}));
        EXPECT_EQ(Shown("tableroABC"), c.letras);
        EXPECT_EQ(Shown("panIzqNumBolas"), c.panel);
        // A set drops duplicates, so two balls of equal mass would leave it with three entries
        // instead of four.
        std::set<float> masses;
        for (eng::Object* ball : Set()->children()) {
            const float m = ball->Get<eng::Rigidbody>()->mass();
            EXPECT_GE(m, 1.0f);
            EXPECT_LE(m, 3.0f);
            masses.insert(m);
        }
        EXPECT_EQ(masses.size(), static_cast<std::size_t>(kBolas));
    }
    // The custom-colour lettered set always carries the custom look.
    EXPECT_EQ(static_cast<int>(t->texturaBolas()), 2);
}

// Tries each value on each current type. In most rows the value names the type to build, and
// nothing happens if that type is already there. Value 4 instead switches between the lettered
// types: on type 1 it builds 4, on type 4 it builds 1, and on 0, 2 or 3 it builds nothing. An
// unknown value such as 7 leaves the set alone.
TEST_F(TableroTest, CompruebaTipoBolasRebuildsBySetTypeAndCurrentType) {
    const char* kSets[] = {"instBolaColor", "instBolaABC", "instBolaCarta", "instBolaCus", "instBolaABCcus"};
    // -1: nothing is rebuilt.
    const struct {
        int valor;
        int rebuilt[5];  // by the current type 0..4
        // Depends on the value passed and not on whether a set was rebuilt: value 1 hides the
        // panel even on type 1.
        bool panel;
    } cases[] = {
        {0, {-1, 0, 0, 0, 0}, true},  {1, {1, -1, 1, 1, 1}, false},   {2, {2, 2, -1, 2, -1}, true},
        {3, {3, 3, 3, -1, -1}, true}, {4, {-1, 4, -1, -1, 1}, false}, {7, {-1, -1, -1, -1, -1}, true},
    };
    for (const auto& c : cases)
        for (int actual = 0; actual < 5; ++actual) {
            SCOPED_TRACE("valor " + std::to_string(c.valor) + " on type " + std::to_string(actual));
            // Types 3 and 4 are the custom-colour sets, so they start in look 2; the others start
            // in look 0.
            Start(actual, actual >= 3 ? 2 : 0);
            eng::Object* before = Set();
            t->CompruebaTipoBolas(c.valor);
            const int expected = c.rebuilt[actual];
            if (expected < 0) {
                // Comparing pointers shows that the very same set is still there; a fresh copy
                // would carry the same name.
                EXPECT_EQ(Set(), before);
                EXPECT_EQ(static_cast<int>(t->tipoBola()), actual);
            } else {
                // No frame runs in between: as soon as the call returns, the old set counts as
                // destroyed and the search by tag finds the new one.
                EXPECT_TRUE(before->destroyed());
                EXPECT_EQ(SetName(), kSets[expected]);
                EXPECT_EQ(static_cast<int>(t->tipoBola()), expected);
            }
            EXPECT_EQ(Shown("panIzqNumBolas"), c.panel);
        }
}

// For types 0 and 1, looks 0 and 1 share one material and differ in its texture, while look 2
// switches to the Emi material and leaves its colour and texture alone. Types 2 to 4 keep the
// material of their template.
TEST_F(TableroTest, TheBallMaterialFollowsTheTypeAndLook) {
    const struct {
        int tipo, textura;
        const char* material;
        const char* texture;  // nullptr: left as it was
    } cases[] = {
        {0, 0, "matBolasColor", "textuColor"},    {0, 1, "matBolasColor", "textuColorMadera"},
        {0, 2, "matBolasColorEmi", nullptr},      {1, 0, "matBolasABC", "textuColorABC"},
        {1, 1, "matBolasABC", "textuMaderaABC"},  {1, 2, "matBolasABCemi", nullptr},
        {2, 0, "propio-instBolaCarta", nullptr},  {3, 2, "propio-instBolaCus", nullptr},
        {4, 2, "propio-instBolaABCcus", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tipo) + "/" + std::to_string(c.textura));
        Start(c.tipo, c.textura);
        // Gives the balls a moment to receive their material before it is read.
        te.RunFor(0.1);
        const eng::Material& m = BallMaterial();
        EXPECT_EQ(m.name, c.material);
        if (c.texture) {
            ASSERT_TRUE(m.mainTexture);
            EXPECT_EQ(m.mainTexture->name(), c.texture);
            // White replaces the initial red, so that the texture shows in its own colours.
            EXPECT_EQ(m.color, eng::Color::White());
        } else {
            EXPECT_FALSE(m.mainTexture);
            EXPECT_EQ(m.color, eng::Color::Red());
        }
    }
}

TEST_F(TableroTest, ADrawnBallShowsThePictureOfItsTypeAndLook) {
    const struct {
        int tipo, textura;
        // Matters for type 2 alone, where it chooses between "cartas2" and "oro2".
        bool oro;
        const char* sprite;
        eng::Color tint;
        // The frame goes with look 2, the same rows in which the picture takes the custom tint.
        bool frame;
    } cases[] = {
        {0, 0, false, "color2", eng::Color::White(), false},
        {0, 1, false, "madera2", eng::Color::White(), false},
        {0, 2, false, "custon2", kCuston, true},
        {1, 0, false, "colorABC2", eng::Color::White(), false},
        {1, 1, false, "maderaABC2", eng::Color::White(), false},
        {1, 2, false, "custonABC2", kCuston, true},
        {3, 2, false, "custon2", kCuston, true},
        {4, 2, false, "custonABC2", kCuston, true},
        {2, 0, false, "cartas2", eng::Color::Black(), false},
        {2, 0, true, "oro2", eng::Color::Black(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sprite);
        Start(c.tipo, c.textura);
        // Set after Start, because each load makes a new CambioCartas, and before the draw, which
        // picks the picture by it.
        cartas->btnOroOn = c.oro;
        Image("T2/imgF/foto").color = eng::Color::Black();  // picture cards leave the tint alone
        t->BuscarLaImagen("2");
        const eng::Image& foto = Image("T2/imgF/foto");
        EXPECT_TRUE(foto.enabled());
        ASSERT_TRUE(foto.sprite);
        EXPECT_EQ(foto.sprite->name, c.sprite);
        EXPECT_EQ(foto.color, c.tint);
        EXPECT_EQ(Image("T2/imgF").enabled(), c.frame);
        // The neighbouring slot must stay empty: ball "2" touches T2 alone.
        EXPECT_FALSE(Image("T1/imgF/foto").enabled());
    }
}

TEST_F(TableroTest, SlotsDarkenAsBallsEnterAndLightAgainAtARestart) {
    // The custom look lights the frame as well as the picture, so the restart below has both to
    // switch off.
    Start(0, 2);
    t->DesactivarLuces("1");
    EXPECT_FALSE(Shown("T1/luces"));
    EXPECT_TRUE(Shown("T2/luces"));
    // DesactivarLuces also records the ball in the store under its number. DesactivarLucesR, used
    // for ball 3 below, darkens the slot but leaves its record at 0.
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, "1"), 1);
    t->BuscarLaImagen("1");
    t->DesactivarLucesR("3");
    EXPECT_FALSE(Shown("T3/luces"));
    EXPECT_EQ(keys::GetInt(te.store(), keys::NumerosBombo, "3"), 0);
    // Relights the slots darkened either way and clears the picture and frame of slot 1. Slot 2,
    // which was not touched, must come through unchanged.
    t->ActivarLuces();
    for (const char* n : {"T1", "T2", "T3"}) {
        SCOPED_TRACE(n);
        // A std::string is needed to append the paths, as two character pointers cannot be added.
        const std::string slot = n;
        EXPECT_TRUE(Shown((slot + "/luces").c_str()));
        EXPECT_FALSE(Image((slot + "/imgF").c_str()).enabled());
        EXPECT_FALSE(Image((slot + "/imgF/foto").c_str()).enabled());
    }
}

TEST_F(TableroTest, TheLookButtons) {
    // Wood from the custom-colour lettered type: the plain lettered set with wood everywhere.
    Start(4, 2);
    // One press changes both values: type 4 becomes 1 and look 2 becomes 1, so the set is rebuilt
    // from another template.
    t->BolasMadera();
    EXPECT_EQ(SetName(), "instBolaABC");
    EXPECT_EQ(static_cast<int>(t->tipoBola()), 1);
    EXPECT_EQ(static_cast<int>(t->texturaBolas()), 1);
    te.RunFor(0.1);
    EXPECT_EQ(BallMaterial().name, "matBolasABC");
    EXPECT_EQ(BallMaterial().mainTexture->name(), "textuMaderaABC");
    // The look is stored by hand before the picture is asked for, so the picture check does not
    // show that the button stored it.
    keys::SetInt(te.store(), keys::TexturaBolas, 1);
    t->BuscarLaImagen("1");
    EXPECT_EQ(Image("T1/imgF/foto").sprite->name, "maderaABC1");

    // Wood on picture cards changes nothing.
    Start(2, 0);
    // Kept to prove by identity that neither of the next two presses rebuilds the set.
    eng::Object* set = Set();
    t->BolasMadera();
    EXPECT_EQ(Set(), set);
    EXPECT_EQ(static_cast<int>(t->tipoBola()), 2);
    EXPECT_EQ(static_cast<int>(t->texturaBolas()), 0);
    // The picture-card button on picture cards rebuilds nothing.
    t->BolasCartas();
    EXPECT_EQ(Set(), set);

    // The custom-colour button alternates a lettered set between types 4 and 1, in the custom look.
    Start(1, 0);
    // The first press changes type 1 to 4 and look 0 to 2 together; later presses change the type
    // and keep the look.
    for (int tipo : {4, 1, 4, 1}) {
        SCOPED_TRACE(tipo);
        t->BolasCuston();
        EXPECT_EQ(static_cast<int>(t->tipoBola()), tipo);
        EXPECT_EQ(static_cast<int>(t->texturaBolas()), 2);
        EXPECT_EQ(SetName(), tipo == 4 ? "instBolaABCcus" : "instBolaABC");
    }
    // The last press ended on type 1 in look 2, which takes the Emi material of the lettered set.
    te.RunFor(0.1);
    EXPECT_EQ(BallMaterial().name, "matBolasABCemi");
    // On a numbered set it stays numbered in the custom colour.
    Start(0, 0);
    // The second press starts from type 3 and must stay there, unlike the lettered sets, which
    // alternate.
    for (int i = 0; i < 2; ++i) {
        t->BolasCuston();
        EXPECT_EQ(static_cast<int>(t->tipoBola()), 3);
        EXPECT_EQ(static_cast<int>(t->texturaBolas()), 2);
        EXPECT_EQ(SetName(), "instBolaCus");
    }

    // Back to coloured numbers from letters.
    Start(1, 1);
    // Besides leaving the letters, this drops the wood look the scene started with: look 1 becomes
    // 0.
    t->BolasColores();
    EXPECT_EQ(SetName(), "instBolaColor");
    EXPECT_EQ(static_cast<int>(t->texturaBolas()), 0);
    EXPECT_TRUE(Shown("panIzqNumBolas"));
    EXPECT_FALSE(Shown("tableroABC"));
    // The way back swaps the two panels again and stays in look 0.
    t->BolasABC();
    EXPECT_EQ(SetName(), "instBolaABC");
    EXPECT_EQ(static_cast<int>(t->texturaBolas()), 0);
    EXPECT_FALSE(Shown("panIzqNumBolas"));
    EXPECT_TRUE(Shown("tableroABC"));
}

}  // namespace
