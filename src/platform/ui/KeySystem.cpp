/*
 * Turns key events into pointer presses at a control's centre and keeps a ring around the focused
 * control. KeyDown moves the focus, nudges a slider or calls Press, which sends the pointer down
 * through UiSystem and records the key, button and point. KeyUp or CancelPress then ends that
 * press, but only while UiSystem still holds the same button. Whether a control can be pressed is
 * asked of UiSystem's hit test at each use, so covered or unusable controls drop out without
 * bookkeeping. PlaceRing lays the ring out from the focus's pixel rectangle, and LateFrame repeats
 * it each frame.
 */
#include "platform/ui/KeySystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiSystem.h"

namespace eng {

namespace {

// Above every canvas a scene makes.
constexpr int kRingOrder = 1 << 20;
// The ring, in units of a 1080-unit short side: a bright band between two dark edges, so it
// stands out on light and dark alike, a little outside the control.
constexpr float kEdge = 3;
constexpr float kBand = 7;
constexpr float kGap = 4;
constexpr Color kDark{0.05f, 0.05f, 0.08f, 1};
constexpr Color kBright{1, 0.84f, 0.1f, 1};
constexpr float kSliderStep = 0.05f;

// A live button decides before a slider on the same object, so an unusable button makes the object
// unusable even if its slider would do.
bool Usable(const Object& o) {
    if (const Button* b = FirstLive<Button>(o)) return b->interactable;
    if (const Slider* s = FirstLive<Slider>(o)) return s->interactable;
    return false;
}

bool IsArrow(Key k) {
    return k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down;
}

// Four bands of `width` along the inside of the parent's rectangle.
void Frame(Scene& s, Object& parent, float width, Color color) {
    struct Side {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, size;
    };
    // Each bar is stretched along its side by the anchors and gets its thickness from sizeDelta,
    // with the pivot on the outer edge so that it grows inwards. For "top", anchors (0,1) to (1,1)
    // and size (0, width) give the full width and a strip hanging `width` below the upper edge.
    const Side sides[] = {{"top", {0, 1}, {1, 1}, {0.5f, 1}, {0, width}},
                          {"bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, width}},
                          {"left", {0, 0}, {0, 1}, {0, 0.5f}, {width, 0}},
                          {"right", {1, 0}, {1, 1}, {1, 0.5f}, {width, 0}}};
    for (const Side& side : sides) {
        Object& bar = s.Create(side.name, &parent);
        auto& rt = bar.Add<RectTransform>();
        rt.anchorMin = side.anchorMin;
        rt.anchorMax = side.anchorMax;
        rt.pivot = side.pivot;
        rt.sizeDelta = side.size;
        auto& img = bar.Add<Image>();
        img.color = color;
        // The ring's canvas lies above the others, so a bar that caught taps would take them from
        // the controls under it.
        img.raycastTarget = false;
    }
}

// Reading order: rows from the top, each row from the left. A control starts a new row when its
// centre lies below the first of the row by more than half that one's height.
void ReadingOrder(std::vector<std::pair<Object*, Rect>>* stops) {
    auto centre = [](const std::pair<Object*, Rect>& s) { return s.second.center(); };
    // Centres are in pixels with y down, so ascending y runs from the top. Equal heights keep the
    // order they were collected in.
    std::stable_sort(stops->begin(), stops->end(),
                     [&](const auto& a, const auto& b) { return centre(a).y < centre(b).y; });
    auto row = stops->begin();
    while (row != stops->end()) {
        // With a first centre at y 100 and a height of 40 the limit is 120: a control centred at
        // 115 joins the row, one at 125 starts the next. The first control is within its own
        // limit, so each pass takes at least one and the loop ends.
        const float limit = centre(*row).y + row->second.size().y * 0.5f;
        auto end = std::find_if(row, stops->end(), [&](const auto& s) { return centre(s).y > limit; });
        std::stable_sort(row, end, [&](const auto& a, const auto& b) { return centre(a).x < centre(b).x; });
        row = end;
    }
}

}  // namespace

KeySystem::KeySystem(Scene& scene) : scene_(&scene), ui_(&scene.System<UiSystem>()) {}

void KeySystem::Bind(Key key, std::string path, std::string whileShown) {
    bindings_.push_back({key, std::move(path), std::move(whileShown)});
}

// HitTest names the object that holds the usable control under the pixel, so this fails when
// something covers the centre or the control is not interactable.
bool KeySystem::Reachable(const Object& o, Vec2* pixel) const {
    return ui_->ScreenPoint(o, pixel) && ui_->HitTest(*pixel) == &o;
}

// Looser than Reachable: whatever lies on top at the centre counts, control or not, as long as it
// is the object or something inside it.
bool KeySystem::Shown(const Object& o) const {
    Vec2 p;
    if (!ui_->ScreenPoint(o, &p)) return false;
    const Object* top = ui_->UiObjectAt(p);
    return top && (top == &o || top->IsDescendantOf(o));
}

// Takes the box around the four projected corners, because a canvas in the world may be seen at an
// angle and its rectangle is then no longer upright on screen. The output is written only on
// success.
bool KeySystem::PixelRect(const Object& o, Rect* pixels) const {
    const RectTransform* rt = o.Get<RectTransform>();
    const Canvas* c = rt ? rt->canvas() : nullptr;
    if (!o.activeInHierarchy() || !c || !c->visible()) return false;
    const Rect r = rt->WorldRect();
    const Vec2 screen = ui_->screenSize();
    const Camera* camera = ui_->camera();
    constexpr float kFar = std::numeric_limits<float>::max();
    // Starts inside out, so the first corner sets both min and max.
    Rect out{{kFar, kFar}, {-kFar, -kFar}};
    for (Vec2 corner : {r.min, Vec2{r.max.x, r.min.y}, r.max, Vec2{r.min.x, r.max.y}}) {
        Vec2 p;
        if (c->mode == Canvas::Mode::Screen) {
            p = c->CanvasToScreen(corner, screen.x, screen.y);
        } else {
            if (!camera) return false;
            const Vec3 s = camera->WorldToScreenPoint(c->CanvasToWorldPoint(corner), screen.x, screen.y);
            // A corner level with or behind the camera has no usable projection, so one such
            // corner rejects the whole rectangle.
            if (s.z <= 0) return false;
            p = {s.x, s.y};
        }
        out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y)};
        out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y)};
    }
    *pixels = out;
    return true;
}

