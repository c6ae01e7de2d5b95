/*
 * Checks that player and enemy debris waits at full size, then shrinks and is removed, and that
 * some of it goes at once, by chance or in lava. Each test spawns debris, lets frames, steps or
 * seconds pass and looks at what is left. Chance is tested with loose bounds over many pieces, not
 * by the fate of one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "bosses/HazardTemplates.h"
#include "bosses/odds_script.h"
#include "platform/physics/Collider2D.h"
#include "platform/scene/SceneManager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

class Odds : public GameTest {
protected:
    GameObject* Burst(Vector2 at) { return Instantiate(HazardTemplates::PlayerOdds, {at.x, at.y, 0}, 0); }
    static std::vector<odds_script*> Pieces(GameObject* root) {
        std::vector<odds_script*> out;
        root->GetComponentsInChildren<odds_script>(out);
        return out;
    }
    // Pieces left of a burst; 0 once the burst itself is gone.
    static int Live(const Handle<GameObject>& burst) {
        GameObject* root = burst.get();
        if (!root) return 0;
        int n = 0;
        // A piece already marked for destruction can still hang under the burst, so it is left out
        // of the count here.
        for (odds_script* p : Pieces(root))
            if (!p->gameObject()->destroyPending()) ++n;
        return n;
    }
};

TEST_F(Odds, PiecesWaitOneToTwoAndAHalfSecondsThenShrinkAway) {
    GameObject* root = Burst({2, 2});
    for (odds_script* p : Pieces(root)) {
        EXPECT_GE(p->timeToStartRemove(), 1.0f);
        EXPECT_LE(p->timeToStartRemove(), 2.5f);
    }
    Frames(1);
    ASSERT_GT(Live(root), 0);
    // The frame above and these 0.9 s come to about 0.92 s, short of the least wait of 1 s, so no
    // piece may have begun to shrink.
    RunFor(0.9f);
    for (odds_script* p : Pieces(root)) {
        EXPECT_EQ(p->transform()->localScale().x, 1);
        EXPECT_TRUE(p->GetComponent<Collider2D>()->enabled());
    }
    RunFor(2.0f);
    EXPECT_EQ(SceneManager::Get().Find("Player_odds"), nullptr) << "the burst goes with its last piece";
}

TEST_F(Odds, AboutOnePieceInTenVanishesAtOnce) {
    int pieces = 0, left = 0;
    std::vector<GameObject*> roots;
    for (int i = 0; i < 20; ++i) roots.push_back(Burst({static_cast<float>(i) * 2, 0}));
    for (GameObject* r : roots) pieces += static_cast<int>(Pieces(r).size());
    Frames(1);
    for (GameObject* r : roots) left += static_cast<int>(Pieces(r).size());
    ASSERT_EQ(pieces, 160);
    EXPECT_LT(left, pieces) << "some pieces vanish at once";
    // The bound is 112 pieces. At one in ten about 144 are left, so ordinary luck stays well clear
    // of it.
    EXPECT_GT(left, 160 * 7 / 10) << "but only about one in ten";
}

TEST_F(Odds, LavaSwallowsAPieceAtOnce) {
    MakeBox("lava", {-1, 0}, {2, 4}, WORLD::Layers::Lava, "Lava", 0, true);
    const Handle<GameObject> inLava = Burst({-1, 0});
    const Handle<GameObject> dry = Burst({3, 0});
    Frames(1);
    // Counted after the first frame, when the chance losses are over; expecting the full eight
    // pieces of a burst would fail whenever one had vanished by chance.
    const int dryPieces = Live(dry);
    Steps(2);
    EXPECT_EQ(Live(inLava), 0);
    EXPECT_EQ(Live(dry), dryPieces);
}

TEST_F(Odds, EnemyDebrisShrinksAfterItsWaitAndMayVanishAtOnce) {
    SceneManager& sm = SceneManager::Get();
    std::vector<Handle<odds_enemy_script>> chancy, plain;
    for (int i = 0; i < 120; ++i) {
        sm.BeginBuild();
        GameObject* g = sm.CreateGameObject("enemy odd");
        g->transform()->SetPosition({static_cast<float>(i), 0, 0});
        auto* s = g->AddComponent<odds_enemy_script>();
        // The first 100 may vanish by chance; the last 20 are the control group.
        s->RandomDestroy = i < 100;
        sm.EndBuild();
        (i < 100 ? chancy : plain).push_back(s);
    }
    Frames(1);
    int chancyLeft = 0;
    for (const auto& h : chancy) chancyLeft += h.get() ? 1 : 0;
    EXPECT_LT(chancyLeft, 100) << "with RandomDestroy some vanish at once";
    EXPECT_GT(chancyLeft, 70);
    for (const auto& h : plain) ASSERT_NE(h.get(), nullptr) << "without it none does";
    RunFor(0.95f);
    for (const auto& h : plain) EXPECT_EQ(h->transform()->localScale().x, 1);
    RunFor(2.0f);
    EXPECT_EQ(sm.Find("enemy odd"), nullptr);
}

}  // namespace
