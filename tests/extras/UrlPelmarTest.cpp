/*
 * Presses the invitation panel's own buttons in a loaded scene, then checks the outcome in the
 * scene, the stored answer and the opener's list of pages. One test answers and restarts; the
 * other starts with an answer already in the store.
 */
#include "extras/UrlPelmar.h"

#include <gtest/gtest.h>

#include <string>

#include "extras/OutsideKit.h"
#include "platform/scene/Object.h"
#include "platform/system/Opener.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace {

using testing_support::OutsideKit;

constexpr const char* kPanel = "canvasBolasUI/urlPelmar";

bool Shown(OutsideKit& kit) {
    return kit.te.scene().Find(kPanel) != nullptr;
}

TEST(UrlPelmar, EitherAnswerRemovesTheInvitationForGood) {
    const struct {
        const char* button;
        bool opens;
    } cases[] = {{"btnCerrar", false}, {"btnUrlPelmar", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        OutsideKit kit;
        kit.Load();
        // Shown on every start until it is answered.
        kit.Restart();
        ASSERT_TRUE(Shown(kit));
        // Copied before the press, so the comparison below doesn't read through the component once
        // the panel has gone.
        const std::string page = kit.parts.urlPelmar->urlJuego;
        EXPECT_EQ(page.rfind("https://", 0), 0u) << page;
        eng::Object* b = kit.te.scene().Find(std::string(kPanel) + "/panel/" + c.button);
        ASSERT_NE(b, nullptr);
        b->Get<eng::Button>()->onClick();
        kit.te.Frames(1);
        EXPECT_FALSE(Shown(kit));
        EXPECT_EQ(keys::GetInt(kit.te.store(), keys::SavePanelURL), 1);
        if (c.opens)
            EXPECT_EQ(kit.te.opener().opened(), std::vector<std::string>{page});
        else
            EXPECT_TRUE(kit.te.opener().opened().empty());
        for (int start = 0; start < 2; ++start) {
            kit.Restart();
            EXPECT_FALSE(Shown(kit));
        }
    }
}

TEST(UrlPelmar, OnlyAnUnansweredInvitationShows) {
    for (int stored : {0, 1, 2}) {
        SCOPED_TRACE(stored);
        OutsideKit kit("Spanish");
        // Must be stored before Load, where the panel's fate is settled: 0 leaves it showing,
        // while 1 and 2 both count as answered. Loading must not rewrite the number either way.
        keys::SetInt(kit.te.store(), keys::SavePanelURL, stored);
        kit.Load();
        EXPECT_EQ(Shown(kit), stored == 0);
        EXPECT_EQ(keys::GetInt(kit.te.store(), keys::SavePanelURL), stored);
    }
}

}  // namespace
