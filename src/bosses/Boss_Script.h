#pragma once
#include <cstdint>
#include <vector>

#include "objects/BasicObject.h"

class Collider2D;
class FarCry_Boss;
class GameObject;
class Lazer_Script;
class SpriteRenderer;
class TargetJoint2D;
struct Collision2D;

// A boss of the run. The world activates every boss the skill level unlocks
// at the run's set-up, so that it prepares itself and hides again, and shows
// it ahead of the player when its time comes. A shown boss turns, runs a
// fixed cycle of attack modes (volleys of ordinary enemies from its firing
// points, opening and closing parts, lasers, body blasts), and can only be
// hurt while frozen, by enemy-tagged strikes. Out of lives it bursts into
// debris, pushes everything away and reports the victory.
//
// This class drives Triangle, Lazer, Snake, BlackHole and Cube; Cell and
// SnowFlake have their own classes on top of it (Cell_Boss_Script,
// Snowflake_Boss_Script).
class Boss_Script : public BasicObject {
public:
    enum class BossType : int32_t { Triangle = 0, Lazer = 1, Snake = 2, BlackHole = 3, Cube = 4, Cell = 5, SnowFlake = 6 };
    static constexpr int BossType_Length = static_cast<int>(BossType::SnowFlake) + 1;
    static const char* TypeName(BossType t);

    // ---- set in the template ---------------------------------------------------
    BossType TypeOfBoss = BossType::Triangle;
    std::vector<Transform*> MyInstantiatePoints;  // an enemy leaves each along its right direction
    std::vector<Lazer_Script*> MyLazers;
    Transform* MyBody = nullptr;        // the Triangle's blast body
    float MaxFireTimer = 0.15f;         // seconds between volleys
    float maxshowMeTime = 12;           // base pause between edge markers, seconds
    Transform* MyFireCenter = nullptr;  // pulses with each volley
    std::vector<Transform*> MyFireCenters;  // the Snake's, one per pair of points
    std::vector<Transform*> MyOdds;         // debris groups, children until the defeat
    std::vector<Transform*> MyAnimParts;    // the parts that open and close
    GameObject* MyPatch = nullptr;
    float MaxBossDistRand = 6;  // far limit in WorldRadius units before the boss is brought back
    TargetJoint2D* MyTargetJoint2D = nullptr;

    static constexpr Vector2 FireSize{0.88f, 0.88f};
    static constexpr Vector2 NormSize{1, 1};
    static constexpr float MaxTimeToChangeRot = 10;
    static constexpr float FreezeSeconds = 7;
    static constexpr uint32_t BlastMask = 5888;  // Player, Enemy, Wall and PowerUp

    // ---- engine steps ------------------------------------------------------------
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

    // ---- the boss's work ----------------------------------------------------------
    void GetBossThings();
    bool DoBossThings();
    void ModeManager();
    void ManageMode();
    void Fire();
    void SecondFireTriangle();
    void SecondFireLazer(float animPos);
    void SecondFireCube(float animPos);
    void TransformAnimTriangle(bool direction);
    void TransformAnimLazer(bool direction);
    void TransformAnimBlackHole(bool direction);
    void TransformAnimCube(bool direction);
    void RotateManager();
    // One frame of the edge-marker clock: with one camera, a boss 15 or more
    // units from it asks for the pulse at the screen edge toward itself.
    void ShowMe();
    // Shortens the offset (dx, dy) along its own direction until it fits the
    // rectangle of half sizes maxdx and maxdy; an axis-aligned offset too.
    static Vector2 CutThisByBorders(Vector2 dxdy, float maxdx, float maxdy);
    void MakeMeWall() override;
    void MakeMeNorm();
    // The defeat: debris, a push, points, statistics, the usage event; the
    // boss object is destroyed at the end of the frame.
    void StartRemove();

    // ---- read-outs -------------------------------------------------------------------
    bool prepared() const { return WasInit; }
    bool imaWall() const { return ImaWall; }
    bool showedHimself() const { return ShowedHimselfToThePlayer; }
    bool defeated() const { return Defeated; }
    int mode() const { return Mode; }
    float timeLeftInMode() const { return Mode < static_cast<int>(TimeToChangeMode.size()) ? TimeToChangeMode[static_cast<size_t>(Mode)] : 0; }
    float modeLength(int m) const { return m >= 0 && m < static_cast<int>(MaxTimeToChangeMode.size()) ? MaxTimeToChangeMode[static_cast<size_t>(m)] : 0; }
    int modes() const { return static_cast<int>(MaxTimeToChangeMode.size()); }
    float fireTimer() const { return FireTimer; }
    int fireNum() const { return FireNum; }
    float rotSpeed() const { return RotSpeed; }
    bool doRotate() const { return DoRotate; }
    float timeInWall() const { return TimeInWall; }
    // Whether firing point i takes part in a volley with the pattern index f.
    bool UsesPoint(int i, int f) const;

protected:
    int Mode = 0;
    std::vector<float> TimeToChangeMode;
    std::vector<float> MaxTimeToChangeMode;
    float MassNorm = 200, MassInWhall = 1500;
    float RotSpeed = 60;  // torque each physics step while turning
    bool DoRotate = true;
    std::vector<Vector2> AnimVector2;
    std::vector<float> AnimFloatPos;
    void SetModes(std::vector<float> lengths);

private:
    void StartUpByType();
    bool EarlyEnd(bool firstFrame);
    void SetBossTags(const char* tag);
    void ShowFrozenBlink();
    float& ModeTime() { return TimeToChangeMode[static_cast<size_t>(Mode)]; }
    Transform* Part(size_t i) const { return i < MyAnimParts.size() ? MyAnimParts[i] : nullptr; }
    void PickSnakeTarget();

    float FireTimer = 0;
    int FireNum = 0;
    float ShowMeTime = 0;  // seconds until the next edge marker may be asked for
    Handle<FarCry_Boss> Far_Cry;
    float FireLerpTime = 0;
    float ScreenHeight = 0, ScreenWidth = 0;
    std::vector<SpriteRenderer*> MyOddsSprites;
    std::vector<Collider2D*> MyBodyColliders;  // every collider of the boss but its debris
    bool ShowedHimselfToThePlayer = false;
    float TimeToChangeRot = 10;
    bool ImaWall = false;
    float TimeInWall = FreezeSeconds;
    bool Defeated = false;
};
