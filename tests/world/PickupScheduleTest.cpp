/*
 * Checks when health and power-up pickups are offered, where they are placed and what stops the
 * offers. Most tests call PowerUpHealthManager through Fire with an almost finished countdown,
 * then look at the counters, the returned countdown and the pickups in the scene. A turn that is
 * held back returns its countdown unchanged, while one that finds no free place still draws a new
 * countdown but counts nothing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ingame_ui/Arrows_Manager_Script.h"
#include "objects/ElementaryObject.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "powerups/PowerUp_Health_Script.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "support/WorldTestAccess.h"
#include "world/WORLD.h"

namespace {

class PickupSchedule : public GameTest {
protected:
    // Pickups are switched on whatever the given setup says, and one frame runs so that the world
    // has been updated before a test fires.
    void StartPickupRun(RunSetup s = {}) {
        s.pickups = true;
        StartRun(s);
        Frames(1);
    }
    int made() const { return world().HealthAsked + world().PowerUpsAsked; }
    // One turn of the countdown that fires at once; returns the next countdown.
    float Fire(WORLD::PowerUpHealthType type = WORLD::PowerUpHealthType::Either) {
        // The countdown is far shorter than a frame, so this one call uses it up unless something
        // holds it back.
        return world().PowerUpHealthManager(0.0001f, type);
    }
    static std::vector<PowerUp_Health_Script*> Pickups() {
        std::vector<PowerUp_Health_Script*> out;
        // The tag is shared with other objects, so the component decides. Objects waiting to be
        // destroyed are left out, since they can still be found for a while.
        for (GameObject* g : SceneManager::Get().FindGameObjectsWithTag("Untagged"))
            if (auto* p = g->GetComponent<PowerUp_Health_Script>(); p && !g->destroyPending()) out.push_back(p);
        return out;
    }
};

struct NextCase {
    float runTime;
    int lives;
    float lo, hi;
};
class NextPickup : public PickupSchedule, public ::testing::WithParamInterface<NextCase> {};

TEST_P(NextPickup, ComesTwiceAsOftenLateInARunOnTheLastLife) {
    const NextCase& c = GetParam();
    StartPickupRun();
    Points_Manager::TotalTime = c.runTime;
    player().MyLives = c.lives;
    float lo = 100, hi = -100;
    for (int i = 0; i < 300; ++i) {
        const float next = Fire();
        lo = std::min(lo, next);
        hi = std::max(hi, next);
        // Clears the scene every 20 turns so that 300 pickups do not pile up; made() reads
        // counters, so the total is not affected.
        if (i % 20 == 0)
            for (PowerUp_Health_Script* p : Pickups()) Destroy(p->gameObject());
    }
    EXPECT_GE(lo, c.lo);
    EXPECT_LE(hi, c.hi);
    // The draws must also come within 0.2 of both ends, so a fixed or narrower interval fails.
    EXPECT_LT(lo, c.lo + 0.2f);
    EXPECT_GT(hi, c.hi - 0.2f);
    EXPECT_EQ(made(), 300);
}

// Only the first row, late in the run and on the last life, halves the range from 2.5 to 7.5 down
// to 1.25 to 3.75. Either condition alone leaves it as it is.
INSTANTIATE_TEST_SUITE_P(Schedule, NextPickup,
                         ::testing::Values(NextCase{50, 1, 1.25f, 3.75f}, NextCase{50, 2, 2.5f, 7.5f},
                                           NextCase{30, 1, 2.5f, 7.5f}, NextCase{50, 3, 2.5f, 7.5f}));

TEST_F(PickupSchedule, APickupComesJustBeyondTheScreenEdgeAheadWithAnArrow) {
    StartPickupRun();
    SetAxis(0, 1, 0);
    Frames(3);
    for (int i = 0; i < 40; ++i) Fire(WORLD::PowerUpHealthType::PowerUp);
    const std::vector<PowerUp_Health_Script*> ps = Pickups();
    ASSERT_EQ(ps.size(), 40u);
    for (PowerUp_Health_Script* p : ps) {
        const Vector2 at = p->transform()->position().xy();
        EXPECT_FALSE(ElementaryObject::CheckVisibleByPos(at));
        const Vector2 off = at - cameraPos();
        // A heading to the right with 100 degrees to each side reaches slightly behind the ball,
        // so a small negative x is allowed.
        EXPECT_GT(off.x, -2.5f) << "within 100 degrees of the heading";
        EXPECT_TRUE(p->IsPowerUP);
    }
    EXPECT_EQ(world().ArrowsManager[0]->Targets(Arrows_Manager_Script::ArrowsType::PowerUp).size(), 40u);
}

TEST_F(PickupSchedule, AnEdgeWhollyTakenByWallsSkipsThePickupAndRestartsTheCountdown) {
    StartPickupRun();
    // Covers the whole view and far beyond; a trigger, so the ball is not thrown out of it.
    MakeBox("blocked", ballPos(), {60, 60}, WORLD::Layers::Wall, "Wall", 0, true);
    Frames(1);
    // Capture has to be on and emptied before the turn, so that the message found below can only
    // come from it.
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    const float next = Fire();
    EXPECT_GE(next, 2.5f);
    EXPECT_LE(next, 7.5f);
    EXPECT_EQ(made(), 0);
    EXPECT_NE(Debug::Captured().find("no free place"), std::string::npos);
    Debug::SetCapture(false);
}

TEST_F(PickupSchedule, TheCountdownWaitsDuringGameOverTutorialAndTheSwitch) {
    StartPickupRun();
    world().NoPowerUpHealth = true;
    // Getting the same value back shows that the countdown did not even lose a frame's time. The
    // three causes are set one at a time so that each is proved alone.
    EXPECT_FLOAT_EQ(Fire(), 0.0001f);
    world().NoPowerUpHealth = false;
    WORLD::Tutorial = true;
    EXPECT_FLOAT_EQ(Fire(), 0.0001f);
    WORLD::Tutorial = false;
    WORLD::IsGameOver = true;
    EXPECT_FLOAT_EQ(Fire(), 0.0001f);
    EXPECT_EQ(made(), 0);
}

TEST_F(PickupSchedule, InATwoPlayerRunAPickupIsNeverOnEitherScreen) {
    RunSetup s;
    s.players = 2;
    StartPickupRun(s);
    PlaceBall(1, {20, 0});
    RunFor(1);
    for (int i = 0; i < 60; ++i) Fire();
    const std::vector<PowerUp_Health_Script*> ps = Pickups();
    // A turn may find no free place, so not all 60 are demanded, but enough must exist for the
    // loop below to prove something.
    EXPECT_GT(ps.size(), 30u);
    for (PowerUp_Health_Script* p : ps) EXPECT_FALSE(ElementaryObject::CheckVisibleByPos(p->transform()->position().xy()));
}

TEST_F(PickupSchedule, AGameOverWithAReviveToComePlacesOneOfEachAtOnce) {
    RunSetup s;
    s.level = 5;
    StartPickupRun(s);
    // Ending the run at the start would turn on the tutorial, which holds pickups back.
    PlaceBall(0, {3, 0});
    Points_Manager::TotalTime = 30;
    WorldTestAccess::TimeForRevive() = -1;
    player().LastLive();
    // No frame has run since LastLive, so both pickups were placed within that call and not by the
    // ordinary countdown.
    EXPECT_EQ(world().HealthAsked, 1);
    EXPECT_EQ(world().PowerUpsAsked, 1);
    EXPECT_EQ(world().ArrowsManager[0]->Targets(Arrows_Manager_Script::ArrowsType::Health).size(), 1u);
    EXPECT_EQ(world().ArrowsManager[0]->Targets(Arrows_Manager_Script::ArrowsType::PowerUp).size(), 1u);
}

TEST_F(PickupSchedule, ARunOffersPickupsEveryFewSeconds) {
    StartPickupRun();
    RunFor(30);
    // Intervals of 7.5 seconds give 4 pickups in 30 seconds and intervals of 2.5 give 12; one more
    // is allowed for a first countdown that ends early.
    EXPECT_GE(made(), 4);
    EXPECT_LE(made(), 13);
}

}  // namespace
