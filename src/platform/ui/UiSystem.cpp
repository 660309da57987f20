/*
 * Finds what lies under a screen pixel and turns pointer events into button presses, slider drags
 * and taps on scene objects. PickAt does the search for both the pointer and the hit tests: screen
 * canvases first, then world canvases and colliders by distance. PointerDown remembers the button
 * or slider it started on, PointerMove and PointerUp act on that one, and a click counts only if
 * the release finds the same button. LateFrame advances the enlisted animators and then shrinks
 * fitted texts. The lists and remembered controls are raw pointers, which the two removal
 * callbacks clear.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace eng {

namespace {

// Destroyed objects keep their components' flags until the end of the frame.
bool Gone(const Component& c) {
    return c.destroyed() || c.object().destroyed();
}

Canvas* CanvasOf(const Object& o) {
    for (const Object* p = &o; p; p = p->parent())
        if (Canvas* c = p->Get<Canvas>()) return c;
    return nullptr;
}

// A canvas wins over a rect transform on the same object, as in RectTransform::WorldRect. The
// output is left alone on failure.
bool RectOf(const Object& o, Rect* r) {
    if (Canvas* c = o.Get<Canvas>()) {
        *r = c->rect();
        return true;
    }
    if (RectTransform* rt = o.Get<RectTransform>()) {
        *r = rt->WorldRect();
        return true;
    }
    return false;
}

// A caption belongs to the control it sits on; one on no control is only words, which must not
// shield what lies below them as a panel does.
bool PartOfControl(const Object& o) {
    for (const Object* p = &o; p; p = p->parent()) {
        if (FirstLive<Button>(*p) || FirstLive<Slider>(*p)) return true;
        // Tested after the canvas's own object has had its turn, so a control on the canvas itself
        // counts but one above it does not.
        if (p->Get<Canvas>()) break;
    }
    return false;
}

// Whether an object catches a tap at a point of its canvas (its touch area may pass its drawing).
bool Catches(const Object& o, Vec2 point) {
    Rect r;
    if (!RectOf(o, &r)) return false;
    // The touch area replaces the drawn rectangle here, except on a canvas object, which keeps the
    // canvas's bounds.
    if (const RectTransform* rt = o.Get<RectTransform>(); rt && !o.Get<Canvas>()) r = rt->HitRect();
    if (!r.Contains(point)) return false;
    std::vector<Graphic*> graphics = o.GetAll<Graphic>();
    // An object that draws nothing catches a tap only if it holds a control, so plain grouping
    // objects let taps through.
    if (graphics.empty()) return FirstLive<Button>(o) || FirstLive<Slider>(o);
    // Once there are graphics, one of them must be live and accept taps, even on an object that
    // holds a button.
    for (Graphic* g : graphics)
        if (g->raycastTarget && g->isLive() && (!dynamic_cast<Text*>(g) || PartOfControl(o))) return true;
    return false;
}

bool InWindow(Vec2 p, Vec2 screen) {
    return p.x >= 0 && p.y >= 0 && p.x <= screen.x && p.y <= screen.y;
}

// Points of a disc of radius 1 on a grid fine enough for a thing a few pixels wide, nearest the
// centre first (the centre itself left out).
const std::vector<Vec2>& ReachGrid() {
    // Built once, on first use. With 8 steps the points lie 1/8 apart: (8, 0) is kept as 64 <= 64,
    // (8, 1) is dropped as 65 > 64, which leaves 196 points.
    static const std::vector<Vec2> grid = [] {
        constexpr int kSteps = 8;
        std::vector<Vec2> g;
        for (int i = -kSteps; i <= kSteps; ++i)
            for (int j = -kSteps; j <= kSteps; ++j)
                if ((i || j) && i * i + j * j <= kSteps * kSteps)
                    g.push_back({float(i) / kSteps, float(j) / kSteps});
        // TappableNear takes the first hit it meets, so this order is what makes it the nearest on
        // screen.
        std::stable_sort(g.begin(), g.end(),
                         [](Vec2 a, Vec2 b) { return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y; });
        return g;
    }();
    return grid;
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(&scene) {}

void UiSystem::SetScreenSize(float w, float h) {
    // A zero or negative size is ignored and the previous one stays in use.
    if (w > 0 && h > 0) screen_ = {w, h};
}

// Lowest sortOrder first, with ties in the order the scene lists them; PickAt walks it backwards
// to meet the topmost canvas first.
std::vector<Canvas*> UiSystem::ScreenCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : scene_->FindComponents<Canvas>())
        if (c->mode == Canvas::Mode::Screen && c->visible()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

std::vector<Canvas*> UiSystem::WorldCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : scene_->FindComponents<Canvas>())
        if (c->mode == Canvas::Mode::World && c->visible()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

// Appends parents before their children and siblings in order: a root holding A, with child A1,
// and B gives root, A, A1, B. A nested canvas is left out with all below it, since it is listed as
// a canvas of its own.
void UiSystem::Elements(const Canvas& canvas, std::vector<Object*>* out) {
    std::vector<Object*> stack{&canvas.object()};
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        out->push_back(o);
        const auto& ch = o->children();
        // Pushed in reverse, because the stack hands back the last one pushed first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it)
            if ((*it)->activeSelf() && !(*it)->destroyed() && !(*it)->Get<Canvas>()) stack.push_back(*it);
    }
}

Camera* UiSystem::camera() const {
    for (Camera* c : scene_->FindComponents<Camera>())
        if (c->isLive()) return c;
    return nullptr;
}

// Later elements lie over earlier ones, so the search runs from the end.
Object* UiSystem::TopIn(const Canvas& c, Vec2 point) {
    std::vector<Object*> elements;
    Elements(c, &elements);
    for (auto it = elements.rbegin(); it != elements.rend(); ++it)
        if (Catches(**it, point)) return *it;
    return nullptr;
}

// Climbs from the caught element, often a caption or picture, to the control around it. Unusable
// controls are returned too, so callers must test interactable themselves.
Component* UiSystem::ControlOf(Object* caught) {
    for (Object* o = caught; o; o = o->parent()) {
        if (Button* b = FirstLive<Button>(*o)) return b;
        if (Slider* s = FirstLive<Slider>(*o)) return s;
        if (o->Get<Canvas>()) break;
    }
    return nullptr;
}

bool UiSystem::CanvasPoint(const Canvas& c, Vec2 pixel, Vec2* point, float* distance) const {
    if (c.mode == Canvas::Mode::Screen) {
        *point = c.ScreenToCanvas(pixel, screen_.x, screen_.y);
        if (distance) *distance = 0;
        return true;
    }
    Camera* cam = camera();
    if (!cam) return false;
    return c.RayToCanvas(cam->ScreenPointToRay(pixel, screen_.x, screen_.y), point, distance);
}

// At most one of ui and tappable is set in the result. An element on a screen canvas ends the
// search, so the scene behind it is not looked at.
UiSystem::Pick UiSystem::PickAt(Vec2 pixel) const {
    Pick pick;
    std::vector<Canvas*> screens = ScreenCanvases();
    for (auto it = screens.rbegin(); it != screens.rend(); ++it)
        if (Object* o = TopIn(**it, (*it)->ScreenToCanvas(pixel, screen_.x, screen_.y))) {
            pick.ui = o;
            return pick;
        }
    Camera* cam = camera();
    if (!cam) return pick;
    Ray ray = cam->ScreenPointToRay(pixel, screen_.x, screen_.y);
    float best = std::numeric_limits<float>::infinity();
    // Bottom first, so that at equal distance the higher sortOrder wins.
    for (Canvas* c : WorldCanvases()) {
        Vec2 point;
        float d;
        if (!c->RayToCanvas(ray, &point, &d) || d > cam->farClip || d > best) continue;
        // Only a caught element moves `best`, so the empty parts of a canvas do not hide what lies
        // further away.
        if (Object* o = TopIn(*c, point)) {
            best = d;
            pick.ui = o;
        }
    }
    PhysicsWorld* world = scene_->FindSystem<PhysicsWorld>();
    if (!world) return pick;
    RaycastHit hit;
    bool struck = world->Raycast(ray.origin, ray.direction, cam->farClip, &hit) && hit.collider;
    // A nearer collider takes the tap from the canvas even when it has nothing tappable, as a wall
    // in front would. At equal distance the canvas keeps it.
    if (struck && hit.distance < best) {
        pick.ui = nullptr;
        pick.tappable = TappableOf(*hit.collider);
    }
    // With no element caught, `best` is still infinite, so a tap that struck nothing accepts hits
    // at whatever distance the rays reach.
    if (!pick.ui && !pick.tappable) pick.tappable = TappableNear(pixel, struck ? hit.distance : best);
    return pick;
}

Tappable* UiSystem::TappableOf(const Collider& c) {
    // The collider may sit on a child part, with the Tappable on an object above it.
    for (Object* o = &c.object(); o; o = o->parent())
        if (Tappable* t = FirstLive<Tappable>(*o)) return t;
    return nullptr;
}

// Thin objects drawn a few pixels wide are still meant for a finger: a tap that touched nothing
// tappable goes to the nearest one on screen within a finger's reach, found along rays around the
// tap, so the physics world gains no colliders for it. Only what lies nearer than the thing the
// tap did touch counts, so a plain collider in front still shields what is behind it.
Tappable* UiSystem::TappableNear(Vec2 pixel, float touched) const {
    Camera* cam = camera();
    PhysicsWorld* world = scene_->FindSystem<PhysicsWorld>();
    if (!cam || !world) return nullptr;
    // The reach is given for a short side of 720 pixels and grows with the screen: a short side of
    // 1440 doubles it.
    const float reach = kFingerReach * std::min(screen_.x, screen_.y) / 720.0f;
    for (Vec2 g : ReachGrid()) {
        Ray ray = cam->ScreenPointToRay({pixel.x + reach * g.x, pixel.y + reach * g.y}, screen_.x, screen_.y);
        RaycastHit hit;
        if (!world->Raycast(ray.origin, ray.direction, cam->farClip, &hit) || !hit.collider ||
            hit.distance >= touched)
            continue;
        if (Tappable* t = TappableOf(*hit.collider)) return t;
    }
    return nullptr;
}

Object* UiSystem::UiObjectAt(Vec2 pixel) const {
    return PickAt(pixel).ui;
}

// Null also when an unusable control or a plain panel is on top: nothing beneath them is offered
// instead. UiObjectAt is the call that reports such elements.
Object* UiSystem::HitTest(Vec2 pixel) const {
    Pick pick = PickAt(pixel);
    if (!pick.ui) return nullptr;
    Component* c = ControlOf(pick.ui);
    if (auto* b = dynamic_cast<Button*>(c); b && b->interactable) return &b->object();
    if (auto* s = dynamic_cast<Slider*>(c); s && s->interactable) return &s->object();
    return nullptr;
}

void UiSystem::PointerDown(Vec2 pixel) {
    Engine::HandlerScope handling(scene_->engine());
    // A down without an up (a release lost by the window) ends the earlier press first.
    if (Button* b = pressed_) {
        // Forgotten before the button is told, so code run by the release does not find it still
        // pressed.
        pressed_ = nullptr;
        if (!Gone(*b)) b->PointerUp(false);
    }
    dragged_ = nullptr;

    Pick pick = PickAt(pixel);
    if (pick.ui) {
        Component* c = ControlOf(pick.ui);
        if (auto* b = dynamic_cast<Button*>(c)) {
            b->PointerDown();
            // Asked after the call, so a button that did not take the press, or has already ended
            // it, is not remembered.
            if (b->pressed()) pressed_ = b;
        } else if (auto* s = dynamic_cast<Slider*>(c); s && s->interactable) {
            dragged_ = s;
            // The slider jumps to the touched place at once, without waiting for a move.
            PointerMove(pixel);
        }
        // An element with no usable control still uses up the tap, so panels shield the scene.
        return;
    }
    if (pick.tappable && pick.tappable->onTap) {
        // Called through a copy, because the handler may replace onTap or remove its owner while
        // it runs.
        auto tap = pick.tappable->onTap;
        tap();
    }
}

void UiSystem::PointerMove(Vec2 pixel) {
    Engine::HandlerScope handling(scene_->engine());
    Slider* s = dragged_;
    // Checked at each move, as the slider may be destroyed, hidden or made unusable during the
    // drag. It stays remembered until the pointer goes up, so a drag can resume if the slider
    // becomes usable again.
    if (!s || Gone(*s) || !s->isLive() || !s->interactable) return;
    Canvas* c = CanvasOf(s->object());
    Vec2 point;
    if (c && CanvasPoint(*c, pixel, &point, nullptr)) s->SetValue(s->ValueAt(point));
}

void UiSystem::PointerUp(Vec2 pixel) {
    Engine::HandlerScope handling(scene_->engine());
    dragged_ = nullptr;
    Button* b = pressed_;
    if (!b) return;
    pressed_ = nullptr;
    if (Gone(*b)) return;
    Pick pick = PickAt(pixel);
    // Picks afresh at the release point: sliding off the button, or something now covering it,
    // ends the press without a click, while a caption on the button still counts as the button.
    b->PointerUp(pick.ui && ControlOf(pick.ui) == b);
}

// Ends only a button's press; a slider being dragged is left as it is.
void UiSystem::CancelPress() {
    Engine::HandlerScope handling(scene_->engine());
    Button* b = pressed_;
    pressed_ = nullptr;
    if (b && !Gone(*b)) b->PointerUp(false);
}

// Gives the centre of the drawn rectangle, and fails if that lies outside the window or behind the
// camera, even when part of the element is visible. KeySystem presses at this point.
bool UiSystem::ScreenPoint(const Object& o, Vec2* pixel) const {
    if (!o.activeInHierarchy()) return false;
    Canvas* c = CanvasOf(o);
    Rect r;
    if (!c || !c->visible() || !RectOf(o, &r)) return false;
    Vec2 p;
    if (c->mode == Canvas::Mode::Screen) {
        p = c->CanvasToScreen(r.center(), screen_.x, screen_.y);
    } else {
        Camera* cam = camera();
        if (!cam) return false;
        Vec3 s = cam->WorldToScreenPoint(c->CanvasToWorldPoint(r.center()), screen_.x, screen_.y);
        if (s.z <= 0) return false;
        p = {s.x, s.y};
    }
    if (!InWindow(p, screen_)) return false;
    *pixel = p;
    return true;
}

bool UiSystem::ScreenPointOf3D(const Object& o, Vec2* pixel) const {
    Camera* cam = camera();
    if (!cam) return false;
    Vec3 s = cam->WorldToScreenPoint(o.transform().position(), screen_.x, screen_.y);
    if (s.z <= 0 || !InWindow({s.x, s.y}, screen_)) return false;
    *pixel = {s.x, s.y};
    return true;
}

void UiSystem::Enlist(Animator& a) {
    // A second entry would advance the same animator twice in a frame.
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void UiSystem::FitToBox(Text& t, float minScale) {
    for (Fitted& f : fitted_)
        if (f.text == &t) {
            f.minScale = minScale;
            // The cleared factor no longer matches the canvas's, so the next Fit measures again
            // even if text and box are the same.
            f.ppu = 0;
            return;
        }
    fitted_.push_back({&t, minScale, {}, {}, 0});
}

// Lays the text out as the interface batch does, at smaller scales until its lines fit.
void UiSystem::Fit(Fitted& f) const {
    Text& t = *f.text;
    const RectTransform* rt = t.object().Get<RectTransform>();
    const Canvas* canvas = CanvasOf(t.object());
    if (!rt || !canvas || t.fontSize <= 0) return;
    const Vec2 box = rt->WorldRect().size();
    const float ppu = canvas->ScaleFactor(screen_.x, screen_.y);
    // Layout is costly, so it is redone only when the text, the box or the pixels per canvas unit
    // differ from the last fit.
    if (f.shown == t.text && f.box == box && f.ppu == ppu) return;
    f.shown = t.text;
    f.box = box;
    f.ppu = ppu;
    constexpr float kStep = 0.05f;
    TextLayout layout;
    float scale = 1;
    // Tries 1, 0.95, 0.9 and so on while above minScale. If none fits, the last line settles on
    // minScale, whether or not the text fits there.
    for (; scale > f.minScale; scale -= kStep) {
        const float size = static_cast<float>(t.fontSize) * scale;
        GlyphAtlas* atlas = GlyphAtlas::For(t.bold, static_cast<int>(std::lround(size * ppu)));
        if (!atlas) break;
        // Canvas units per atlas pixel. At size 40 and 1.5 pixels per unit, a 60-pixel atlas gives
        // 40 / 60, so a box 300 wide is laid out as 450 atlas pixels.
        const float unit = size / static_cast<float>(atlas->pixelSize());
        layout.Layout(*atlas, t.text, box.x / unit, t.align);
        // Only the height is tested, since the width was already given to the layout for wrapping.
        if (layout.size().y * unit <= box.y) break;
    }
    t.scale = std::max(scale, f.minScale);
}

void UiSystem::LateFrame(float dt) {
    // A copy: an animation's end may create or wake other animators.
    std::vector<Animator*> now = animators_;
    for (Animator* a : now)
        if (!Gone(*a) && !a->object().isTemplate() && a->isLive()) a->Advance(dt);
    // Runs after the animators, so a box they changed this frame is measured at its new size.
    for (Fitted& f : fitted_)
        if (!Gone(*f.text) && f.text->isLive() && !f.text->text.empty()) Fit(f);
}

void UiSystem::OnObjectRemoved(Object& o) {
    if (pressed_ && &pressed_->object() == &o) pressed_ = nullptr;
    if (dragged_ && &dragged_->object() == &o) dragged_ = nullptr;
}

void UiSystem::OnComponentRemoved(Component& c) {
    if (pressed_ == &c) pressed_ = nullptr;
    if (dragged_ == &c) dragged_ = nullptr;
    // Dropped here so that LateFrame does not follow a pointer to a removed text or animator.
    fitted_.erase(std::remove_if(fitted_.begin(), fitted_.end(),
                                 [&](const Fitted& f) { return static_cast<Component*>(f.text) == &c; }),
                  fitted_.end());
    animators_.erase(std::remove_if(animators_.begin(), animators_.end(),
                                    [&](Animator* a) { return static_cast<Component*>(a) == &c; }),
                     animators_.end());
}

}  // namespace eng
