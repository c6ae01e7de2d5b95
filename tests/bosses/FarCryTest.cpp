#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "bosses/BossTemplates.h"
#include "bosses/Boss_Script.h"
#include "bosses/FarCry_Boss.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using BT = Boss_Script::BossType;

class FarCry : public GameTest {
protected:
    void Begin(int players) {
        // Below level 2 no boss comes by itself; the tests bring their own.
        StartRun(RunSetup{.level = 0, .players = players});
        Frames(1);
        ASSERT_NE(world().Far_Cry.get(), nullptr);
    }
    FarCry_Boss& marker() const { return *world().Far_Cry.get(); }
    // The scene's boss of `type`, prepared and shown at `offset` from the first ball.
    Boss_Script& Show(BT type, Vector2 offset) {
        GameObject* g = world().Bosses.at(static_cast<size_t>(type));
        g->SetActive(true);
        const Vector2 p = ballPos() + offset;
        g->transform()->SetPosition({p.x, p.y, 0});
        g->SetActive(true);
        return *g->GetComponent<Boss_Script>();
    }
    // The game seconds, from now, at which the marker starts a pulse, and
    // where it stands then.
    struct Pulse {
        float at;
        Vector2 pos;
    };
    std::vector<Pulse> Watch(float seconds) {
        std::vector<Pulse> pulses;
        bool was = marker().showing();
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            const bool now = marker().showing();
            if (now && !was) pulses.push_back({static_cast<float>(f + 1) / 60.0f, marker().transform()->position().xy()});
            was = now;
        }
        return pulses;
    }
};

// Where the unseen boss stands from the ball, which sits still under its camera.
class TowardTheBoss : public FarCry, public ::testing::WithParamInterface<Vector2> {};

TEST_P(TowardTheBoss, PulsesBeyondTheScreenEdgeOnTheLineToTheBoss) {
    Begin(1);
    const Vector2 offset = GetParam();
    Show(BT::Triangle, offset);
    // The first call comes 1 to 10 s after the boss was prepared.
    const std::vector<Pulse> pulses = Watch(11);
    ASSERT_EQ(pulses.size(), 1u);
    const Vector2 from = pulses[0].pos - cameraPos();
    EXPECT_GT(Vector2::Dot(from.normalized(), offset.normalized()), 0.9999f) << "it lies toward the boss";
    // Its centre sits on a rectangle beyond the screen: half its size past
    // the side edges, its whole size past the top and bottom.
    const float r = marker().MyRadius;
    const float across = std::max(std::fabs(from.x) / (WORLD::WScreenWidth / 2 + r / 2),
                                  std::fabs(from.y) / (WORLD::WScreenHeight / 2 + r));
    EXPECT_NEAR(across, 1.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Offsets, TowardTheBoss,
                         ::testing::Values(Vector2{25, 0}, Vector2{0, -25}, Vector2{-18, -18}, Vector2{20, 12},
                                           Vector2{-6, 24}),
                         [](const ::testing::TestParamInfo<Vector2>& i) { return "case" + std::to_string(i.index); });

TEST_F(FarCry, AnUnseenBossCallsAgainTwelveToSeventeenSecondsAfterEachPulse) {
    Begin(1);
    Show(BT::Triangle, {0, 25});
    const std::vector<Pulse> pulses = Watch(50);
    ASSERT_GE(pulses.size(), 3u);
    for (size_t k = 1; k < pulses.size(); ++k) {
        const float gap = pulses[k].at - pulses[k - 1].at;
        EXPECT_GE(gap, 12.0f) << "pulse " << k;
        EXPECT_LE(gap, 17.0f + 15.0f / 60.0f) << "pulse " << k;
    }
}

TEST_F(FarCry, ABossOnScreenGetsNone) {
    Begin(1);
    // The Cell keeps beside its ball and fires nothing.
    Show(BT::Cell, {4, 0});
    EXPECT_TRUE(Watch(20).empty());
}

TEST_F(FarCry, SplitScreenGetsNoneEvenForABossFarFromBothPlayers) {
    Begin(2);
    ASSERT_EQ(WORLD::MyCamerasTransform.size(), 2u);
    Show(BT::Triangle, {0, 25});
    EXPECT_TRUE(Watch(20).empty());
}

TEST_F(FarCry, OnePulseGrowsAndFadesAwayAndACallDuringItIsDropped) {
    Begin(1);
    FarCry_Boss& m = marker();
    m.SetMe({30, 4});
    ASSERT_TRUE(m.showing());
    Frames(1);
    const float firstScale = m.transform()->localScale().x;
    EXPECT_NEAR(firstScale, FarCry_Boss::StartScale.x, 0.05f);
    // A second boss asking within the pulse's life changes nothing.
    m.SetMe({-30, -4});
    EXPECT_EQ(m.transform()->position().xy(), (Vector2{30, 4}));
    const auto* ring = m.MyRects.at(0)->gameObject()->GetComponent<SpriteRenderer>();
    float lastAlpha = m.myAlpha(), lastScale = firstScale;
    int frames = 1;
    while (m.showing() && frames < 200) {
        Frames(1);
        ++frames;
        // Painted with the strength the frame began with, before it fades further.
        EXPECT_EQ(ring->color, WORLD::AlphaBgColor(WORLD::EnemyColor, lastAlpha)) << "frame " << frames;
        if (!m.showing()) break;
        EXPECT_LT(m.myAlpha(), lastAlpha) << "frame " << frames;
        EXPECT_GE(m.transform()->localScale().x, lastScale) << "frame " << frames;
        lastAlpha = m.myAlpha();
        lastScale = m.transform()->localScale().x;
    }
    EXPECT_NEAR(static_cast<float>(frames) / 60.0f, FarCry_Boss::LifeSeconds, 2.0f / 60.0f);
    EXPECT_NEAR(lastScale, FarCry_Boss::TargetScale.x, 0.05f);
    EXPECT_FALSE(m.gameObject()->activeSelf()) << "idle, it hides";
    m.SetMe({-30, -4});
    EXPECT_TRUE(m.showing()) << "free again for the next call";
    EXPECT_EQ(m.transform()->position().xy(), (Vector2{-30, -4}));
}

}  // namespace
