/*
 * Sets up a run when the component is enabled, then advances it once per frame. FirstStart fills
 * the class-wide state, the per-player arrays and the countdowns, and Update hands these to the
 * managers for time, enemies, structures, bosses, lava, clones and pickups. The game-over, pause
 * and tutorial flags choose which of those steps run in a frame. OnDestroy empties the class-wide
 * pointer lists, so that they do not outlast the scene's objects.
 */
#include "world/WORLD.h"

#include <cmath>

#include "audio/SoundLibrary.h"
#include "ingame_ui/Arrows_Manager_Script.h"
#include "interiors/Basic_Wall.h"
#include "objects/EnemyScript.h"
#include "objects/PlayerScript.h"
#include "platform/core/Memory.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Challenges_Manager.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"

// The flag is derived from TotalPlayers at this point, so the player count has to be set before
// the scene wakes.
void WORLD::Awake() { IsMultiplayer = TotalPlayers > 1; }

void WORLD::OnEnable() {
    if (instance == this) return;  // set-up runs once per scene load
    FirstStart();
    isPlayerRevive = false;
    ShowRevive = false;
    TimeInRevive = 0;
}

void WORLD::OnDestroy() {
    // A world that is no longer the current one must leave the lists alone, since they already
    // belong to its successor.
    if (instance != this) return;
    instance = nullptr;
    PlayersS.clear();
    MyCameras.clear();
    MyCamerasTransform.clear();
}

