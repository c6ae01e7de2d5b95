/*
 * Drives the player's ball through a running game and checks what hits, healing, death, changes of
 * form and steering do to it and to the shared game state. Some tests let physics bring a real
 * enemy or trigger to the ball, others call CollisionCheck or HitBySomething directly to leave out
 * flight and timing. Effects are read from the ball's lives, the screen flashes, the static
 * counters and the WORLD flags. Two time limits shape most hit tests: contacts are held off for
 * 0.2 s after one has counted, and a hit makes the ball invincible for a second. A test that wants
 * a second hit must let both run out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "audio/SoundLibrary.h"
#include "platform/audio/Audio.h"
#include "menus/FillScreen_script.h"
#include "objects/EnemyPool.h"
#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "powerups/Vibration_Manager.h"
#include "progress/Challenges_Manager.h"
#include "progress/Stats_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

namespace {

using Kind = EnemyScript::EnemyType;

// Notes when and with what its object collided.
class ContactLog : public Component {
public:
    std::vector<float> times;
    void OnCollisionEnter2D(const Collision2D& c) override {
        // The object's own contacts with anything but the ball are left out, so times[0] is the
        // first touch of the ball.
        if (c.gameObject && c.gameObject->CompareTag("Player")) times.push_back(Time::time());
    }
};

class PlayerTest : public GameTest {
protected:
    void SetUp() override {
        StartRun();
        Frames(1);  // the balls' start-up
    }
    const ChallengesCounters& counters() const { return Challenges_Manager::Counters; }
    // The object gets no collider, so physics never reports it and it matters only when a test
    // hands it to CollisionCheck. The default place is away from the ball, which starts at the
    // origin.
    GameObject* Thing(const std::string& name, const std::string& tag, Vector2 pos = {3, 3}) {
        GameObject* g = SceneManager::Get().CreateGameObject(name);
        g->tag = tag;
        g->transform()->SetPosition({pos.x, pos.y, 0});
        return g;
    }
    int hitFlashes(int p = 0) const { return world().Hit_Screen[static_cast<size_t>(p)]->shows(); }
    int healFlashes(int p = 0) const { return world().Healing_Screen[static_cast<size_t>(p)]->shows(); }
    // Frames until the ball's lives change or `frames` have run; the frames run.
    int FramesUntilLivesChange(int frames) {
        const int lives = player().MyLives;
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            if (player().MyLives != lives) return i;
        }
        // A change in the first frame gives 1, so callers can test for a result above 0 and a
        // timeout still fails.
        return -1;
    }
};

TEST_F(PlayerTest, AnEnemyThatFliesIntoTheBallCostsALifeAndKicksTheCameraTowardIt) {
    // Both totals may already hold earlier requests, so the test compares differences instead of
    // absolute counts.
    const int vibrations = Vibration_Manager::Requests;
    const int64_t hitSounds = Audio::Get().mixer().oneShotsPlayed();
    // The box starts 0.7 to the right of the ball and is sent left, so a camera kick toward it has
    // a positive x and almost no y.
    EnemyScript* box = EnemyPool::Get(0, {0.7f, 0}, 0, {-2800, 0});
    ASSERT_NE(box, nullptr);
    ASSERT_GT(FramesUntilLivesChange(20), 0) << "the box never reached the ball";
    EXPECT_EQ(player().MyLives, 2);
    EXPECT_TRUE(box->removeAlreadyStart()) << "an enemy that hit the ball vanishes";
    const Vector2 off = cameraPos() - ballPos();
    EXPECT_GT(off.x, 0.3f);
    EXPECT_LT(std::fabs(off.y), 0.05f);
    EXPECT_EQ(hitFlashes(), 1);
    EXPECT_EQ(Stats_Manager::Get().HLost, 1);
    EXPECT_EQ(counters().PlayerDamage, 1);
    EXPECT_EQ(Vibration_Manager::Requests, vibrations + 1);
    EXPECT_EQ(Audio::Get().mixer().oneShotsPlayed(), hitSounds + 1) << "the hit is heard";
    // The mask scale is the square root of the share of lives lost, so its area grows by an equal
    // step per life. With 2 of 3 lives left that is sqrt(1/3), about 0.577.
    EXPECT_NEAR(player().targetMaskScale().x, std::sqrt(1.0f / 3.0f), 1e-5f);
}

TEST_F(PlayerTest, TwoEnemyContactsATenthApartCostOneLife) {
    EnemyScript* box = EnemyPool::Get(0, {0.7f, 0}, 0, {-2800, 0});
    ASSERT_NE(box, nullptr);
    ASSERT_GT(FramesUntilLivesChange(20), 0);
    const float firstHit = Time::time();
    // Two frames here and at most six below make about 0.13 s, so the bomb arrives while the 0.2 s
    // gate of the first contact is still closed.
    Frames(2);
    EnemyScript* bomb = EnemyPool::Get(1, ballPos() + Vector2{-0.7f, 0}, 0, {5600, 0});
    ASSERT_NE(bomb, nullptr);
    // The log proves that the bomb did touch the ball. Without it the unchanged lives could also
    // mean that the bomb missed.
    auto* log = bomb->gameObject()->AddComponent<ContactLog>();
    Frames(6);
    ASSERT_GE(log->times.size(), 1u) << "the bomb reached the ball";
    EXPECT_LT(log->times[0] - firstHit, 0.15f);
    EXPECT_EQ(player().MyLives, 2);
    EXPECT_EQ(counters().TouchBombCount, 0) << "the second contact is not even counted";
    EXPECT_EQ(counters().PlayerDamage, 1);
    // The ignored contact must not use up the bomb either, unlike the box in the test before,
    // which vanished when it hit.
    EXPECT_FALSE(bomb->removeAlreadyStart());
}

TEST_F(PlayerTest, ContactsCountAtMostOnceInAFifthOfASecond) {
    // The first contact is harmless but counts; the gate then holds off even
    // a real enemy until 0.2 s have passed.
    player().CollisionCheck(Thing("mine_shard", "Wall"));
    // The name holds "mine", so the contact is counted, but the Wall tag does no harm.
    EXPECT_EQ(counters().TouchMineCount, 1);
    EXPECT_EQ(player().MyLives, 3);
    GameObject* enemy = Thing("enemy", "Enemy", {1, 0});
    Frames(6);  // 0.1 s
    player().CollisionCheck(enemy);
    EXPECT_EQ(player().MyLives, 3);
    Frames(7);  // 0.217 s
    player().CollisionCheck(enemy);
    EXPECT_EQ(player().MyLives, 2);
    // Another 13 frames open the contact gate again, so only the invincibility from the hit can
    // stop this contact.
    Frames(13);
    player().CollisionCheck(enemy);
    EXPECT_EQ(player().MyLives, 2) << "the hit's invincibility lasts a second";
    RunFor(1);
    player().CollisionCheck(enemy);
    EXPECT_EQ(player().MyLives, 1);
}

// The numbers are the expected counters after a single contact with an object of that name.
struct NameCase {
    const char* name;
    int bomb, mine, lazer, boss;
};

class ContactNames : public PlayerTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ContactNames, CountTheFirstMatchingWord) {
    const NameCase& c = GetParam();
    player().CollisionCheck(Thing(c.name, "Untagged"));
    // The counters are static, so these exact values rely on the fixture starting every case from
    // zero.
    EXPECT_EQ(counters().TouchBombCount, c.bomb);
    EXPECT_EQ(counters().TouchMineCount, c.mine);
    EXPECT_EQ(counters().TouchLazerCount, c.lazer);
    EXPECT_EQ(counters().TouchBossCount, c.boss);
    EXPECT_EQ(player().MyLives, 3) << "untagged things do not hurt";
}

// Matching respects case, and a name counts for one word only. "bomb" goes before "mine", and both
// "mine" and "Lazer" go before "Boss": "Boss_mine" counts as a mine and "BossLazer" as a lazer.
// "Bomb", "lazer" and "boss" match nothing.
INSTANTIATE_TEST_SUITE_P(Names, ContactNames,
                         ::testing::Values(NameCase{"bomb_enemy", 1, 0, 0, 0}, NameCase{"Enemy_mine", 0, 1, 0, 0},
                                           NameCase{"Lazer_ring", 0, 0, 1, 0}, NameCase{"Boss_Triangle", 0, 0, 0, 1},
                                           NameCase{"Boss_mine", 0, 1, 0, 0}, NameCase{"mine_bomb", 1, 0, 0, 0},
                                           NameCase{"BossLazer", 0, 0, 1, 0}, NameCase{"Bomb", 0, 0, 0, 0},
                                           NameCase{"lazer", 0, 0, 0, 0}, NameCase{"boss", 0, 0, 0, 0},
                                           NameCase{"Box_enemy", 0, 0, 0, 0}));

// `lives` is set just before the hit, and `dies` also stands for the ball being switched off and
// the run being over.
struct HitCase {
    int lives;
    bool invincibleMode;
    int livesAfter;
    bool dies;
};

class Hit : public PlayerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(Hit, TakesALifeExceptTheLastInInvincibleMode) {
    const HitCase& c = GetParam();
    if (c.invincibleMode) WORLD::ActivateCheat();
    player().MyLives = c.lives;
    const int vibrations = Vibration_Manager::Requests;
    player().HitBySomething(Vector2{1, 0});
    EXPECT_EQ(player().MyLives, c.livesAfter);
    EXPECT_EQ(player().gameObject()->activeSelf(), !c.dies);
    EXPECT_EQ(WORLD::IsGameOver, c.dies);
    // Every hit counts, flashes and vibrates, invincible mode or not.
    EXPECT_EQ(counters().PlayerDamage, 1);
    EXPECT_EQ(hitFlashes(), 1);
    // A deadly hit asks for a second vibration on top of the one for the hit.
    EXPECT_EQ(Vibration_Manager::Requests, vibrations + (c.dies ? 2 : 1));
    EXPECT_TRUE(player().invincibleByHit());
}

// The mode matters only at the last life: {1, false} drops to 0 and dies, while {1, true} stays at
// 1. With 2 or 3 lives both modes lose one.
INSTANTIATE_TEST_SUITE_P(Lives, Hit,
                         ::testing::Values(HitCase{3, false, 2, false}, HitCase{2, false, 1, false},
                                           HitCase{1, false, 0, true}, HitCase{1, true, 1, false},
                                           HitCase{2, true, 1, false}, HitCase{3, true, 2, false}));

TEST_F(PlayerTest, AHitBallBlinksForASecondThenShowsItsColourAgain) {
    SpriteRenderer* body = player().MyBodySprites[0];
    player().HitBySomething(Vector2{0, 1});
    // Both colours must turn up during the blink. A ball that stayed dim, or never dimmed, would
    // fail one of the two checks.
    bool dim = false, full = false;
    // 55 frames are about 0.92 s, just inside the second of invincibility. The 0.2 s after the
    // loop then lead safely past its end.
    for (int i = 0; i < 55; ++i) {
        Frames(1);
        ASSERT_TRUE(player().invincibleByHit()) << "frame " << i;
        dim = dim || body->color == WORLD::AlphaBgColor(WORLD::PlayerColor, 0.3f);
        full = full || body->color == WORLD::PlayerColor;
    }
    EXPECT_TRUE(dim);
    EXPECT_TRUE(full);
    RunFor(0.2f);
    EXPECT_FALSE(player().invincibleByHit());
    EXPECT_EQ(body->color, WORLD::PlayerColor);
}

TEST_F(PlayerTest, LavaKillsWhateverTheLivesAndModes) {
    WORLD::ActivateCheat();
    // This hit sets up both protections at once, so the lava has to get through the cheat mode and
    // the invincibility together.
    player().HitBySomething(Vector2{1, 0});  // 2 lives left and invincible after the hit
    ASSERT_TRUE(player().invincibleByHit());
    // Read after the first hit, so that only the flash caused by the lava is counted below.
    const int flashes = hitFlashes();
    MakeBox("lava", {0, 0}, {2, 2}, WORLD::Layers::Lava, "Lava", 0, true);
    Steps(3);
    EXPECT_FALSE(player().gameObject()->activeSelf());
    EXPECT_EQ(player().MyLives, 0);
    EXPECT_TRUE(WORLD::IsGameOver);
    EXPECT_TRUE(PlayerScript::HitByLava);
    EXPECT_EQ(hitFlashes(), flashes + 1);
}

TEST_F(PlayerTest, AnEnemyTaggedTriggerHurtsLikeACollision) {
    // The box lies over the ball from the start and stays there, so a repeated hit can come only
    // from staying inside it.
    MakeBox("spike", {0, 0}, {1, 1}, WORLD::Layers::Enemy, "Enemy", 0, true);
    Steps(3);
    EXPECT_EQ(player().MyLives, 2);
    RunFor(0.5f);
    EXPECT_EQ(player().MyLives, 2) << "staying inside does not hurt again while invincible";
    // By now about 1.56 s have passed. The second hit falls due after roughly one second and a
    // third after two, so exactly one more life is gone.
    RunFor(1);
    EXPECT_EQ(player().MyLives, 1) << "but it does once the invincibility is over";
}

// The mask values are the scales at rest before and after healing, with 0 meaning full health.
struct HealCase {
    int lives;
    bool heals;
    float maskBefore, maskAfter;
};

class Healing : public PlayerTest, public ::testing::WithParamInterface<HealCase> {};

TEST_P(Healing, GivesBackALifeUpToThree) {
    const HealCase& c = GetParam();
    player().MyLives = c.lives;
    // The lives were set directly, so the ball has to be told to adapt its mask. The half second
    // lets the mask reach its new scale before it is measured.
    player().ChangeMeByMyHealth();
    RunFor(0.5f);
    ASSERT_NEAR(player().MyMask->localScale().x, c.maskBefore, 1e-4f);
    // The result tells whether a life was given. At three lives the call returns false and leaves
    // lives, flashes and both counters alone.
    EXPECT_EQ(player().Healing(), c.heals);
    EXPECT_EQ(player().MyLives, c.heals ? c.lives + 1 : c.lives);
    EXPECT_EQ(healFlashes(), c.heals ? 1 : 0);
    EXPECT_EQ(hitFlashes(), 0);
    EXPECT_EQ(Stats_Manager::Get().HColl, c.heals ? 1 : 0);
    EXPECT_EQ(counters().HealthCount, c.heals ? 1 : 0);
    RunFor(0.5f);
    EXPECT_NEAR(player().MyMask->localScale().x, c.maskAfter, 1e-4f);
}

// The scale is sqrt((3 - lives) / 3): 0 at three lives, about 0.577 at two and 0.816 at one.
// Healing from one life therefore ends where the case with two lives begins.
INSTANTIATE_TEST_SUITE_P(Lives, Healing,
                         ::testing::Values(HealCase{3, false, 0, 0},
                                           HealCase{2, true, std::sqrt(1.0f / 3.0f), 0},
                                           HealCase{1, true, std::sqrt(2.0f / 3.0f), std::sqrt(1.0f / 3.0f)}));

TEST_F(PlayerTest, TheLastLifeLeavesDebrisAndEndsTheRun) {
    player().MyLives = 1;
    const Vector2 at = ballPos();
    Transform* trail = player().MyTrail->transform();
    // The trail must hang on the ball first, or the missing parent checked after the death would
    // prove nothing.
    ASSERT_EQ(trail->parent(), player().transform());
    player().HitBySomething(Vector2{1, 0});
    EXPECT_FALSE(player().gameObject()->activeSelf());
    GameObject* odds = SceneManager::Get().Find("Player_odds");
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->transform()->position().xy(), at);
    EXPECT_TRUE(WORLD::IsGameOver);
    EXPECT_FLOAT_EQ(world().ShakeTime, 0.25f);
    EXPECT_EQ(trail->parent(), nullptr) << "the trail stays in the world";
    Frames(1);
    // Full input is given only after the death, so a ball that still listened to its axes would
    // leave the spot.
    SetAxis(0, 1, 0);
    Frames(10);
    EXPECT_EQ(ballPos(), at) << "a dead ball no longer moves";
}

TEST_F(PlayerTest, TheEnemyFormIsNotHurtByEnemies) {
    player().MakeMeEnemy();
    EXPECT_EQ(player().gameObject()->tag, "Enemy");
    EXPECT_EQ(player().MyBodySprites[0]->color, WORLD::EnemyColor);
    player().CollisionCheck(Thing("enemy", "Enemy", {1, 0}));
    EXPECT_EQ(player().MyLives, 3);

    player().MakeMeNorm();
    EXPECT_EQ(player().gameObject()->tag, "Player");
    EXPECT_FALSE(player().GetComponent<Collider2D>()->enabled()) << "the collider is off for one physics step";
    Steps(1);
    EXPECT_TRUE(player().GetComponent<Collider2D>()->enabled());
    // This outlasts the 0.2 s contact gate, so the second enemy is judged by the ball's form
    // alone, whatever the first contact did to the gate.
    RunFor(0.25f);
    player().CollisionCheck(Thing("enemy2", "Enemy", {1, 0}));
    EXPECT_EQ(player().MyLives, 2);
}

struct MoveCase {
    float h, v;
};

class Movement : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

// Each axis is scaled on its own and a diagonal is not shortened: {1, 1} moves 8 units per second
// on both axes, about 11.3 along the diagonal.
TEST_P(Movement, IsEightUnitsPerSecondPerAxisAtFullInput) {
    const MoveCase& c = GetParam();
    SetAxis(0, c.h, c.v);
    const Vector2 from = ballPos();
    const int steps = stepCount();
    RunFor(1);
    // The distance is worked out from the physics steps that really ran, 0.02 s each, because a
    // second of frames need not hold exactly 50. With 50 steps and an input of -0.5 the ball moves
    // by -4.
    const float seconds = static_cast<float>(stepCount() - steps) * 0.02f;
    const Vector2 moved = ballPos() - from;
    EXPECT_NEAR(moved.x, 8 * c.h * seconds, 1e-3f);
    EXPECT_NEAR(moved.y, 8 * c.v * seconds, 1e-3f);
    SetAxis(0, 0, 0);
    // One step passes before the position is read, so that the released input has reached the
    // physics.
    Steps(1);
    const Vector2 stop = ballPos();
    Steps(5);
    EXPECT_EQ(ballPos(), stop) << "without input the ball stands still";
}

INSTANTIATE_TEST_SUITE_P(Inputs, Movement,
                         ::testing::Values(MoveCase{1, 0}, MoveCase{0, -1}, MoveCase{-0.5f, 0.5f}, MoveCase{1, 1},
                                           MoveCase{0.25f, -0.75f}));

TEST_F(PlayerTest, NoSteeringWhileTheRunIsOverOrPaused) {
    // The input stays held through the whole test, so the ball is kept still by the pause and then
    // by the end of the run.
    SetAxis(0, 1, 0);
    WORLD::IsPause = true;
    Steps(3);
    const Vector2 paused = ballPos();
    EXPECT_EQ(paused, Vector2(0, 0));
    WORLD::IsPause = false;
    world().GameOver();
    Steps(3);
    EXPECT_EQ(ballPos(), paused);
}

// Player 1 is the second ball, with its own axes, camera kick and screens under the same index.
class TwoPlayers : public GameTest {
protected:
    void SetUp() override {
        RunSetup s;
        s.players = 2;
        StartRun(s);
        Frames(1);
    }
};

TEST_F(TwoPlayers, EachBallReadsItsOwnAxes) {
    ASSERT_TRUE(world().Players[1]->gameObject()->activeSelf());
    const Vector2 a0 = ballPos(0), a1 = ballPos(1);
    SetAxis(1, 1, 0);
    RunFor(0.5f);
    EXPECT_EQ(ballPos(0), a0);
    // Half a second at 8 units per second gives 4 units. The limit of 3.5 leaves room for a few
    // physics steps more or less.
    EXPECT_GT(ballPos(1).x - a1.x, 3.5f);
    EXPECT_EQ(ballPos(1).y, a1.y);
    SetAxis(1, 0, 0);
    SetAxis(0, 0, 1);
    const Vector2 b1 = ballPos(1);
    RunFor(0.5f);
    // a0 from the start still serves here, because the first half showed that ball 0 had not
    // moved.
    EXPECT_GT(ballPos(0).y - a0.y, 3.5f);
    EXPECT_EQ(ballPos(1), b1);
}

TEST_F(TwoPlayers, AHitOnTheSecondBallKicksAndFlashesTheSecondScreen) {
    player(1).HitBySomething(Vector2{0, 1});
    EXPECT_EQ(player(1).MyLives, 2);
    EXPECT_EQ(player(0).MyLives, 3);
    // The kick is a third of the direction given to HitBySomething, so {0, 1} yields a y of 1/3.
    EXPECT_EQ(world().Camhit[1].y, 1.0f / 3);
    EXPECT_EQ(world().Camhit[0].magnitude(), 0);
    EXPECT_EQ(world().Hit_Screen[1]->shows(), 1);
    EXPECT_EQ(world().Hit_Screen[0]->shows(), 0);
}

}  // namespace