std::vector<Object*> KeySystem::Stops() const {
    std::vector<std::pair<Object*, Rect>> stops;
    auto visit = [&](const Canvas& c) {
        std::vector<Object*> elements;
        UiSystem::Elements(c, &elements);
        for (Object* o : elements) {
            Vec2 p;
            Rect r;
            if (Usable(*o) && Reachable(*o, &p) && PixelRect(*o, &r)) stops.emplace_back(o, r);
        }
    };
    for (const Canvas* c : ui_->ScreenCanvases()) visit(*c);
    for (const Canvas* c : ui_->WorldCanvases()) visit(*c);
    ReadingOrder(&stops);
    std::vector<Object*> out;
    out.reserve(stops.size());
    for (const auto& s : stops) out.push_back(s.first);
    return out;
}

// The order of the tests decides who gets a key: Tab, then arrows, then the focused control, then
// the bindings, and Escape's blur last. Tab and arrows come before the repeat test, so holding
// them keeps moving the focus or slider.
bool KeySystem::KeyDown(Key key, bool shift, bool repeat) {
    if (key == Key::Tab) {
        MoveFocus(shift);
        return true;
    }
    Object* focus = focus_.get();
    Vec2 at;
    const bool focusReached = focus && Reachable(*focus, &at);
    if (IsArrow(key)) {
        // Arrows end here either way, so one that moves no slider is reported unused and does not
        // go on to the bindings.
        if (!focusReached || !FirstLive<Slider>(*focus)) return false;
        Nudge(key);
        return true;
    }
    // One press at a time, as a second finger waits for the first.
    if (repeat || held_ != Key::None) return false;
    // A focused slider takes Enter and space without acting on them, which keeps them from
    // pressing a bound control elsewhere.
    if ((key == Key::Enter || key == Key::Space) && focusReached)
        return FirstLive<Button>(*focus) ? Press(*focus, key) : true;
    for (const Binding& b : bindings_) {
        if (b.key != key) continue;
        Object* control = scene_->Find(b.path);
        if (!control) continue;
        if (!b.whileShown.empty()) {
            const Object* panel = scene_->Find(b.whileShown);
            if (!panel || !Shown(*panel)) continue;
        }
        // A control that cannot be reached now passes the key on to the next binding.
        if (Press(*control, key)) return true;
    }
    if (key == Key::Escape && focus) {
        Blur();
        return true;
    }
    return false;
}

bool KeySystem::Press(Object& control, Key key) {
    Vec2 p;
    Button* b = FirstLive<Button>(control);
    if (!b || !Reachable(control, &p)) return false;
    ui_->PointerDown(p);
    // Handlers may have run inside PointerDown, so the button is only compared by address here and
    // nothing is held if the press is already over.
    if (ui_->pressed() != b) return true;  // pressed and already let go by its own handler
    held_ = key;
    heldButton_ = b;
    heldAt_ = p;
    return true;
}

void KeySystem::KeyUp(Key key) {
    if (key != held_) return;
    // Cleared before the pointer goes up, so that code called during the release finds no key
    // press in progress.
    held_ = Key::None;
    Button* b = heldButton_;
    heldButton_ = nullptr;
    // The press may have been ended meanwhile (by a pointer); it is not ours to end again.
    if (!b || ui_->pressed() != b) return;
    Vec2 p = heldAt_;
    Vec2 now;
    // The button may have moved while the key was down. Releasing at its present centre keeps the
    // release on it; the old point serves if it has left the screen.
    if (ui_->ScreenPoint(b->object(), &now)) p = now;
    ui_->PointerUp(p);
}

