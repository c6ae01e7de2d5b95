/*
 * Hands power-ups to a running ball and checks what follows in the timers, the ball's look and
 * collider, the game speed, the screen and the store. A test sets the level first, picks at the
 * ball's own position, then steps frames or game time and reads the manager, the shield or the
 * class-wide values. Much of what is read is shared by the whole process, such as the time scale,
 * the global slowdown time and the number of discovered kinds, so the order of setting, picking
 * and stepping matters. Expected times follow from 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "audio/SoundLibrary.h"
#include "bosses/Area_Indicator_Script.h"
#include "bosses/Explosion_Force_Script.h"
#include "interiors/InteriorPool.h"
#include "menus/FillScreen_script.h"
#include "objects/EnemyPool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "powerups/PowerUpFixture.h"
#include "progress/Stats_Manager.h"

// Defined here so that the fixture header needs no collider include. The component is used
// unchecked, so ball `i` must carry a circle collider. The radius is the outward sign of a shield:
// 0.32 with one layer, DefColliderRadius with none.
float PowerUpTest::colliderRadius(int i) const {
    return player(i).gameObject()->GetComponent<CircleCollider2D>()->radius;
}

namespace {

// ---- timers and stacking ---------------------------------------------------------

enum class Timer { Slow, Field, Enemy, Shield };
// One row: what is picked, how often and at which level, and which of the four timers must then
// show how much.
struct TimerCase {
    PowerUp_Manager::PowerUPType type;
    int level, picks;
    Timer timer;
    float expected;  // seconds on the timer right after the picks
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TimerCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TimerCase& c, std::ostream* os) {
    *os << PowerUp_Manager::KindName(c.type) << " at level " << c.level << " picked " << c.picks << " times";
}

// PowerUpTest already brings the test base class, so only the parameter interface is added to it.
class Timers : public PowerUpTest, public ::testing::WithParamInterface<TimerCase> {
protected:
    // Maps a case's timer to the manager's field, since the four times are separate members and
    // not an array.
    float Read(Timer t) const {
        // There is no default branch, so a compiler can warn when a timer is added to the enum and
        // forgotten here.
        switch (t) {
            case Timer::Slow: return manager().TimeInSlowTime;
            case Timer::Field: return manager().TimeForField;
            case Timer::Enemy: return manager().TimeForTurnToEnemy;
            case Timer::Shield: return manager().TimeForHoloShield;
        }
        // Reached only by a value outside the enum; the function must return something on that
        // path too.
        return 0;
    }
};

TEST_P(Timers, GrowWithTheLevelAndAddUpExceptTheShield) {
    const TimerCase& c = GetParam();
    SetLevel(c.type, c.level);
    // Each pick must be accepted. Two shields still pass, because the shield takes two layers.
    for (int k = 0; k < c.picks; ++k) EXPECT_TRUE(Pick(c.type));
    // Read before a frame has run, so nothing has been counted down yet and the sum must match.
    EXPECT_FLOAT_EQ(Read(c.timer), c.expected);
    // Runs out after that much game time, not before.
    RunFor(c.expected - 0.1f);
    // 0.1 s is still left here; the next 0.2 s ends 0.1 s past the expiry, several frames clear of
    // it on both sides.
    EXPECT_GT(Read(c.timer), 0);
    RunFor(0.2f);
    // With two layers the first one expires at 3 s and the timer starts again for the other, so at
    // 3.1 s it is above zero. The other timers, and a single layer, are used up by then.
    if (c.timer == Timer::Shield && c.picks > 1)
        EXPECT_GT(Read(c.timer), 0) << "the inner layer gets a fresh time";
    else
        EXPECT_LE(Read(c.timer), 0);
}

// The rows fit these sums per pick: Time 1 + level (level 3 gives 4), Field 5 + 2 * level (level 2
// gives 9), TurnToEnemy and HoloShield 3 + 2 * level (5 at level 1, 9 at level 3). Two picks
// double the first two, 2 and 10, while two shields stay at the 3 s of one.
INSTANTIATE_TEST_SUITE_P(
    PowerUps, Timers,
    ::testing::Values(TimerCase{PowerUp_Manager::PowerUPType::Time, 0, 2, Timer::Slow, 2},
                      TimerCase{PowerUp_Manager::PowerUPType::Time, 3, 1, Timer::Slow, 4},
                      TimerCase{PowerUp_Manager::PowerUPType::Field, 2, 1, Timer::Field, 9},
                      TimerCase{PowerUp_Manager::PowerUPType::Field, 0, 2, Timer::Field, 10},
                      TimerCase{PowerUp_Manager::PowerUPType::TurnToEnemy, 1, 1, Timer::Enemy, 5},
                      TimerCase{PowerUp_Manager::PowerUPType::HoloShield, 3, 1, Timer::Shield, 9},
                      TimerCase{PowerUp_Manager::PowerUPType::HoloShield, 0, 2, Timer::Shield, 3}));

// Picks again while the first form is still running, so the second time must be added to the
// remainder and the blinking near the end put off.
TEST_F(PowerUpTest, TurnToEnemyPickedAtOneSecondLeftRunsOnForTheFullTimeAndStopsBlinking) {
    SetLevel(PT::TurnToEnemy, 1);
    ASSERT_TRUE(Pick(PT::TurnToEnemy));
    EXPECT_TRUE(player().CompareTag("Enemy"));
    EXPECT_EQ(player().MyBodySprites[0]->color, WORLD::EnemyColor);
    while (manager().TimeForTurnToEnemy > 1) Frames(1);
    ASSERT_TRUE(Pick(PT::TurnToEnemy));
    // The remainder of about 1 s, plus 3 s, plus 2 s for level 1. The wait above stops up to one
    // frame, 1/60 s, below 1, which the tolerance of 0.02 covers.
    EXPECT_NEAR(manager().TimeForTurnToEnemy, 1 + 3 + 2, 0.02f);
    Frames(3);
    EXPECT_EQ(player().MyBodySprites[0]->color, WORLD::EnemyColor) << "no blinking above 0.8 s";

    // The last 0.8 s blink between both colours, then the ball is itself again.
    bool sawPlayerColour = false;
    // Stops short of the end on purpose: after the loop's last frame at least 0.03 s are left, so
    // a player colour seen inside is a blink and not the final change back.
    while (manager().TimeForTurnToEnemy > 0.05f) {
        Frames(1);
        if (manager().TimeForTurnToEnemy < 0.8f && player().MyBodySprites[0]->color == WORLD::PlayerColor)
            sawPlayerColour = true;
    }
    EXPECT_TRUE(sawPlayerColour);
    // At most 0.05 s, three frames, remain; the other two leave room for the collider, which
    // returns a step after the form ends.
    Frames(5);
    EXPECT_TRUE(player().CompareTag("Player"));
    EXPECT_FALSE(player().iamEnemyNow());
    EXPECT_EQ(player().MyBodySprites[0]->color, WORLD::PlayerColor);
    EXPECT_TRUE(player().gameObject()->GetComponent<Collider2D>()->enabled()) << "the collider is back a step later";
}

TEST_F(PowerUpTest, AThirdShieldLayerIsRefusedButTheTouchStillDiscovers) {
    // Two known kinds leave the shield undiscovered through all three touches. Each touch adds
    // one, the refused one included: 2, 3, 4, 5.
    PowerUp_Manager::PowerUpsAvailable = 2;
    EXPECT_TRUE(Pick(PT::HoloShield));
    EXPECT_TRUE(Pick(PT::HoloShield));
    EXPECT_EQ(shield().layers(), 2);
    // Taken after the two accepted picks, so only the refused one could change it.
    const int flashes = manager().PowerUp_Screen->shows();
    EXPECT_FALSE(Pick(PT::HoloShield));
    EXPECT_EQ(shield().layers(), 2);
    EXPECT_EQ(manager().PowerUp_Screen->shows(), flashes) << "a refused pickup does not flash";
    EXPECT_EQ(Stats_Manager::Get().PUColl, 2) << "nor does it count";
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, 5);
    EXPECT_EQ(KeyValueStore::Global().GetInt("PowerUpsAvailable", 0), 5);
    // Only the two accepted shields count as started.
    EXPECT_EQ(world().PowerUpsStarted[5], 2);
}

// The counterpart to the two-layer case: with no layer left to take over, the timer must not start
// again.
TEST_F(PowerUpTest, WhenTheLastLayerExpiresTheShieldTimerStaysIdle) {
    ASSERT_TRUE(Pick(PT::HoloShield));
    EXPECT_FLOAT_EQ(colliderRadius(), 0.32f);
    // One shield at level 0 lasts 3 s, so this is 0.1 s past its end.
    RunFor(3.1f);
    EXPECT_EQ(shield().layers(), 0);
    EXPECT_FLOAT_EQ(colliderRadius(), PlayerScript::DefColliderRadius);
    // A further second would show a timer that had been restarted for a layer that is not there.
    RunFor(1);
    EXPECT_LE(manager().TimeForHoloShield, 0);
    EXPECT_EQ(shield().layers(), 0);
}

// ---- the slowdown ------------------------------------------------------------------

TEST_F(PowerUpTest, TwoSlowdownsAtLevelZeroHalveTheGameForFourSecondsThenEaseBack) {
    // Two picks at level 0 add up to 2 s of game time, which the halved speed stretches to 4 s for
    // the person playing.
    ASSERT_TRUE(Pick(PT::Time));
    ASSERT_TRUE(Pick(PT::Time));
    Frames(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // The physics step shrinks with the time scale, 0.02 * 0.5, so the number of steps per drawn
    // frame stays the same.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.01f);
    EXPECT_TRUE(SoundLibrary::instance->GoPitch);
    EXPECT_FLOAT_EQ(player().speed(), PlayerScript::SpeedForSlowTime);
    EXPECT_GT(manager().PowerUp_Screen->alpha(), 0.04f) << "the screen is tinted";

    // Starts at 1 for the frame already run above. The limit of 1000 ends the loop if the
    // countdown should stand still.
    int realFrames = 1;
    while (PowerUp_Manager::TimeInSlowTimeGlobal > 0 && realFrames < 1000) {
        Frames(1);
        ++realFrames;
    }
    // 2 s at half speed are 4 real seconds, 4 * 60 = 240 frames; the tolerance takes up rounding
    // at either end.
    EXPECT_NEAR(realFrames, 240, 2) << "2 game seconds at half speed";
    EXPECT_FLOAT_EQ(player().speed(), PlayerScript::SpeedNorm);

    // The first frame after the slowdown must land strictly between the old scale and 1, so the
    // speed eases back and does not jump.
    float last = Time::timeScale();
    Frames(1);
    EXPECT_GT(Time::timeScale(), last);
    EXPECT_LT(Time::timeScale(), 1);
    EXPECT_FALSE(SoundLibrary::instance->GoPitch);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::timeScale() * 0.02f);
    // Four seconds of easing, compared frame by frame; the assertion stops at the first dip.
    for (int f = 0; f < 60 * 4; ++f) {
        last = Time::timeScale();
        Frames(1);
        ASSERT_GE(Time::timeScale(), last) << "no overshoot, no dip";
    }
    EXPECT_NEAR(Time::timeScale(), 1, 1e-3f);
    // The tint gets one more second to fade than the time scale.
    Frames(60);
    EXPECT_LT(manager().PowerUp_Screen->alpha(), 0.01f) << "the tint is gone";
}

TEST_F(PowerUpTest, PausingFreezesTheSlowdownCountdownAndLeavesTheTimeScaleAlone) {
    ASSERT_TRUE(Pick(PT::Time));
    Frames(10);
    // Two countdowns run side by side, the global one and this ball's own; a pause has to hold
    // both.
    const float left = PowerUp_Manager::TimeInSlowTimeGlobal, mine = manager().TimeInSlowTime;
    // Pauses by hand with the flag and a zero time scale together. If the slowdown code went on
    // writing its own scale, the last check would not find 0.
    WORLD::IsPause = true;
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(PowerUp_Manager::TimeInSlowTimeGlobal, left);
    EXPECT_FLOAT_EQ(manager().TimeInSlowTime, mine);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
}

// The pick is accepted, so the power-up is used up, but neither the shared slowdown nor the screen
// may react to a clone.
TEST_F(PowerUpTest, AClonePickingUpTimeUsesItWithoutSlowingAnything) {
    player().Clone = true;
    EXPECT_TRUE(Pick(PT::Time));
    Frames(2);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(PowerUp_Manager::TimeInSlowTimeGlobal, 0);
    EXPECT_EQ(manager().PowerUp_Screen->shows(), 0) << "a clone's pickups do not flash the screen";
}

// Unlike a slowdown that runs out, this one is cut off: the checks follow without a frame between,
// so scale, step and speed must jump back at once.
TEST_F(PowerUpTest, StopSlowTimeEndsEveryBallsSlowdownAtOnce) {
    ASSERT_TRUE(Pick(PT::Time));
    Frames(5);
    WORLD::StopSlowTime();
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(manager().TimeInSlowTime, 0);
    EXPECT_FLOAT_EQ(player().speed(), PlayerScript::SpeedNorm);
}

// ---- discovery -------------------------------------------------------------------

struct StoredCase {
    // The number in the store before the run, and the number the game must hold afterwards.
    int stored, loaded;
    // Whether the log must name the key, which it does for values out of range.
    bool logged;
};
// Built on GameTest and not PowerUpTest, whose SetUp starts the run before a test could fill the
// store.
class StoredDiscovery : public GameTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredDiscovery, IsReadClampedToTheSixKinds) {
    // Has to come before StartRun, since the stored number is read during the start-up.
    KeyValueStore::Global().SetInt("PowerUpsAvailable", GetParam().stored);
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    StartRun();
    Frames(1);
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, GetParam().loaded);
    // Compares found with expected, so an unwanted message fails as well as a missing one.
    EXPECT_EQ(Debug::Captured().find("PowerUpsAvailable") != std::string::npos, GetParam().logged);
    Debug::SetCapture(false);
}

// 0, 4 and 6 pass unchanged and unlogged; 9 is brought down to 6 and -3 up to 0, both with a
// message.
INSTANTIATE_TEST_SUITE_P(PowerUps, StoredDiscovery,
                         ::testing::Values(StoredCase{0, 0, false}, StoredCase{4, 4, false}, StoredCase{6, 6, false},
                                           StoredCase{9, 6, true}, StoredCase{-3, 0, true}));

TEST_F(PowerUpTest, TouchingTheFirstUndiscoveredKindDiscoversOneMoreAndStoresIt) {
    EXPECT_TRUE(Pick(PT::Exp));
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, 1);
    EXPECT_TRUE(PowerUp_Manager::GetNewPowerUp);
    EXPECT_TRUE(Pick(PT::Exp));
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, 1) << "a known kind discovers nothing";
    // Changes only the value in memory. The store keeps the 1 from the first touch, which is how
    // the later check sees that a known kind writes nothing.
    PowerUp_Manager::PowerUpsAvailable = 6;
    EXPECT_TRUE(Pick(PT::HoloShield));
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, 6);
    EXPECT_EQ(KeyValueStore::Global().GetInt("PowerUpsAvailable", 0), 1) << "nothing new was stored";
    PowerUp_Manager::ResetPowerUps();
    EXPECT_EQ(PowerUp_Manager::PowerUpsAvailable, 0);
    EXPECT_FALSE(PowerUp_Manager::GetNewPowerUp);
    // The default of 9 tells a stored 0 from a key that is absent.
    EXPECT_EQ(KeyValueStore::Global().GetInt("PowerUpsAvailable", 9), 0);
}

// ---- the effects ---------------------------------------------------------------------

TEST_F(PowerUpTest, TheExplosionGrowsWithTheLevelAndPausesTheThrows) {
    SetLevel(PT::Exp, 3);
    // The pause is lengthened, not replaced, so its value before the pick is needed.
    const float pause = WORLD::PauseMakingEnemies;
    ASSERT_TRUE(Pick(PT::Exp));
    EXPECT_FLOAT_EQ(WORLD::PauseMakingEnemies, pause + 1);
    auto* e = SceneManager::Get().FindObjectOfType<Explosion_Force_Script>();
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->radius, 7);
    // The explosion is turned by a whole number of degrees, up to 180; the exact angle is left
    // open.
    const float r = e->transform()->eulerZ();
    EXPECT_EQ(r, std::floor(r));
    EXPECT_LE(r, 180);
}

TEST_F(PowerUpTest, FreezeTurnsEnemiesWithinItsRadiusIntoWallsAndFlashesTheArea) {
    // One box at 3.5 and one at 5.5 lie on either side of the 5 that appears in the flash's size
    // below.
    EnemyScript* nearBox = EnemyPool::Get(0, ballPos() + Vector2{3.5f, 0}, 0, {});
    EnemyScript* farBox = EnemyPool::Get(0, ballPos() + Vector2{-5.5f, 0}, 0, {});
    ASSERT_TRUE(nearBox && farBox);
    Frames(1);
    SetLevel(PT::Freeze, 1);
    // Counted beforehand because the arena may already hold such walls; exactly one may be added.
    const size_t walls = InteriorPool::UsedList(Basic_Wall::InteriorType::Enemy_Wall).size();
    ASSERT_TRUE(Pick(PT::Freeze));
    EXPECT_EQ(InteriorPool::UsedList(Basic_Wall::InteriorType::Enemy_Wall).size(), walls + 1);
    EXPECT_TRUE(nearBox->MustBeReturnedToPool());
    EXPECT_FALSE(farBox->MustBeReturnedToPool());
    auto* flash = SceneManager::Get().FindObjectOfType<Area_Indicator_Script>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FLOAT_EQ(flash->transform()->localScale().x, 0.8f * 5);
}

TEST_F(PowerUpTest, WithoutScreenFlashesTheFreezeShowsNoAreaFlash) {
    WORLD::ScreenFlashes = false;
    ASSERT_TRUE(Pick(PT::Freeze));
    EXPECT_EQ(SceneManager::Get().FindObjectOfType<Area_Indicator_Script>(), nullptr);
}

// Follows the sphere through the 9 s of level 2: 8.5 s left, then 2.1, then 1, then 0.1 s past the
// end.
TEST_F(PowerUpTest, TheFieldGrowsQuicklyThenFollowsItsCurveDownAndHides) {
    SetLevel(PT::Field, 2);
    ASSERT_TRUE(Pick(PT::Field));
    Transform* sphere = manager().Field_Sphere;
    EXPECT_TRUE(sphere->gameObject()->activeSelf());
    RunFor(0.5f);
    EXPECT_GT(sphere->localScale().x, 0.97f);
    RunFor(6.4f);  // 2.1 s left
    EXPECT_GT(sphere->localScale().x, 0.99f);
    RunFor(1.1f);  // about 1 s left: halfway down the curve
    // Over the last 2 s the size goes from 1 to 0.1 along the curve. With 1 s left the curve is
    // read near 0.49; the 1/120 is one frame of 1/60 s divided by those 2 s, so the timer is taken
    // as it stood a frame earlier.
    EXPECT_NEAR(sphere->localScale().x, 1 - 0.9f * manager().Field_SphereAnimCurve.Evaluate(1 - manager().TimeForField / 2 - 1.0f / 120), 0.03f);
    EXPECT_LT(sphere->localScale().x, 0.7f);
    RunFor(1.1f);
    EXPECT_FALSE(sphere->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(sphere->localScale().x, 0.1f);
}

TEST_F(PowerUpTest, TheFieldTurnsBackAnEnemyFlyingAtTheBall) {
    ASSERT_TRUE(Pick(PT::Field));
    // Lets the field grow to nearly its full size before the box arrives.
    RunFor(0.5f);
    const int lives = player().MyLives;
    EnemyScript* box = EnemyPool::Get(0, ballPos() + Vector2{3, 0}, 0, {-2800, 0});
    ASSERT_NE(box, nullptr);
    bool turnedBack = false;
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        // The box comes from the right, so a positive x velocity means it is flying away again. It
        // may have gone back to the pool, hence the check that it is active.
        if (box->gameObject()->activeSelf() && box->rigidbody()->velocity().x > 0) turnedBack = true;
    }
    EXPECT_EQ(player().MyLives, lives);
    EXPECT_TRUE(turnedBack);
}

// ---- game over ---------------------------------------------------------------------

TEST_F(PowerUpTest, GameOverEndsTheEnemyFormTheShieldAndTheField) {
    // Three effects run at once, each good for at least 3 s. Only two frames pass after the game
    // over, so none of them can have ended by running out.
    ASSERT_TRUE(Pick(PT::TurnToEnemy));
    ASSERT_TRUE(Pick(PT::HoloShield));
    ASSERT_TRUE(Pick(PT::Field));
    world().GameOver();
    Frames(2);
    EXPECT_TRUE(player().CompareTag("Player"));
    EXPECT_FALSE(player().iamEnemyNow());
    EXPECT_EQ(player().MyBodySprites[0]->color, WORLD::PlayerColor);
    EXPECT_EQ(shield().myColor(), WORLD::PlayerColor);
    EXPECT_EQ(shield().layers(), 0);
    EXPECT_FLOAT_EQ(colliderRadius(), PlayerScript::DefColliderRadius);
    EXPECT_FALSE(manager().fieldShown());
}

// Four frames pass between the death and the checks, far less than the 3 s of either effect, so
// the form and the shield must have been ended by the death or the revival.
TEST_F(PowerUpTest, ABallThatDiesInEnemyFormIsRevivedAsItself) {
    ASSERT_TRUE(Pick(PT::TurnToEnemy));
    ASSERT_TRUE(Pick(PT::HoloShield));
    player().LastLive();
    Frames(2);
    world().Revive();
    Frames(2);
    EXPECT_TRUE(player().CompareTag("Player"));
    EXPECT_FALSE(player().iamEnemyNow());
    EXPECT_EQ(shield().layers(), 0);
    EXPECT_LE(manager().TimeForTurnToEnemy, 0);
    EXPECT_FLOAT_EQ(colliderRadius(), PlayerScript::DefColliderRadius);
}

}  // namespace
