// The screens over a busy arena stay readable: nothing behind a label shows
// through it, and the offer says what its draining bar is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ingame_ui/MenuFixture.h"
#include "menus/Statistics_menu_script.h"
#include "progress/Points_Manager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

class Legibility : public MenuTest {
protected:
    static Rect RectOf(const GameObject* g) { return g->GetComponent<RectTransform>()->ScreenRect(); }
    static bool Inside(const Rect& inner, const Rect& outer) {
        return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.xMax() <= outer.xMax() + 0.5f &&
               inner.yMax() <= outer.yMax() + 0.5f;
    }
    // An opaque button under a label hides the arena as well as the plate does.
    static bool OnOpaqueButton(const Text* t) {
        const Transform* parent = t->transform()->parent();
        const Image* bg = parent ? parent->gameObject()->GetComponent<Image>() : nullptr;
        return bg && bg->color.a >= 0.99f;
    }
    // Every shown text of `screen` lies on its plate, which is drawn under it,
    // or on an opaque button.
    void ExpectTextsOnThePlate(GameObject* screen) {
        GameObject* plate = Child(screen, "Backing");
        ASSERT_NE(plate, nullptr) << screen->name << " has no plate";
        EXPECT_GE(plate->GetComponent<Image>()->color.a, 0.8f);
        std::vector<Text*> texts;
        screen->GetComponentsInChildren<Text>(texts);
        int shown = 0;
        for (Text* t : texts) {
            if (!t->gameObject()->activeInHierarchy() || t->text().empty() || OnOpaqueButton(t)) continue;
            ++shown;
            const Rect r = t->rectTransform()->ScreenRect();
            const float w = t->MeasuredWidth() * r.height / std::max(1.0f, t->rectTransform()->sizeDelta.y);
            const Rect drawn{r.center().x - std::min(w, r.width) * 0.5f, r.y, std::min(w, r.width), r.height};
            EXPECT_TRUE(Inside(drawn, RectOf(plate))) << screen->name << ": \"" << t->text() << "\" is off the plate";
        }
        EXPECT_GT(shown, 0);
    }
};

TEST_F(Legibility, PauseRowsAreOpaqueSoNothingShowsThroughTheirLabels) {
    StartRun();
    Frames(2);
    menu().Pause();
    Frames(1);
    for (const char* row : {"Resume", "Restart", "Home", "Photo", "Music"}) {
        const Image* bg = Child(menu().Pause_Menu, row)->GetComponent<Image>();
        ASSERT_NE(bg, nullptr) << row;
        EXPECT_FLOAT_EQ(bg->color.a, 1) << row << " lets the arena through";
    }
}

TEST_F(Legibility, GameOverStatisticsAndTheOfferSitOnPlates) {
    StartRun();
    Frames(2);
    Points_Manager::TotalTime = 12;  // a line on the statistics screen, and no challenge completed
    EndRun();
    RunFor(3.5f);  // the continue text has faded in
    ExpectTextsOnThePlate(menu().GameOverMenuUI);
    menu().ShowReviveMenu();
    Frames(2);
    ExpectTextsOnThePlate(revive().gameObject());
    menu().Continue();
    Frames(2);
    ASSERT_EQ(menu().UIState, S::Statistics);
    ExpectTextsOnThePlate(menu().StatisticsMenuUI);
    // Counted up, with every line's points and the levels shown.
    auto* stats = menu().StatisticsMenuUI->GetComponent<Statistics_menu_script>();
    stats->SkipToEnd();
    stats->ShowHideDetailedPoints();
    Frames(2);
    ASSERT_FALSE(stats->MyPointsElements.empty());
    ExpectTextsOnThePlate(menu().StatisticsMenuUI);
}

TEST_F(Legibility, TheOfferCountsItsSecondsDown) {
    StartRun();
    Frames(2);
    OpenReviveOffer();
    ASSERT_NE(revive().ReviveSecondsText, nullptr);
    EXPECT_EQ(revive().ReviveSecondsText->text(), "8");
    RunFor(3.2f);
    EXPECT_EQ(revive().ReviveSecondsText->text(), "5") << "whole seconds left, as the bar drains";
}

TEST_F(Legibility, TheSplitScreenHasADividerAndOnePlayerNone) {
    RunSetup s;
    s.players = 2;
    StartRun(s);
    Frames(1);
    GameObject* divider = SceneManager::Get().Find("Divider");
    ASSERT_NE(divider, nullptr);
    const Rect r = RectOf(divider);
    EXPECT_NEAR(r.center().x, 640, 1);
    EXPECT_LE(r.width, 8);
    EXPECT_GE(r.height, 719);

    WORLD::TotalPlayers = 1;
    Restart();
    EXPECT_EQ(SceneManager::Get().Find("Divider"), nullptr);
}

}  // namespace