void KeySystem::CancelPress() {
    if (held_ == Key::None) return;
    held_ = Key::None;
    // A pointer may have started a press on another button meanwhile, and that one is left alone.
    if (heldButton_ && ui_->pressed() == heldButton_) ui_->CancelPress();
    heldButton_ = nullptr;
}

void KeySystem::Blur() {
    focus_ = nullptr;
    PlaceRing();
}

void KeySystem::MoveFocus(bool back) {
    const std::vector<Object*> stops = Stops();
    if (stops.empty()) {
        Blur();
        return;
    }
    const auto at = std::find(stops.begin(), stops.end(), focus_.get());
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(stops.size());
    std::ptrdiff_t i = back ? n - 1 : 0;
    // Adding n - 1 steps back by one without going negative. With four stops, back from 0 gives (0
    // + 3) % 4 = 3, and forward from 3 gives (3 + 1) % 4 = 0. A focus not in the list starts at
    // the first stop, or the last when going back.
    if (at != stops.end()) i = ((at - stops.begin()) + (back ? n - 1 : 1)) % n;
    focus_ = stops[static_cast<std::size_t>(i)];
    PlaceRing();
}

// Needs a focus that exists, which KeyDown checks before calling.
void KeySystem::Nudge(Key key) {
    Slider* s = FirstLive<Slider>(*focus_.get());
    if (!s || !s->interactable) return;
    Engine::HandlerScope handling(scene_->engine());
    const float step = key == Key::Left || key == Key::Down ? -kSliderStep : kSliderStep;
    s->SetValue(s->value() + step);
}

bool KeySystem::ringShown() const {
    return ring_ && ring_->activeSelf();
}

void KeySystem::MakeRing() {
    Object& canvas = scene_->Create("focusRing");
    canvas.Add<Canvas>().sortOrder = kRingOrder;
    Object& ring = scene_->Create("ring", &canvas);
    auto& rt = ring.Add<RectTransform>();
    // With anchors and pivot all at the bottom-left, anchoredPosition is the ring's lower-left
    // corner and sizeDelta its size, as PlaceRing sets them.
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    Frame(*scene_, ring, 2 * kEdge + kBand, kDark);
    Object& band = scene_->Create("band", &ring);
    auto& brt = band.Add<RectTransform>();
    brt.anchorMin = {0, 0};
    brt.anchorMax = {1, 1};
    // Insets the bright band by kEdge on each side: the dark frame is 3 + 7 + 3 = 13 wide, and the
    // band covers its middle 7.
    brt.sizeDelta = {-2 * kEdge, -2 * kEdge};
    Frame(*scene_, band, kBand, kBright);
    ring_ = &canvas;
}

void KeySystem::PlaceRing() {
    Object* focus = focus_.get();
    Vec2 at;
    Rect px;
    const bool show = focus && Reachable(*focus, &at) && PixelRect(*focus, &px);
    if (!show) {
        // Only the ring is hidden; the focus stays, so the ring returns once the control can be
        // reached again.
        if (ring_) ring_->SetActive(false);
        return;
    }
    if (!ring_) MakeRing();
    ring_->SetActive(true);
    const Canvas& c = *ring_->Get<Canvas>();
    const Vec2 screen = ui_->screenSize();
    // Pixels have y down, canvas units y up: the rectangle's top-left pixel is its top-left point.
    const Vec2 lo = c.ScreenToCanvas({px.min.x, px.max.y}, screen.x, screen.y);
    const Vec2 hi = c.ScreenToCanvas({px.max.x, px.min.y}, screen.x, screen.y);
    // The frame is drawn inside its rectangle, so the rectangle grows by the gap plus the ring's
    // width, 4 + 13 = 17 on each side. A control 100 wide gets a ring 134 wide.
    const float grow = kGap + 2 * kEdge + kBand;
    // The name must match the one MakeRing gives the child.
    auto* rt = ring_->Find("ring")->Get<RectTransform>();
    rt->anchoredPosition = {lo.x - grow, lo.y - grow};
    rt->sizeDelta = {hi.x - lo.x + 2 * grow, hi.y - lo.y + 2 * grow};
}

void KeySystem::LateFrame(float) {
    // The second test hides a ring left showing when the focused object has gone without a Blur.
    if (focus_.get() || ringShown()) PlaceRing();
}

void KeySystem::OnObjectRemoved(Object& o) {
    if (ring_ == &o) ring_ = nullptr;
    // held_ stays set, so other presses still wait until the key comes up; KeyUp then finds no
    // button and releases nothing.
    if (heldButton_ && &heldButton_->object() == &o) heldButton_ = nullptr;
}

void KeySystem::OnComponentRemoved(Component& c) {
    if (static_cast<Component*>(heldButton_) == &c) heldButton_ = nullptr;
}

}  // namespace eng
