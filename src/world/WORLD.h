#pragma once
// The driver of a run: class-wide run state that every part of the game reads
// directly, the run set-up, the frame pipeline and the shared helpers.
//
// Index of the files that hold WORLD's members:
//   World.cpp           construction, FirstStart, the frame pipeline, TimeManager, StopSlowTime
//   WorldUtils.cpp      RandRange, TimeToString, colour mixing, blinking, GetWorldScreenWH
//   EnemySchedule.cpp   EnemyManager and the throw helpers, unlock conditions
//   CameraEffects.cpp   MoveCam, DoShake, ShakeCamByPlayerHit, Show_Hit, Show_Healing
//   StructureSchedule.cpp WallsManager and its countdowns, CreateThisInterior, the probe,
//                       the boss schedule, BossManager, PlaceBoss, LavaManager, PlaceLava
//   PickupSchedule.cpp  PlayersClonesManager, PowerUpHealthManager, CreateHealth, CreatePoweUp
//   GameOver.cpp        GameOver, ReviveManager, Revive, IfLavaIsNear, ChallengesManager, cheats
// Tutorial_script (Tutorial_script.h) is the tutorial scene's world: set-up,
// headings and cameras only.

#include <string>
#include <vector>

#include "bosses/Boss_Script.h"
#include "interiors/Basic_Wall.h"
#include "objects/EnemyScript.h"
#include "platform/core/ClassState.h"
#include "platform/core/Exactly.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "platform/scene/SceneManager.h"

class Arrows_Manager_Script;
class Camera;
class FarCry_Boss;
class GameObject;
class PlayerScript;
class FillScreen_script;
class Transform;

class WORLD : public Component {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        std::vector<PlayerScript*> PlayersS;
        int TotalPlayers = 1;
        bool IsMultiplayer = false;
        WORLD* instance = nullptr;
        bool IsFirstStart = true;
        std::vector<Camera*> MyCameras;            // entry i is player i's camera
        std::vector<Transform*> MyCamerasTransform;
        float WScreenWidth = 0;  // visible world size
        float WScreenHeight = 0;
        bool IsGameOver = false;
        bool IsPause = false;
        float PauseMakingEnemies = 1;  // seconds without ordinary throws
        int FrameCount = 0;
        bool MeetBosses[Boss_Script::BossType_Length] = {};
        bool BossDefeated = false;
        bool Tutorial = false;
        bool ScreenFlashes = true;
        bool PlayerTrail = true;
        bool CameraShake = true;
        float TimeForRevive = 0;  // revive cool-down, seconds
    };
    static inline ClassState<ClassWide> state_;