void WORLD::FirstStart() {
    // 1
    instance = this;
    // Every slot starts as null, so a player number without an entry in Players stays null and
    // users of PlayersS have to check. This comes before StopSlowTime, which walks the list.
    PlayersS.assign(static_cast<size_t>(TotalPlayers), nullptr);
    for (int i = 0; i < TotalPlayers && i < static_cast<int>(Players.size()); ++i)
        PlayersS[static_cast<size_t>(i)] = Players[static_cast<size_t>(i)]->gameObject()->GetComponent<PlayerScript>();
    // 2
    StopSlowTime();
    EnemyScript::ClearFrozenEnemiesPos();
    // 3: each screen points at the other player
    if (TotalPlayers > 1) {
        for (int i = 1; i < TotalPlayers && i < static_cast<int>(Players.size()); ++i)
            Players[static_cast<size_t>(i)]->gameObject()->SetActive(true);
        if (CameraPL2) CameraPL2->SetActive(true);
        for (int c = 0; c < TotalPlayers && c < static_cast<int>(ArrowsManager.size()); ++c)
            for (int i = 0; i < TotalPlayers && i < static_cast<int>(Players.size()); ++i)
                if (i != c && ArrowsManager[static_cast<size_t>(c)])
                    ArrowsManager[static_cast<size_t>(c)]->AddArrow(Players[static_cast<size_t>(i)],
                                                                    Arrows_Manager_Script::ArrowsType::Player, c);
    }
    // 4
    Screen::SetTargetFrameRate(60);
    IsGameOver = false;
    FrameCount = 0;
    Challenges_Manager::Start();
    Challenges_Manager::ResetCounters();
    Points_Manager::StartRun();
    // 5
    const KeyValueStore& kv = KeyValueStore::Global();
    ScreenFlashes = kv.GetInt(MyPP::ScreenFlashes, 1) == 1;
    PlayerTrail = kv.GetInt(MyPP::PlayerTrail, 1) == 1;
    CameraShake = kv.GetInt(MyPP::CameraShake, 1) == 1;
    // 6
    TimeToPowerUpHealth = RandRange(2.5f, 7.5f);
    // 7
    const int L = Points_Manager::SkillPointLevel;
    // A low level or a short run time gives a gentler start: two seconds without ordinary throws
    // instead of one, and the longer intervals of step 9.
    const bool shortRuns = Stats_Manager::Get_MRunT() < 30;
    PauseMakingEnemies = (L < 2 || shortRuns) ? 2.0f : 1.0f;
    // 8
    TargetTimeToBasicEnemy = TimeToBasicEnemy;
    // 9
    if (L < 5 || shortRuns) {
        // The basic interval grows from 0.4 to 0.48 seconds, while TargetTimeToBasicEnemy, copied
        // just before, keeps 0.4.
        TimeToBasicEnemy *= 1.2f;
        TimeToEnemyMine *= 1.2f;
        TimeToPulsarEnemy *= 1.2f;
        TimeToBombEnemy *= 1.2f;
        TimeToRREnemy *= 1.2f;
        // These two begin at a full interval, 6 and 12 seconds, instead of their default of 0.
        BombEnemyTime = TimeToBombEnemy;
        RREnemyTime = TimeToRREnemy;
    }
    // 10
    MyCameras.clear();
    MyCamerasTransform.clear();
    // Entry i has to be player i's camera, so the order in which allCameras lists them matters.
    for (Camera* c : Camera::allCameras()) {
        MyCameras.push_back(c);
        MyCamerasTransform.push_back(c->transform());
    }
    for (size_t i = 0; i < MyCameras.size(); ++i) {
        Camera* c = MyCameras[i];
        c->backgroundColor = BgColor;
        // Has to be set before step 11, because the visible world size is measured through the
        // first camera.
        c->orthographicSize = TotalPlayers > 1 ? CamSizeMultiplayer : CamSize;
        if (TotalPlayers > 1 && i == 0) c->rect = Rect{0, 0, 0.5f, 1};
    }
    // 11
    Camhit.assign(MyCameras.size(), Vector3{});
    CamhitVelocity.assign(MyCameras.size(), Vector3{});
    // Zero matches no real window, so the next call measures even if the window has not changed
    // since the last run.
    measuredWidth_ = measuredHeight_ = 0;
    FollowScreenSize();  // GetWorldScreenWH
    // 12
    const size_t n = static_cast<size_t>(TotalPlayers);
    OldPlayerPos.assign(n, {});
    PlayerStartPos.assign(n, {});
    PlayerDeltaPos.assign(n, {});
    PlayerAngle.assign(n, 0.0f);
    // Old and start positions both begin at the present place, so the first frame's movement is
    // not counted from the origin.
    for (size_t i = 0; i < n && i < Players.size(); ++i) OldPlayerPos[i] = PlayerStartPos[i] = Players[i]->position();
    // 13
    if (Points_Manager::TotalSCORE == 0) Tutorial = true;
    // The switch wins over the zero-score check. While Tutorial holds, the schedules wait until
    // GetPlayerAngle sees that the players have moved away.
    if (NoTutorial) Tutorial = false;
    // 14
    if (!NoWalls) {
        int count;
        float farLimit;
        if (Tutorial) {
            count = 8;
            farLimit = 0.3f;
        } else {
            count = L <= 4 ? RandRange(8 - L, 8) : RandRange(2, 8);
            // Limits are in units of WorldRadius: level 2 gives 0.45, or 6.75 world units, and
            // above level 7 the limit is fixed at 0.5.
            farLimit = L > 7 ? 0.5f : static_cast<float>(L) * 0.1f + 0.25f;
        }
        // The set-up's walls are a count to keep (a new player's eight), not a
        // chance: a wall whose five points were all taken by the walls before
        // it is tried again at fresh points, as many times as it takes to fit
        // in its ring, within a bound.
        for (int i = 0; i < count; ++i)
            for (int tries = 0; tries < InitialWallTries; ++tries)
                if (CreateThisInterior(Basic_Wall::InteriorType::Wall, 0.25f, farLimit, nullptr, false)) break;
        // Roughly three runs in ten get a mine. Unlike the walls it is asked for once, so it is
        // left out when no room is found.
        if (EnemyMineCondition() && RandRange(0, 100) > 70)
            CreateThisInterior(Basic_Wall::InteriorType::Mine, 0.3f, 1, nullptr, false);
        if (L >= 8 && RandRange(0, 100) > 70)
            CreateThisInterior(Basic_Wall::InteriorType::Pulsar, 0.3f, 1, nullptr, false);
    }
    // 15
    BossDefeated = false;
    for (bool& m : MeetBosses) m = false;
    if (L >= 2) SetUpBossSchedule();
    // 16
    StartStructureCountdowns();
    // 17
    CanPlayerClone = L >= PlayersCloneLevel;
    if (CanPlayerClone) TimeToPlayerClone = static_cast<float>(RandRange(0, 120));
    // 18
    TimeToLava = static_cast<float>(RandRange(5, 100));
    // Decided once for the whole run: the scene needs a lava object, the level must be reached and
    // the draw must succeed.
    CanLava = Lava && L >= LavaLevel && RandRange(0, 100) > 70;
    // 19
    if (SoundLibrary::instance) {
        SoundLibrary::instance->GoLowPass = false;
        SoundLibrary::instance->GoPitch = false;
    }
    // 20
    IsPause = false;
    // The flag is class-wide and outlives the scene, so a restarted run skips this animation.
    if (IsFirstStart)
        for (PlayerScript* p : PlayersS)
            if (p) p->SetAppearedAnim();
    IsFirstStart = false;
    // 21
    NoEnemy = NoPowerUpHealth = NoWalls = false;
    // 22: the last run's scene is gone; give its memory back now rather than
    // in the middle of play.
    Memory::ReclaimUnreferenced();
}

