// Every screen of the game at every size a player brings: the game scene is built headless at that
// size, the screen is brought up by presses, the interface is left to settle, and its tree is
// walked for controls over controls, things off the screen or under the advert banner, words
// wider than their box and controls too small for a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/system/Adverts.h"
#include "platform/system/HouseAdverts.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "scenes/DrumLayout.h"
#include "state/Textos.h"
#include "support/GameApp.h"
#include "support/GameScreens.h"
#include "support/TestEngine.h"

namespace {

using eng::Rect;
using eng::Vec2;

// A finger's pad: 44 px at a 720 px short side, in canvas units (the canvas scales with the
// short side of its 1080-unit reference).
constexpr float kFinger = 44.0f * 1080.0f / 720.0f;
// Rounding of layouts and glyph metrics, in canvas units.
constexpr float kSlack = 1.0f;

struct Screen {
    const char* name;
    bool inGame;         // the game's prologue first
    std::string script;  // then these presses
    bool boardClear;     // no control over the board (a panel the player opens may cover it)
    bool drumClear;      // the drum's glass below the banner, and from 16:9 on, under no control
};

const Screen kScreens[] = {
    {"Menu", false, "", true},
    // What the second press of start does, said beside it.
    {"AfterStart", false,
     "press canvasBolas/panIzqNumBolas/btn75\npress canvasBolas/btnComenZar\nwait 0.2\n"},
    {"Game", true, "", true, true},
    // After a draw: the camera back from the bowl, the call still shown big.
    {"GameDrawn", true,
     "press canvasUI/btnGoo\nuntil CanvasUI.cuentaBolas == 1 within 60\nuntil CanvasUI.btnAjusteOn == 1 "
     "within 30\n",
     true, true},
    {"Settings", true, "press canvasUI/btnAjustes\n"},
    {"SoundPage", true, "press canvasUI/btnAjustes\nwait 1\npress canvasUI/zonaAjustes/ajustes/btnSonido\n"},
    // A picture card's caption on show, then the sound page opened over it.
    {"CardSoundPage", false,
     "press canvasBolasUI/btnBolasCartas\nwait 0.3\n" + std::string(testing_support::kGamePrologue) +
         "press canvasUI/btnGoo\nuntil TextoCartas.texCartas != \"\" within 60\nuntil CanvasUI.btnAjusteOn "
         "== 1 within 30\nwait 1\n"
         "press canvasUI/btnAjustes\nwait 1\npress canvasUI/zonaAjustes/ajustes/btnSonido\n"},
    {"RestartPanel", true, "press canvasUI/btnReinicio\n"},
    {"CheckPanel", true, "press canvasUI/btnComprobar\n"},
    {"CheckNumbers", true,
     "press canvasUI/btnComprobar\nwait 0.5\npress "
     "canvasCarton/zonaCarton/panelCarton/teclas/botones/btnModo\n"},
    // A card whose column B balls 1 to 5 complete: the longest words the panel says.
    {"CheckBingo", false,
     std::string(testing_support::kFiveBallGameToItsEnd) + testing_support::kFiveBallGameDraws +
         "press canvasUI/btnComprobar\nwait 0.5\ncall CompruebaCarton.ComprobarNumeros "
         "\"1 16 31 46 61 2 17 32 47 62 3 18 48 63 4 19 33 49 64 5 20 34 50 65\"\n"},
    {"LastTen", true, "press canvasUI/zonaDiez/panelDiez/btnPanelDiez\n"},
    {"GameOver", false,
     std::string(testing_support::kFiveBallGameToItsEnd) + testing_support::kFiveBallGameDraws +
         "press canvasUI/btnReinicio\n"},
    {"History", false, "press canvasBolasUI/btnHistorial\n"},
    {"Keypad", false, "press canvasBolas/btnTeclado\n"},
    {"Editor", false, testing_support::kEditorOpen},
    {"Letters", false, testing_support::kLettersOpen},
    {"Mixer", false, "press canvasBolasUI/btnBolasCuston\n"},
};

struct Size {
    int w, h;
};

void PrintTo(const Screen& s, std::ostream* os) {
    *os << s.name;
}
void PrintTo(const Size& s, std::ostream* os) {
    *os << s.w << "x" << s.h;
}

const Size kSizes[] = {{720, 1280},  {1080, 2340}, {1280, 720}, {2400, 1080}, {960, 720}, {1024, 768},
                       {2048, 1536}, {1280, 800},  {390, 844},  {820, 1180},  {844, 390}};

std::string Show(const Rect& r) {
    std::ostringstream s;
    s << "[" << std::lround(r.min.x) << "," << std::lround(r.min.y) << " – " << std::lround(r.max.x) << ","
      << std::lround(r.max.y) << "]";
    return s.str();
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

// Whether a rectangle meets the ellipse inscribed in a box: its point nearest the ellipse's centre,
// in the ellipse's units.
bool MeetsEllipse(const Rect& r, const Rect& box) {
    const Vec2 c = box.center(), half = box.size() * 0.5f;
    const float x = std::clamp(c.x, r.min.x, r.max.x), y = std::clamp(c.y, r.min.y, r.max.y);
    const float dx = (x - c.x) / (half.x - kSlack), dy = (y - c.y) / (half.y - kSlack);
    return dx * dx + dy * dy < 1;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

template <class T>
T* LiveOn(const eng::Object& o) {
    for (T* c : o.GetAll<T>())
        if (c->isLive()) return c;
    return nullptr;
}

// The live control an interface object belongs to (itself or a parent), up to its canvas.
eng::Object* ControlOf(eng::Object* o) {
    for (; o; o = o->parent()) {
        if (LiveOn<eng::Button>(*o) || LiveOn<eng::Slider>(*o)) return o;
        if (o->Get<eng::Canvas>()) break;
    }
    return nullptr;
}

// Whether a control holds another (a panel that takes taps, and its buttons).
bool Encloses(const eng::Object& outer, const eng::Object& inner) {
    for (const eng::Object* p = inner.parent(); p; p = p->parent())
        if (p == &outer) return true;
    return false;
}

bool Usable(const eng::Object& o) {
    if (auto* b = LiveOn<eng::Button>(o)) return b->interactable;
    if (auto* s = LiveOn<eng::Slider>(o)) return s->interactable;
    return false;
}

bool Shows(const eng::Graphic& g) {
    return g.isLive() && g.DrawColor().a > 0.01f;
}

// What the renderer draws of a text: its glyphs' extent in canvas units, and its widest word.
struct Printed {
    Rect ink;
    float widestWord = 0;
};

bool Print(const eng::Text& t, const Rect& box, float ppu, Printed* out) {
    const float size = t.fontSize * t.scale;
    eng::GlyphAtlas* atlas = eng::GlyphAtlas::For(t.bold, static_cast<int>(std::lround(size * ppu)));
    if (!atlas || t.text.empty() || t.fontSize <= 0) return false;
    const float s = size / static_cast<float>(atlas->pixelSize());
    eng::TextLayout layout;
    layout.Layout(*atlas, t.text, box.size().x / s, t.align);
    const float blockH = layout.size().y * s;
    const float top = t.valign == eng::TextVAlign::Top      ? box.max.y
                      : t.valign == eng::TextVAlign::Bottom ? box.min.y + blockH
                                                            : box.center().y + blockH * 0.5f;
    if (layout.quads().empty()) return false;
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const auto& q : layout.quads()) {
        x0 = std::min(x0, q.x0);
        x1 = std::max(x1, q.x1);
        y0 = std::min(y0, q.y0);
        y1 = std::max(y1, q.y1);
    }
    out->ink = {{box.min.x + x0 * s, top - y1 * s}, {box.min.x + x1 * s, top - y0 * s}};
    std::string word;
    std::istringstream words(t.text);
    while (words >> word) {
        layout.Layout(*atlas, word, 0, t.align);
        out->widestWord = std::max(out->widestWord, layout.size().x * s);
    }
    return true;
}

struct Control {
    eng::Object* object;
    std::string path;
    std::vector<Rect> area;  // its touch area, then the words on it
};

// The first two rectangles of two controls' areas that overlap.
bool Meet(const Control& a, const Control& b, Rect* ra, Rect* rb) {
    for (const Rect& x : a.area)
        for (const Rect& y : b.area)
            if (Overlap(x, y)) {
                *ra = x;
                *rb = y;
                return true;
            }
    return false;
}

// The languages a player reads, by their codes; rows of the language table.
const char* const kCodigos[textos::kIdiomas] = {"es", "en", "fr", "pt"};

class Layout : public ::testing::TestWithParam<std::tuple<Screen, Size, int>> {
protected:
    void SetUp() override {
        const auto& [screen, size, idioma] = GetParam();
        app::App::Config c = testing_support::GameConfig(dir_);
        // A window of the offscreen driver tells the interface its size each frame.
        c.pointerEvents = true;
        c.width = size.w;
        c.height = size.h;
        ASSERT_NO_FATAL_FAILURE(testing_support::OpenGame(app_, c));
        ASSERT_NO_FATAL_FAILURE(testing_support::RunLines(
            *app_, testing_support::ScreenInLanguage(idioma, screen.inGame, screen.script), screen.name,
            false));
        ui_ = &app_->scene()->System<eng::UiSystem>();
        ASSERT_EQ(ui_->screenSize(), Vec2(static_cast<float>(size.w), static_cast<float>(size.h)));
    }

    // Whether a press reaches the control somewhere in its touch area. One that none reaches lies
    // under a panel the player opened, or under other controls, which is a fault.
    bool Reached(eng::Object& o, const eng::Canvas& canvas, const Rect& hit, std::string* under) const {
        const Vec2 screen = ui_->screenSize();
        bool panel = false;
        std::string by;
        for (int i = 0; i < 5; ++i)
            for (int j = 0; j < 5; ++j) {
                Vec2 p{hit.min.x + hit.size().x * (0.1f + 0.2f * i),
                       hit.min.y + hit.size().y * (0.1f + 0.2f * j)};
                eng::Object* top = ui_->UiObjectAt(canvas.CanvasToScreen(p, screen.x, screen.y));
                eng::Object* c = top ? ControlOf(top) : nullptr;
                if (c == &o) return true;
                if (top && (!c || Panel(*c) || OnPanelOver(*c, hit)))
                    panel = true;
                else if (c && by.empty())
                    by = testing_support::PathOf(*c);
            }
        if (!panel) *under = by;
        return false;
    }

    // Whether a control sits on a panel that covers the whole of a rectangle: what lies there is
    // hidden while the panel is open.
    static bool OnPanelOver(const eng::Object& c, const Rect& r) {
        for (const eng::Object* p = c.parent(); p && !p->Get<eng::Canvas>(); p = p->parent()) {
            const auto* rt = p->Get<eng::RectTransform>();
            const auto* img = LiveOn<eng::Image>(*p);
            if (rt && img && img->raycastTarget && Inside(r, rt->WorldRect())) return true;
        }
        return false;
    }

    // A control that holds others, or a backdrop across the screen that closes a panel when
    // tapped beside it: a panel, not a control.
    bool Panel(eng::Object& c) const {
        const auto* rt = c.Get<eng::RectTransform>();
        if (rt && Inside(screenRect_, rt->HitRect())) return true;
        std::vector<eng::Object*> stack(c.children().begin(), c.children().end());
        while (!stack.empty()) {
            eng::Object* o = stack.back();
            stack.pop_back();
            if (!o->activeSelf()) continue;
            if (LiveOn<eng::Button>(*o) || LiveOn<eng::Slider>(*o)) return true;
            stack.insert(stack.end(), o->children().begin(), o->children().end());
        }
        return false;
    }

    void Walk() {
        const Vec2 screen = ui_->screenSize();
        for (eng::Canvas* canvas : ui_->ScreenCanvases()) {
            const std::string root = canvas->object().name();
            if (root == eng::HouseAdverts::kBannerName || root == eng::HouseAdverts::kCardName) continue;
            screenRect_ = canvas->rect();
            ppu_ = canvas->ScaleFactor(screen.x, screen.y);
            std::vector<eng::Object*> shown;
            eng::UiSystem::Elements(*canvas, &shown);
            for (eng::Object* o : shown) {
                drawn_[o] = static_cast<int>(drawn_.size());
                if (auto* t = LiveOn<eng::Text>(*o); t && Shows(*t)) Word(*o, *t);
                if (o->Get<eng::Canvas>() || !Usable(*o) || Panel(*o)) continue;
                auto* rt = o->Get<eng::RectTransform>();
                if (!rt) continue;
                const Rect hit = rt->HitRect();
                if (!Overlap(hit, screenRect_)) continue;
                std::string under;
                if (!Reached(*o, *canvas, hit, &under)) {
                    EXPECT_TRUE(under.empty()) << testing_support::PathOf(*o) << " lies under " << under;
                    continue;
                }
                controls_.push_back({o, testing_support::PathOf(*o), {hit}});
            }
        }
        // Words on a control are part of what a finger aims at; other words must leave controls
        // free to be seen.
        for (auto& [o, ink] : words_)
            if (eng::Object* c = ControlOf(o)) {
                for (Control& k : controls_)
                    if (k.object == c) k.area.push_back(ink);
            } else {
                loose_.push_back({o, ink});
            }
    }

    // Where the board stands on the screen, in screen canvas units; false when out of sight.
    bool Board(Rect* out) const {
        eng::Object* board = app_->scene()->Find("tablero");
        eng::Camera* cam = ui_->camera();
        const eng::Canvas* c = board ? board->Get<eng::Canvas>() : nullptr;
        if (!c || !c->visible() || !cam) return false;
        const Vec2 screen = ui_->screenSize();
        const Rect r = c->rect();
        Rect on{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        for (Vec2 corner : {r.min, r.max, Vec2{r.min.x, r.max.y}, Vec2{r.max.x, r.min.y}}) {
            eng::Vec3 px = cam->WorldToScreenPoint(c->CanvasToWorldPoint(corner), screen.x, screen.y);
            if (px.z <= 0) return false;
            // Window pixels (y down) to screen canvas units (y up).
            const Vec2 u{px.x / ppu_, (screen.y - px.y) / ppu_};
            on = {{std::min(on.min.x, u.x), std::min(on.min.y, u.y)},
                  {std::max(on.max.x, u.x), std::max(on.max.y, u.y)}};
        }
        *out = on;
        return Overlap(on, screenRect_);
    }

    // Where the drum's glass stands on the screen, in screen canvas units: the box of its outline,
    // which is round enough to be the ellipse in that box. False when out of sight.
    bool Drum(Rect* out) const {
        eng::Object* glass = app_->scene()->Find("cristal");
        eng::Camera* cam = ui_->camera();
        if (!glass || !glass->activeInHierarchy() || !cam) return false;
        const Vec2 screen = ui_->screenSize();
        const eng::Vec3 centre = glass->transform().position();
        Rect on{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i)
            for (int j = 0; j < kSteps; ++j) {
                const float polar = eng::kPi * static_cast<float>(i) / kSteps;
                const float azimuth = 2 * eng::kPi * static_cast<float>(j) / kSteps;
                const eng::Vec3 p = centre + eng::Vec3{std::sin(polar) * std::cos(azimuth), std::cos(polar),
                                                       std::sin(polar) * std::sin(azimuth)} *
                                                 scenes::drum::kRadius;
                const eng::Vec3 px = cam->WorldToScreenPoint(p, screen.x, screen.y);
                if (px.z <= 0) return false;
                const Vec2 u{px.x / ppu_, (screen.y - px.y) / ppu_};
                on = {{std::min(on.min.x, u.x), std::min(on.min.y, u.y)},
                      {std::max(on.max.x, u.x), std::max(on.max.y, u.y)}};
            }
        *out = on;
        return Overlap(on, screenRect_);
    }

    // Each pencil of the ball editor stands over its own tube, unless a neighbour's pencil shows
    // beside it and the two share the room.
    void PencilsOverTheirTubes() const {
        eng::Camera* cam = ui_->camera();
        const Vec2 screen = ui_->screenSize();
        auto pencil = [&](int p) -> eng::Object* {
            if (p < 0 || p > 9) return nullptr;
            eng::Object* o = app_->scene()->Find("canvasBolasUI/zonaEditor/panelBtnEdit" + std::to_string(p) +
                                                 "/btnEditar");
            return o && o->activeInHierarchy() ? o : nullptr;
        };
        for (int p = 0; p < 10 && cam; ++p) {
            eng::Object* lapiz = pencil(p);
            eng::Object* tapa = app_->scene()->Find("tubos/tapaTubo" + std::to_string(p));
            if (!lapiz || !tapa || pencil(p - 1) || pencil(p + 1)) continue;
            const float x =
                cam->WorldToScreenPoint(tapa->transform().position(), screen.x, screen.y).x / ppu_;
            const Rect hit = lapiz->Get<eng::RectTransform>()->HitRect();
            EXPECT_TRUE(x >= hit.min.x && x <= hit.max.x) << "tube " << p << "'s pencil " << Show(hit)
                                                          << " is not over its tube at x " << std::lround(x);
        }
    }

    // What stands on the sound page, its controls and their words, stays inside the page.
    void OnTheSoundPage() const {
        auto page = [](const eng::Object& o) -> const eng::RectTransform* {
            for (const eng::Object* p = o.parent(); p; p = p->parent())
                if (p->name() == "sonido" && p->parent() && p->parent()->name() == "ajustes")
                    return p->Get<eng::RectTransform>();
            return nullptr;
        };
        for (const Control& c : controls_) {
            const eng::RectTransform* r = page(*c.object);
            EXPECT_TRUE(!r || Inside(c.area.front(), r->WorldRect()))
                << c.path << " " << Show(c.area.front()) << " leaves the sound page " << Show(r->WorldRect());
        }
        for (const auto& [o, ink] : words_) {
            const eng::RectTransform* r = page(*o);
            EXPECT_TRUE(!r || Inside(ink, r->WorldRect()))
                << "\"" << o->Get<eng::Text>()->text << "\" (" << testing_support::PathOf(*o)
                << ") leaves the sound page " << Show(r->WorldRect());
        }
    }

    // While the menu shows, a press on a tube reaches the tube: no control lies over its middle
    // but on a panel the player opened.
    void TubesFree() const {
        eng::Camera* cam = ui_->camera();
        const eng::Object* menu = app_->scene()->Find("canvasBolas");
        const eng::Canvas* canvas = menu ? menu->Get<eng::Canvas>() : nullptr;
        if (!cam || !canvas || !canvas->visible()) return;
        const Vec2 screen = ui_->screenSize();
        for (int p = 0; p < 10; ++p) {
            eng::Object* tubo = app_->scene()->Find("tubos/frente" + std::to_string(p));
            if (!tubo || !tubo->activeInHierarchy()) continue;
            const eng::Vec3 px = cam->WorldToScreenPoint(tubo->transform().position(), screen.x, screen.y);
            if (px.z <= 0) continue;
            eng::Object* top = ui_->UiObjectAt({px.x, px.y});
            eng::Object* c = top ? ControlOf(top) : nullptr;
            // A panel the player opened may cover the tubes, and the keys on it.
            const Vec2 u{px.x / ppu_, (screen.y - px.y) / ppu_};
            const bool abierto = c && (Panel(*c) || OnPanelOver(*c, {u - Vec2{1, 1}, u + Vec2{1, 1}}));
            EXPECT_TRUE(!c || abierto) << "tube " << p << " lies under " << testing_support::PathOf(*c);
        }
    }

    void Word(eng::Object& o, const eng::Text& t) {
        const Rect box = o.Get<eng::RectTransform>() ? o.Get<eng::RectTransform>()->WorldRect() : Rect{};
        Printed p;
        if (!Print(t, box, ppu_, &p)) return;
        if (!Overlap(p.ink, screenRect_)) return;  // a panel slid away
        words_.push_back({&o, p.ink});
        const std::string path = testing_support::PathOf(o);
        EXPECT_TRUE(Inside(p.ink, screenRect_))
            << "\"" << t.text << "\" (" << path << ") leaves the screen: " << Show(p.ink);
        EXPECT_LE(p.widestWord, box.size().x + kSlack)
            << "\"" << t.text << "\" (" << path << ") is wider than its box " << Show(box);
        EXPECT_TRUE(p.ink.min.y >= box.min.y - kSlack && p.ink.max.y <= box.max.y + kSlack)
            << "\"" << t.text << "\" (" << path << ") " << Show(p.ink) << " runs out of its box "
            << Show(box);
    }

    testing_support::TempDir dir_;
    std::unique_ptr<app::App> app_;
    eng::UiSystem* ui_ = nullptr;
    Rect screenRect_;
    float ppu_ = 1;
    std::vector<Control> controls_;
    std::vector<std::pair<eng::Object*, Rect>> words_;
    std::vector<std::pair<eng::Object*, Rect>> loose_;  // words on no control
    std::map<const eng::Object*, int> drawn_;           // draw order, bottom first
};

TEST_P(Layout, NoControlOverAnotherAndEveryOneOnScreenAndLargeEnough) {
    Walk();
    ASSERT_FALSE(controls_.empty());
    PencilsOverTheirTubes();
    OnTheSoundPage();
    TubesFree();
    // The banner keeps the top of the screen whenever adverts are on.
    const float bannerH =
        app_->engine().Service<eng::Adverts>()->AnchoredAdaptiveSize(eng::Adverts::Size::kFullWidth).height;
    const Rect banner{{screenRect_.min.x, screenRect_.max.y - bannerH}, screenRect_.max};
    Rect board, drum;
    const Screen& screen = std::get<0>(GetParam());
    const bool boardShown = screen.boardClear && Board(&board);
    if (boardShown) {
        EXPECT_TRUE(Inside(board, screenRect_)) << "the board " << Show(board) << " leaves the screen";
    }
    const bool drumShown = screen.drumClear && Drum(&drum);
    if (drumShown) {
        EXPECT_LE(drum.max.y, banner.min.y + kSlack)
            << "the drum's glass " << Show(drum) << " lies under the banner";
    }
    const float aspect = screenRect_.size().x / screenRect_.size().y;
    // Held upright, the board takes the room below the stand: wide, and clear of the drum.
    if (drumShown && boardShown && aspect < 1) {
        // A phone's: a tablet's squatter screen shows the picture smaller.
        if (aspect <= 9.0f / 16 + 0.01f) {
            EXPECT_GE(board.size().x, 0.45f * screenRect_.size().x)
                << "the board " << Show(board) << " is small";
        }
        EXPECT_FALSE(MeetsEllipse(board, drum))
            << "the board " << Show(board) << " meets the drum " << Show(drum);
    }
    // Narrower landscape screens frame the drum under the top row of the HUD.
    const bool drumFree = drumShown && (aspect < 1 || aspect >= 16.0f / 9.0f - 0.01f);
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        const Control& a = controls_[i];
        const Rect& hit = a.area.front();
        EXPECT_TRUE(Inside(hit, screenRect_)) << a.path << " leaves the screen: " << Show(hit);
        EXPECT_FALSE(Overlap(hit, banner)) << a.path << " lies under the banner: " << Show(hit);
        EXPECT_GE(std::min(hit.size().x, hit.size().y), kFinger - kSlack)
            << a.path << " is too small for a finger: " << Show(hit);
        if (boardShown) {
            EXPECT_FALSE(Overlap(hit, board))
                << a.path << " " << Show(hit) << " lies over the board " << Show(board);
        }
        if (drumFree) {
            EXPECT_FALSE(MeetsEllipse(hit, drum))
                << a.path << " " << Show(hit) << " lies over the drum's glass " << Show(drum);
        }
        for (auto& [o, ink] : loose_)
            for (const Rect& r : a.area) {
                // Whichever is drawn on top hides the other, unless it stands on a panel that
                // covers the other whole: a panel the player opened.
                const bool above = drawn_[o] > drawn_[a.object];
                if (Overlap(ink, r) && !Encloses(*a.object, *o) &&
                    !OnPanelOver(above ? *o : *a.object, above ? r : ink)) {
                    ADD_FAILURE() << "\"" << o->Get<eng::Text>()->text << "\" ("
                                  << testing_support::PathOf(*o) << ") " << Show(ink) << " lies over "
                                  << a.path << " " << Show(r);
                    break;
                }
            }
        for (std::size_t j = i + 1; j < controls_.size(); ++j) {
            const Control& b = controls_[j];
            Rect ra, rb;
            if (!Encloses(*a.object, *b.object) && !Encloses(*b.object, *a.object) && Meet(a, b, &ra, &rb))
                ADD_FAILURE() << a.path << " " << Show(ra) << " overlaps " << b.path << " " << Show(rb);
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Screen, Size, int>>& info) {
    const auto& [screen, size, idioma] = info.param;
    return std::string(screen.name) + "_" + std::to_string(size.w) + "x" + std::to_string(size.h) + "_" +
           kCodigos[idioma];
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kSizes),
                                            ::testing::Range(0, textos::kIdiomas)),
                         CaseName);

}  // namespace