public:
    // ---- class-wide run state -------------------------------------------------
    static inline std::vector<PlayerScript*>& PlayersS = state_.value.PlayersS;
    static inline int& TotalPlayers = state_.value.TotalPlayers;
    static inline bool& IsMultiplayer = state_.value.IsMultiplayer;
    static inline WORLD*& instance = state_.value.instance;
    static inline bool& IsFirstStart = state_.value.IsFirstStart;
    static inline std::vector<Camera*>& MyCameras = state_.value.MyCameras;
    static inline std::vector<Transform*>& MyCamerasTransform = state_.value.MyCamerasTransform;
    static inline float& WScreenWidth = state_.value.WScreenWidth;
    static inline float& WScreenHeight = state_.value.WScreenHeight;
    static constexpr int WorldRadius = 15;                   // the unit of placement and culling distances
    static constexpr float CamSize = 5.0f;
    static constexpr float CamSizeMultiplayer = 5.8f;
    static inline bool& IsGameOver = state_.value.IsGameOver;
    static inline bool& IsPause = state_.value.IsPause;
    static inline float& PauseMakingEnemies = state_.value.PauseMakingEnemies;
    static inline int& FrameCount = state_.value.FrameCount;
    static inline bool (&MeetBosses)[Boss_Script::BossType_Length] = state_.value.MeetBosses;
    static inline bool& BossDefeated = state_.value.BossDefeated;
    static inline bool& Tutorial = state_.value.Tutorial;
    static inline bool& ScreenFlashes = state_.value.ScreenFlashes;
    static inline bool& PlayerTrail = state_.value.PlayerTrail;
    // The camera-shake option, taken at the start of each run like the two above.
    static inline bool& CameraShake = state_.value.CameraShake;

    static constexpr Color PlayerColor{1, 1, 1, 1};
    static constexpr Color EnemyColor{0.99607843f, 0.5411765f, 0.44313726f, 1};
    static constexpr Color WallsColor{0.23921569f, 0.6431373f, 0.67058825f, 1};
    static constexpr Color PowerUpColor{0.9647059f, 0.8039216f, 0.38039216f, 1};
    static constexpr Color BgColor{0.2901961f, 0.30588236f, 0.3019608f, 1};

    // Skill levels from which content is offered.
    static constexpr int EnemyMineLevel = 2, TriWindLevel = 2, ReviveLevel = 3, BombEnemyLevel = 4, RCoverLevel = 4,
                         PPathLevel = 5, SWaveLevel = 6, HexaChestLevel = 6, LavaLevel = 6, PlayersCloneLevel = 7,
                         TriFlowerLevel = 8, PulsarEnemyLevel = 8, CarabinerLevel = 10, SWaveExplotionLevel = 10,
                         MimicLevel = 10, RREnemyLevel = 14;
    static constexpr float MaxTimeToPowerUpHealth = 7.5f;
    static constexpr int MaxPickupPlaceTries = 20;  // a screen edge all taken by walls or lava skips the pickup
    static constexpr float TimeToWall = 0.8f;
    // Placings of five points each that an initial wall gets before it is given up.
    static constexpr int InitialWallTries = 20;
    static constexpr int TotalBosses = Boss_Script::BossType_Length;
    static constexpr float SBorder = 10.0f;  // pixels beyond the screen edge at which enemies start
    static constexpr float Pi180 = 57.2957763671875f;
    static constexpr float PiHalf = 1.5707963705062866f;
    static constexpr int TimeBeforeCanRevive = 20;  // seconds of run time before a revive is offered
    static constexpr float ReviveCoolDown = 90;     // seconds of play without offers after a revived run ends

    struct Layers {
        static constexpr int Player = 8, Enemy = 9, Wall = 10, Lava = 11, PowerUp = 12, PL0 = 13, PL1 = 14;
    };
    static constexpr uint32_t Mask(std::initializer_list<int> layers) {
        uint32_t m = 0;
        for (int l : layers) m |= 1u << l;
        return m;
    }

    // Keys of the persistent store.
    struct MyPP {
        static inline const std::string TotalSCORE = "TotalSCORE", SkillPointLevel = "SkillPointLevel",
                                        MaxTotalTime = "MaxTotalTime", PowerUpsAvailable = "PowerUpsAvailable",
                                        MusicMute = "MusicMute", PausePosition = "PausePosition",
                                        ShowJoystick = "ShowJoystick", Sensitivity = "Sensitivity",
                                        RateState = "RateState", Stats = "Stats", Vibration = "Vibration",
                                        ScreenFlashes = "ScreenFlashes", PlayerTrail = "PlayerTrail",
                                        Challenges = "Challenges", CurrentChallenges = "CurrentChallenges",
                                        TapForDescription = "TapForDescription", SLang = "SLang",
                                        // Desktop options beyond the phone's: 1 shakes the cameras on
                                        // hits and blasts; the volumes are 0..1 scales of the mixer.
                                        CameraShake = "CameraShake", MusicVolume = "MusicVolume",
                                        EffectsVolume = "EffectsVolume",
                                        // The ten best runs (JSON) and the best daily time per day (JSON).
                                        BestRuns = "BestRuns", DailyBest = "DailyBest";
    };
    enum class PowerUpHealthType { Either = 0, PowerUp = 1, Health = 2 };

    // ---- scene references and development switches ----------------------------
    std::vector<Transform*> Players;  // index = player number; the second is inactive in the scene
    GameObject* CameraPL2 = nullptr;
    bool NoEnemy = false, NoPowerUpHealth = false, NoWalls = false, NoTutorial = false;
    GameObject* Lava = nullptr;
    std::vector<FillScreen_script*> Hit_Screen, Healing_Screen;  // per player
    std::vector<GameObject*> Bosses;                            // seven, in boss-type order
    Handle<FarCry_Boss> Far_Cry;                                // the edge pulse toward an unseen boss
    Template PlayerClone;                                       // an allied clone ball (Player_Clone_Script)
    Template Health, PowerUp;                                   // the pickups (PowerUp_Health_Script)
    std::vector<Arrows_Manager_Script*> ArrowsManager;          // per camera
    // The placement probe: moved, turned and scaled like a wall; the two
    // corner points span the footprint that must be free.
    Transform* wall_builder = nullptr;
    Transform* wall_builder_PointA = nullptr;
    Transform* wall_builder_PointB = nullptr;

    // ---- run state ------------------------------------------------------------
    float TimeForLunch = 20;
    float TimeToBasicEnemy = 0.4f, BasicEnemyTime = 0, TargetTimeToBasicEnemy = 0;
    float TimeToBombEnemy = 5, BombEnemyTime = 0;
    float TimeToRREnemy = 10, RREnemyTime = 0;
    float TimeToEnemyMine = 10, EnemyMineTime = 0;
    float TimeToPulsarEnemy = 10, PulsarEnemyTime = 0;
    float WallTime = 0;
    float TimeToLava = 25;
    bool CanLava = false;
    float TimeToPowerUpHealth = 0;
    // The boss arrays are indexed by Boss_Script::BossType.
    bool CanBosses[TotalBosses] = {};
    float MaxTimeToBosses[TotalBosses] = {};
    float TimeToBosses = 0;
    std::array<float, TotalBosses> DistToBosses = Exactly<TotalBosses, float>({5, 5, 5, 5, 5, 5, 5});
    std::array<float, TotalBosses> SizeOfBosses = Exactly<TotalBosses, float>({1.0f, 1.2f, 1.2f, 1.2f, 1.8f, 2.0f, 2.0f});
    float TimeToHexaChest = 20, TimeToTriWind = 20, TimeToCarabiner = 20, TimeToRCover = 20, TimeToTriFlower = 20,
          TimeToPPath = 20, TimeToSWave = 20, TimeToMimic = 20;
    bool CanPlayerClone = false;
    float TimeToPlayerClone = 20;
    std::vector<Vector3> PlayerStartPos, OldPlayerPos, PlayerDeltaPos;
    std::vector<float> PlayerAngle;
    std::vector<Vector3> Camhit, CamhitVelocity;
    Vector3 ShakePos, ShakePosT, shakeVelocity;
    Vector3 ShakeShown;  // the shake offset the cameras were moved by last frame
    float ShakeTime = 0;
    Vector2 PlyerMeanDir, PlyerMeanDirVelocity;
    bool CalledLavaByPlyerMeanDir = false;
    bool isPlayerRevive = false;
    float TimeInRevive = 0;
    bool ShowRevive = false;
    float DelayBeforeRevive = 0.4f;

    // Schedule throws that found an enemy, by kind (for the run summary).
    int Thrown[EnemyScript::kKinds] = {};
    // Pieces the world placed, by interior type; mines that went off; lava
    // placements by the lava schedule; bosses shown and defeated; pickups asked for.
    int Placed[Basic_Wall::InteriorTypeCount] = {};
    int MinesExploded = 0, LavaPlaced = 0, BossesPlaced = 0, BossesDefeated = 0, HealthAsked = 0, PowerUpsAsked = 0;
    // Pickups collected (health, power-up), power-ups started by kind, hits the halo shields took.
    int PickupsTaken[2] = {}, PowerUpsStarted[6] = {}, ShieldBlocks = 0;
    // Paths whose every dot was touched; laser rings the wave eyes released.
    int PathsCompleted = 0, LaserRings = 0;
    // Clones the clone schedule made, and those that burst.
    int ClonesCreated = 0, ClonesLost = 0;

    // ---- engine steps ---------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

    // ---- run set-up and pipeline (World.cpp) ----------------------------------
    void FirstStart();
    // The visible world size follows the window: after a resize or a switch
    // to or from full screen, WScreenWidth and WScreenHeight are measured again.
    void FollowScreenSize();
    void GetPlayerAngle();
    void TimeManager();
    static void StopSlowTime();

    // ---- enemies (EnemySchedule.cpp) ------------------------------------------
    void EnemyManager();
    float ThrowThisEnemy(EnemyScript::EnemyType typeOfEnemy, float timeToEnemy, float enemyTime, float force);
    Vector3 GetEnemyStartPoint(float angle, int cameraNum) const;
    static bool CheckCanIThrowTheEnemy(Vector3 position);
    int ChoosePlayer() const;
    Transform* ChoosePlayerTransform() const;
    Transform* GetNearestPlayerTransform(Vector2 pos) const;
    bool DoesThePlayersSeeEacOther() const;
    static bool EnemyMineCondition();
    static bool BombEnemyCondition();

    // ---- cameras and flashes (CameraEffects.cpp) ------------------------------
    void MoveCam();
    void DoShake();
    void ShakeCamByPlayerHit(int pNum, Vector2 hit);
    void Show_Hit(int pNum);
    void Show_Healing(int pNum);

    // ---- structures, bosses, lava (StructureSchedule.cpp) ---------------------
    // The first waits of the structure rows that are not paced (run set-up).
    void StartStructureCountdowns();
    // Runs every row of the structure schedule: walls, mines, pulsars and the structures.
    void WallsManager();
    // One piece, or with `percentCreateMore` percent chance minCount to maxCount of them.
    void CreateThisSpetial(Basic_Wall::InteriorType typeOfInterior, int percentCreateMore, int minCount, int maxCount,
                           float minDist, float maxDist, bool inFrontOfPlayer);
    // Places one piece between minDist and maxDist × WorldRadius from a player
    // where the probe finds room (five tries): from the interior pool, or a
    // new object from `templ` when one is given. True when something was placed.
    bool CreateThisInterior(Basic_Wall::InteriorType typeOfInterior, float minDist, float maxDist, const Template& templ,
                            bool inFrontOfPlayer);
    bool CheckCanIBuildHere(Basic_Wall::InteriorType typeOfInterior, Vector3 position, float rotation, int size);
    // Draws which bosses come in this run and when (run set-up, level 2 and up).
    void SetUpBossSchedule();
    void BossManager();
    bool PlaceBoss(int bnum);
    void LavaManager();
    // Puts the lava one WorldRadius ahead of the first player, facing them; false without lava.
    bool PlaceLava();

    // ---- pickups and clones (PickupSchedule.cpp) ------------------------------
    void PlayersClonesManager();
    // A new pickup at `pos` with an arrow on player pNum's screen; with
    // `random_showtime` its target frame waits a random part of a second.
    // The counts above include them.
    void CreateHealth(int pNum, Vector2 pos, bool random_showtime);
    void CreatePoweUp(int pNum, Vector2 pos, bool random_showtime);
    // Counts `timeToPowerUpHealth` down; when it runs out places a pickup of
    // `type` beyond a player's screen edge, ahead of them, and returns the
    // next countdown (also when no free place was found).
    float PowerUpHealthManager(float timeToPowerUpHealth, PowerUpHealthType type);
    // A place for a pickup beyond player pNum's screen edge, roughly ahead; false when none is free.
    bool FindPickupPlace(int pNum, Vector2& pos) const;
    static bool PickupPlaceIsFree(Vector2 pos);

    // ---- game over and revive (GameOver.cpp) ----------------------------------
    void GameOver();
    void ReviveManager();
    void Revive();
    bool IfLavaIsNear() const;
    void ChallengesManager();
    static void ActivateCheat();
    static void DeactivateCheat();

    // ---- shared helpers (WorldUtils.cpp) --------------------------------------
    static int RandRange(int from, int to);
    static float RandRange(float from, float to);
    template <class T>
    static void Shuffle(T* array, int arrayLength, int n);
    template <class List>
    static void Shuffle(List& list);
    static std::string TimeToString(int time);
    static Color ChangeAlpha(Color colorA, float alpha) { return {colorA.r, colorA.g, colorA.b, alpha}; }
    static Color AlphaBgColor(Color colorA, float alpha);
    static Color MixTwoColors(Color colorA, Color colorB, float alpha);
    static bool BoolWink();
    static float GetAlphaWink(float minAlpha, float maxAlpha);
    static void GetWorldScreenWH(float& width, float& height);

private:
    static inline float& TimeForRevive = state_.value.TimeForRevive;
    int measuredWidth_ = 0, measuredHeight_ = 0;  // the screen in pixels WScreenWidth was measured on
    friend struct WorldTestAccess;
};

template <class T>
void WORLD::Shuffle(T* array, int arrayLength, int n) {
    for (int i = n; i >= 2; --i) {
        const int k = RandRange(0, i - 1);
        if (k < 0 || k >= arrayLength || arrayLength < i) continue;
        std::swap(array[i - 1], array[k]);
    }
}

template <class List>
void WORLD::Shuffle(List& list) {
    const int c = static_cast<int>(list.size());
    for (int i = c - 1; i >= 1; --i) {
        const int k = RandRange(0, i);
        if (k < 0 || k >= c) continue;
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(k)]);
    }
}
