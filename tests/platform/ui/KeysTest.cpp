/*
 * Drives the interface by keyboard alone: Tab moves a focus through the reachable controls, Enter
 * and Space press the focused one, arrows move a slider, and bound keys press controls by their
 * path in the scene. Each test works on the KeyScreen scene, whose buttons write their presses and
 * clicks into said, so the order of events can be read back. KeyDown's result tells whether the
 * key was put to use, and a click needs the matching KeyUp. UiSystem serves to check that the
 * focus ring stays out of the way of taps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiKit.h"
#include "platform/ui/KeySystem.h"
#include "platform/ui/UiSystem.h"
#include "support/TestEngine.h"

using namespace eng;
using ui_kit::MakeButton;

namespace {

// Joins the names with single spaces and no trailing one; an empty list gives an empty string.
std::string Names(const std::vector<Object*>& objects) {
    std::string out;
    for (const Object* o : objects) out += (out.empty() ? "" : " ") + o->name();
    return out;
}

// A 1920x1080 screen. "hud" holds two rows of buttons laid out out of order: "b" right of "a"
// above, "c", "d" and "e" below, "d" a little lower than its row; "off" hidden, "dead" unusable
// and "under" covered by "cover", a panel on the canvas "over" above it. "slider" stands alone
// at the bottom.
struct KeyScreen : ::testing::Test {
    testing_support::TestEngine te;
    KeySystem* keys = nullptr;
    UiSystem* ui = nullptr;
    Object* cover = nullptr;
    Slider* slider = nullptr;
    std::vector<std::string> said;

    void SetUp() override {
        te.Load([&](Scene& s) {
            Object& hud = ui_kit::MakeCanvas(s, "hud").object();
            auto button = [&](const char* name, Vec2 at) {
                Button& b = MakeButton(s, name, &hud, at, {120, 120});
                // The handlers keep the name as a bare pointer, which works because the callers
                // pass string literals.
                b.onPress = [this, name] { said.push_back(std::string("press ") + name); };
                b.onClick = [this, name] { said.push_back(std::string("click ") + name); };
                return &b;
            };
            // Positions count from the canvas's centre with y up. The order of creation differs
            // from the reading order, so a tab order taken from the hierarchy would fail.
            button("e", {600, -100});
            button("b", {300, 300});
            // 30 units lower than "c" and "e", but the buttons are 120 high and still share 90
            // units of height, so all three count as one row.
            button("d", {0, -130});
            button("a", {-300, 300});
            button("c", {-600, -100});
            button("off", {0, 300})->object().SetActive(false);
            button("dead", {-600, 300})->interactable = false;
            button("under", {600, 300});
            Object& over = ui_kit::MakeCanvas(s, "over", 1).object();
            // Covers 500 to 700 across and 200 to 400 up, more than the whole of "under" (540 to
            // 660 and 240 to 360).
            cover = &ui_kit::Element(s, "cover", &over, {.5f, .5f}, {600, 300}, {200, 200});
            cover->Add<Image>();
            Object& bar = ui_kit::Element(s, "slider", &hud, {.5f, .5f}, {0, -400}, {600, 60});
            bar.Add<Image>();
            slider = &bar.Add<Slider>();
        });
        keys = &te.scene().System<KeySystem>();
        ui = &te.scene().System<UiSystem>();
    }

    // One full Tab stroke, backwards if back is set, giving the control then focused. It checks
    // with EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    Object* Tab(bool back = false) {
        EXPECT_TRUE(keys->KeyDown(Key::Tab, back));
        keys->KeyUp(Key::Tab);
        return keys->focused();
    }
    void Type(Key k) {
        keys->KeyDown(k);
        keys->KeyUp(k);
    }
};

TEST_F(KeyScreen, TabVisitsTheReachableControlsInReadingOrderWithARingAroundEach) {
    EXPECT_EQ(Names(keys->Stops()), "a b c d e slider")
        << "rows from the top, each from the left; hidden, unusable and covered controls left out";
    std::string visited;
    // Six stops and seven strokes, so the last one shows the wrap from "slider" to "a". The two
    // strokes back cross the same seam and leave the focus on "e", which the ring checks below
    // rely on.
    for (int i = 0; i < 7; ++i) visited += Tab()->name() + " ";
    EXPECT_EQ(visited, "a b c d e slider a ") << "and round again";
    EXPECT_EQ(Tab(true)->name(), "slider");
    EXPECT_EQ(Tab(true)->name(), "e");

    te.Frames(1);
    ASSERT_TRUE(keys->ringShown());
    Object* ring = te.scene().Find("focusRing/ring");
    ASSERT_NE(ring, nullptr);
    Rect around, control;
    ASSERT_TRUE(keys->PixelRect(*ring, &around));
    ASSERT_TRUE(keys->PixelRect(*te.scene().Find("hud/e"), &control));
    EXPECT_LT(around.min.x, control.min.x);
    EXPECT_LT(around.min.y, control.min.y);
    EXPECT_GT(around.max.x, control.max.x);
    EXPECT_GT(around.max.y, control.max.y);
    // The 60 pixels are the allowance for both sides together.
    EXPECT_LT(around.size().x, control.size().x + 60) << "close around the control";
    EXPECT_EQ(ui->HitTest(control.center()), te.scene().Find("hud/e")) << "the ring takes no taps";

    // The focused control hidden: no ring until it shows again.
    te.scene().Find("hud/e")->SetActive(false);
    te.Frames(1);
    EXPECT_FALSE(keys->ringShown());
    te.scene().Find("hud/e")->SetActive(true);
    // No Tab comes between: the focus stayed on "e" while it was hidden, so showing it is enough
    // to bring the ring back.
    te.Frames(1);
    EXPECT_TRUE(keys->ringShown());

    // The pointer takes the ring away; Esc with nothing to close does too.
    keys->Blur();
    EXPECT_EQ(keys->focused(), nullptr);
    EXPECT_FALSE(keys->ringShown());
    // Gives Esc a focus to drop, which is why the key then counts as used.
    Tab();
    EXPECT_TRUE(keys->KeyDown(Key::Escape));
    EXPECT_FALSE(keys->ringShown());
    cover->SetActive(false);
    EXPECT_EQ(Names(keys->Stops()), "a b under c d e slider") << "uncovered, it is reached";
}

TEST_F(KeyScreen, EnterAndSpacePressTheFocusedControlAsAFingerWould) {
    Tab();
    ASSERT_EQ(keys->focused()->name(), "a");
    keys->KeyDown(Key::Enter);
    EXPECT_EQ(said, std::vector<std::string>{"press a"}) << "down with the key";
    EXPECT_TRUE(te.scene().Find("hud/a")->Get<Button>()->pressed());
    EXPECT_FALSE(keys->KeyDown(Key::Space)) << "one press at a time";
    EXPECT_FALSE(keys->KeyDown(Key::Enter, false, true)) << "the system's repeats press nothing";
    keys->KeyUp(Key::Space);
    EXPECT_EQ(said.size(), 1u) << "another key's release does not let it go";
    keys->KeyUp(Key::Enter);
    EXPECT_EQ(said, (std::vector<std::string>{"press a", "click a"})) << "the click as the key comes up";

    Tab();
    Type(Key::Space);
    EXPECT_EQ(said.back(), "click b");

    // The keyboard's press given up: released, no click.
    keys->KeyDown(Key::Enter);
    keys->CancelPress();
    keys->KeyUp(Key::Enter);
    // This is the second "press b". A click sent by CancelPress or by the late key release would
    // stand after it.
    EXPECT_EQ(said.back(), "press b");
    EXPECT_FALSE(te.scene().Find("hud/b")->Get<Button>()->pressed());
}

TEST_F(KeyScreen, ArrowsMoveAFocusedSliderAndNothingElse) {
    // Starts at a value the slider does not report here, so a handler that is never called cannot
    // pass for a change.
    float changed = -1;
    slider->onValueChanged = [&](float v) { changed = v; };
    EXPECT_FALSE(keys->KeyDown(Key::Right)) << "no focus";
    // Going back with nothing focused starts from the end of the order, which is the slider.
    Tab(true);
    ASSERT_EQ(keys->focused()->name(), "slider");
    Type(Key::Right);
    // Right and Up each add 0.05, taking the value from 0 to 0.1; Left below brings it back to
    // 0.05.
    Type(Key::Up);
    EXPECT_FLOAT_EQ(changed, 0.1f);
    Type(Key::Left);
    EXPECT_FLOAT_EQ(slider->value(), 0.05f);
    Type(Key::Enter);
    EXPECT_FLOAT_EQ(slider->value(), 0.05f) << "Enter does not press a slider to its middle";
    EXPECT_TRUE(said.empty());
}

TEST_F(KeyScreen, ABoundKeyPressesTheFirstOfItsControlsATapCouldReach) {
    keys->Bind(KeyOf('A'), "hud/off");
    keys->Bind(KeyOf('a'), "hud/dead");
    keys->Bind(KeyOf('a'), "hud/under");
    keys->Bind(KeyOf('a'), "hud/e");
    // The third argument names an object that must be showing for the binding to count. "cover"
    // does not lie over "c", so this condition alone makes "b" pass on to "d" once the panel is
    // gone.
    keys->Bind(KeyOf('b'), "hud/c", "over/cover");
    keys->Bind(KeyOf('b'), "hud/d");
    keys->Bind(Key::Escape, "hud/nowhere");
    // Every Bind is kept as its own entry, also for a key that has some already and for a path
    // that leads nowhere.
    EXPECT_EQ(keys->bindings().size(), 7u);

    struct Case {
        const char* what;
        char key;
        bool coverShown;
        const char* clicked;
    } cases[] = {
        {"hidden, unusable and covered controls are passed over", 'a', true, "e"},
        {"uncovered, the first reachable is pressed", 'a', false, "under"},
        {"a control bound while a panel shows, with the panel shown", 'b', true, "c"},
        {"the same with the panel gone: the next one", 'b', false, "d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        said.clear();
        cover->SetActive(c.coverShown);
        Type(KeyOf(c.key));
        // Exactly one press and one click: the search stops at the first control that can be
        // reached.
        ASSERT_EQ(said.size(), 2u);
        EXPECT_EQ(said[1], std::string("click ") + c.clicked);
    }
    said.clear();
    EXPECT_FALSE(keys->KeyDown(Key::Escape)) << "a control not in the scene is passed over";
    EXPECT_FALSE(keys->KeyDown(KeyOf('z')));
    EXPECT_TRUE(said.empty());

    // With the focus on a control, Enter presses it rather than what Enter is bound to.
    keys->Bind(Key::Enter, "hud/e");
    Tab();
    Type(Key::Enter);
    EXPECT_EQ(said.back(), "click a");
    // Without this the focus on "a" would go on taking Enter ahead of the binding.
    keys->Blur();
    Type(Key::Enter);
    EXPECT_EQ(said.back(), "click e");
}

}  // namespace