void WORLD::FollowScreenSize() {
    if (Screen::width() == measuredWidth_ && Screen::height() == measuredHeight_) return;
    measuredWidth_ = Screen::width();
    measuredHeight_ = Screen::height();
    GetWorldScreenWH(WScreenWidth, WScreenHeight);
}

void WORLD::Update() {
    FollowScreenSize();
    const bool canLava = TotalPlayers == 1;
    // Runs ahead of the schedules because it can end the tutorial, which lets them start in the
    // same frame.
    if (!IsGameOver && !IsPause) GetPlayerAngle();
    if (!IsPause) MoveCam();
    if (ShakeTime > 0) DoShake();
    if (!IsGameOver && !Tutorial) TimeManager();
    // Enemies keep coming after game over, whereas the structures, bosses and lava below stop.
    if (!Tutorial && !IsPause) EnemyManager();
    if (!IsGameOver && !Tutorial && !IsPause) {
        WallsManager();
        BossManager();
        if (canLava) LavaManager();
    }
    if (!IsPause && !IsGameOver && CanPlayerClone) PlayersClonesManager();
    if (!IsPause) TimeToPowerUpHealth = PowerUpHealthManager(TimeToPowerUpHealth, PowerUpHealthType::Either);
    ReviveManager();
    if (!IsGameOver && !Tutorial && !IsPause) ChallengesManager();
    FrameCount += 1;
}

// Turns each player's movement since the previous call into a delta and a heading in degrees. A
// second call in the same frame would find no movement and overwrite both.
void WORLD::GetPlayerAngle() {
    if (IsGameOver || IsPause) return;
    const size_t n = std::min(OldPlayerPos.size(), Players.size());
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = Players[i]->position();
        PlayerDeltaPos[i] = p - OldPlayerPos[i];
        const float dx = PlayerDeltaPos[i].x, dy = PlayerDeltaPos[i].y;
        // A step of (0, 0.1) gives 90 degrees. A player standing still has no heading and gets a
        // random one instead of a constant 0.
        PlayerAngle[i] = (dx != 0 || dy != 0) ? std::atan2(dy, dx) * 57.29578f : RandRange(-360.0f, 360.0f);
    }
    if (Tutorial) {
        bool allAway = n > 0;
        for (size_t i = 0; i < n; ++i) {
            const Vector3 d = Players[i]->position() - PlayerStartPos[i];
            // Compares squared distances, so the bound is half a unit: an offset of (0.3, 0.4) is
            // just on it. One player still near the start keeps the tutorial going for all.
            if (d.x * d.x + d.y * d.y < 0.25f) allAway = false;
        }
        if (allAway) Tutorial = false;
    }
    for (size_t i = 0; i < n; ++i) OldPlayerPos[i] = Players[i]->position();
}

void WORLD::TimeManager() {
    if (IsGameOver || Tutorial) return;
    const float dt = Time::deltaTime();
    // About every 20 seconds the run gets harder: a two-second rest from ordinary throws, then
    // shorter intervals.
    if (TimeForLunch < 0) {
        PauseMakingEnemies += 2;
        TimeForLunch = 20;
        // The basic interval is the brake for all five. Counting these divisions alone, 0.4 falls
        // to about 0.093 after eight steps, and then none of them shrinks further.
        if (TimeToBasicEnemy > 0.1f) {
            TimeToBasicEnemy /= 1.2f;
            TimeToBombEnemy /= 1.2f;
            TimeToEnemyMine /= 1.2f;
            TimeToPulsarEnemy /= 1.2f;
            TimeToRREnemy /= 1.2f;
        }
    }
    TimeForLunch -= dt;
    Points_Manager::TotalTime += dt;
    if (isPlayerRevive) TimeInRevive += dt;
}

// Ends slow time at each player's power-up manager first, then sets the clock itself, so normal
// speed returns even when no player has a manager.
void WORLD::StopSlowTime() {
    for (PlayerScript* p : PlayersS)
        if (p && p->powerUpManager()) p->powerUpManager()->StopSlowTime();
    Time::SetTimeScale(1);
    Time::SetFixedDeltaTime(0.02f);
    if (SoundLibrary::instance) SoundLibrary::instance->GoPitch = false;
}
