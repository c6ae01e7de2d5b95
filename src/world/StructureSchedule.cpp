// The schedules of walls, structures, bosses and lava: when, where and with
// which arguments the world asks the interior pool for pieces, shows the
// bosses and puts the lava ahead of the player.
#include <algorithm>
#include <cmath>

#include "interiors/InteriorPool.h"
#include "objects/ElementaryObject.h"
#include "objects/PlayerScript.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {
using IT = Basic_Wall::InteriorType;

// Structures must keep clear of everything listed here, pickups and players included.
constexpr uint32_t kProbeMask = WORLD::Mask({WORLD::Layers::Player, WORLD::Layers::Enemy, WORLD::Layers::Wall,
                                             WORLD::Layers::Lava, WORLD::Layers::PowerUp});
// Bosses test for enemies and walls only, so lava or a pickup does not keep one from its place.
constexpr uint32_t kBossProbeMask = WORLD::Mask({WORLD::Layers::Enemy, WORLD::Layers::Wall});

// In degrees; a player without an entry gets 0, which CreateThisInterior treats as no heading.
float PlayerHeading(const std::vector<float>& angles, int c) {
    return c >= 0 && c < static_cast<int>(angles.size()) ? angles[static_cast<size_t>(c)] : 0.0f;
}
}  // namespace

// ---- structures ----------------------------------------------------------------

namespace {
// How a row's countdown runs. Paced: from a reload that the free share of the
// plain-wall pool slows (a fixed one, or a member the run's pace shrinks).
// Otherwise: restarted at a whole number of seconds in [minSeconds,
// maxSeconds], after a first wait of up to firstSeconds drawn at the start.
struct Countdown {
    bool paced = false;
    float reload = 0;
    // When set, it is read from the world at each check, so a reload that changes during the run
    // takes effect at the next restart of the countdown. When null, the fixed reload counts.
    float WORLD::*reloadMember = nullptr;
    int minSeconds = 0, maxSeconds = 0, firstSeconds = 0;
};
constexpr Countdown Paced(float reload) { return {true, reload, nullptr, 0, 0, 0}; }
// The argument's type picks the overload: a number gives a fixed reload, a pointer to a member a
// changing one.
constexpr Countdown Paced(float WORLD::*reload) { return {true, 0, reload, 0, 0, 0}; }
constexpr Countdown Every(int minSeconds, int maxSeconds, int firstSeconds) {
    return {false, 0, nullptr, minSeconds, maxSeconds, firstSeconds};
}

// What fires: one piece, or with `percentCreateMore` percent chance minCount
// to maxCount of them, minDist to maxDist × WorldRadius from a player.
struct Pieces {
    // With 0 percent exactly one piece is asked for and the two counts are not read.
    int percentCreateMore, minCount, maxCount;
    float minDist, maxDist;
    bool inFrontOfPlayer;
};
// One piece on any side of the player, between 1 and 1.8 × WorldRadius away.
constexpr Pieces kAround{0, 1, 1, 1, 1.8f, false};

// One row of the structure schedule: offered from `level` on and, when
// `offered` is set, while it holds. The rows run in this order, which is
// the order of their random draws.
struct StructureRow {
    IT type;
    int level;
    // A null pointer means the level alone decides.
    bool (*offered)();
    // A pointer to a member keeps the table constant while the countdown itself lives in the WORLD
    // object.
    float WORLD::*left;  // the countdown, seconds
    Countdown countdown;
    Pieces pieces;
};

using W = WORLD;
// Take the HexaChest row: the first wait is 0 to 80 s and later ones 30 to 60 s. A single chest is
// asked for about four times in five, otherwise two or three, one WorldRadius ahead of the player.
constexpr StructureRow kStructureRows[] = {
    {IT::Wall, 0, nullptr, &W::WallTime, Paced(W::TimeToWall), kAround},
    {IT::Mine, 0, &W::EnemyMineCondition, &W::EnemyMineTime, Paced(&W::TimeToEnemyMine), kAround},
    {IT::Pulsar, W::PulsarEnemyLevel, nullptr, &W::PulsarEnemyTime, Paced(&W::TimeToPulsarEnemy), kAround},
    {IT::HexaChest, W::HexaChestLevel, nullptr, &W::TimeToHexaChest, Every(30, 60, 80), {20, 2, 3, 1, 1, true}},
    {IT::Tri_Wind, W::TriWindLevel, nullptr, &W::TimeToTriWind, Every(2, 15, 15), {20, 2, 4, 1, 1, false}},
    {IT::Carabiner, W::CarabinerLevel, nullptr, &W::TimeToCarabiner, Every(20, 40, 30), {0, 1, 1, 1, 1, true}},
    {IT::RCover, W::RCoverLevel, nullptr, &W::TimeToRCover, Every(20, 60, 30), {20, 1, 2, 1, 1, true}},
    {IT::Tri_Flower, W::TriFlowerLevel, nullptr, &W::TimeToTriFlower, Every(20, 60, 30), {20, 1, 2, 1, 1, true}},
    {IT::PPath, W::PPathLevel, nullptr, &W::TimeToPPath, Every(10, 40, 30), {15, 1, 1, 0.52f, 0.7f, true}},
    {IT::SWave, W::SWaveLevel, nullptr, &W::TimeToSWave, Every(10, 30, 30), {50, 1, 2, 1, 1, true}},
    {IT::Mimic, W::MimicLevel, nullptr, &W::TimeToMimic, Every(30, 60, 40), {5, 1, 2, 1, 1, true}},
};
}  // namespace

// Gives each unpaced row its first wait. Paced rows are left alone, as their countdowns are
// reloaded by CheckTimeToCreateInterior.
void WORLD::StartStructureCountdowns() {
    for (const StructureRow& r : kStructureRows)
        if (!r.countdown.paced) this->*r.left = static_cast<float>(RandRange(0, r.countdown.firstSeconds));
}

void WORLD::WallsManager() {
    if (IsGameOver || Tutorial || NoWalls || IsPause) return;
    const int L = Points_Manager::SkillPointLevel;
    const float dt = Time::deltaTime();
    // The plain-wall pool paces walls, mines and pulsars alike: the emptier
    // it is, the slower they come; with none free, never. Its share is read
    // again only after a row took pieces.
    const auto paceNow = [dt] { return dt * 6.0f * InteriorPool::GetFree(static_cast<int>(IT::Wall)); };
    float pace = paceNow();
    for (const StructureRow& r : kStructureRows) {
        if (L < r.level || (r.offered && !r.offered())) continue;
        const Countdown& c = r.countdown;
        float& left = this->*r.left;
        if (c.paced) {
            const float a = left - pace;
            if (!(a <= 0)) {
                left = a;
                continue;
            }
            left = c.reloadMember ? this->*c.reloadMember : c.reload;
        } else {
            left -= dt;
            if (left > 0) continue;
            left = static_cast<float>(RandRange(c.minSeconds, c.maxSeconds));
        }
        const Pieces& p = r.pieces;
        CreateThisSpetial(r.type, p.percentCreateMore, p.minCount, p.maxCount, p.minDist, p.maxDist, p.inFrontOfPlayer);
        // The rows after a game over wait (no piece can end the run, but the
        // countdowns hold once it has ended).
        if (IsGameOver) return;
        pace = paceNow();
    }
}

void WORLD::CreateThisSpetial(IT typeOfInterior, int percentCreateMore, int minCount, int maxCount, float minDist,
                              float maxDist, bool inFrontOfPlayer) {
    int n = 1;
    // With 20 percent the draw must exceed 80, which happens about one time in five. Each piece
    // then searches for its own place, so fewer than n may appear.
    if (percentCreateMore != 0 && RandRange(0, 100) > 100 - percentCreateMore) {
        n = RandRange(minCount, maxCount);
        if (n <= 0) return;
    }
    for (int i = 0; i < n; ++i) CreateThisInterior(typeOfInterior, minDist, maxDist, nullptr, inFrontOfPlayer);
}

// Tries up to five random places and reports whether something was created. With a template, a
// copy of it is made there; otherwise a piece is taken from the interior pool. Type, rotation and
// size shape the room test in both cases.
bool WORLD::CreateThisInterior(IT typeOfInterior, float minDist, float maxDist, const Template& templ,
                               bool inFrontOfPlayer) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int c = ChoosePlayer();
        const Transform* p = ChoosePlayerTransform();
        if (!p) return false;
        const float heading = PlayerHeading(PlayerAngle, c);
        float a;
        // Half the time the place lies within 30 degrees of the heading, otherwise in any
        // direction. A heading of exactly 0 counts as unknown and also gives any direction.
        if (RandRange(0, 1) == 1 && heading != 0)
            a = heading + RandRange(-30.0f, 30.0f);
        else
            a = RandRange(-360.0f, 360.0f);
        // Replaces the angle drawn above with one at most 5 degrees off the heading.
        if (inFrontOfPlayer) a = heading + RandRange(-5.0f, 5.0f);
        // The two axes get separate distances, so the places do not lie on an exact circle. With
        // minDist and maxDist both 1, rx is 0.9 to 1 and ry is 1.
        const float rx = RandRange(minDist - 0.1f, maxDist);
        const float ry = RandRange(minDist, maxDist);
        const Vector3 centre = p->position();
        const float rad = a * Mathf::Deg2Rad;
        const Vector3 point{centre.x + std::cos(rad) * rx * WorldRadius, centre.y + std::sin(rad) * ry * WorldRadius,
                            centre.z};
        const float rotation = RandRange(-360.0f, 360.0f);
        const int size = RandRange(1, 3);
        // A blocked place costs one attempt, and the next one draws player, angle, distance,
        // rotation and size afresh.
        if (!CheckCanIBuildHere(typeOfInterior, point, rotation, size)) continue;
        if (templ) {
            Instantiate(templ, point, 0);
            return true;
        }
        // An empty-handed pool ends the search, since another place would not help. Only pieces
        // that were really handed out are counted in Placed.
        if (!InteriorPool::Get(typeOfInterior, point, rotation, size, -1)) return false;
        ++Placed[static_cast<int>(typeOfInterior)];
        return true;
    }
    return false;
}

// Tells whether a piece of this type fits here. Walls are measured by moving a probe object, so
// the call changes the scene's wall_builder; the other tested types need a free circle of radius
// r.
bool WORLD::CheckCanIBuildHere(IT typeOfInterior, Vector3 position, float rotation, int size) {
    const Vector2 at = position.xy();
    // Split screen: nothing may pop up in view of either player.
    if (TotalPlayers > 1 && FrameCount > 0 && ElementaryObject::CheckVisibleByPos(at)) return false;
    float r = 0;
    switch (typeOfInterior) {
        case IT::Wall:
        case IT::Enemy_Wall: {
            if (!wall_builder || !wall_builder_PointA || !wall_builder_PointB) {
                Debug::LogError("CheckCanIBuildHere: the wall probe is missing");
                return false;
            }
            // The probe takes the wall's place, turn and length before its end points are read; in
            // another order they would describe the previous wall. Sizes 1, 2 and 3 scale it to
            // 0.5, 0.75 and 1.
            wall_builder->SetPosition(position);
            wall_builder->SetRotation(rotation);
            wall_builder->SetLocalScale({1, static_cast<float>(size) * 0.25f + 0.25f, 1});
            const Vector2 pa = wall_builder_PointA->position().xy(), pb = wall_builder_PointB->position().xy();
            const Vector2 centre = (pa + pb) * 0.5f;
            // The box is aligned to the axes, so a slanted wall claims more room than it fills.
            // Points at (0, 0) and (3, 4) give a box of 3 by 4 around (1.5, 2).
            const Vector2 extent{std::fabs(pa.x - pb.x), std::fabs(pa.y - pb.y)};
            return !Physics2D::Get().OverlapBox(centre, extent, kProbeMask);
        }
        case IT::Mine:
        case IT::HexaChest:
        case IT::Pulsar:
            r = 0.5f;
            break;
        case IT::Tri_Wind:
            r = size == 3 ? 1.3f : 1.5f;
            break;
        case IT::Carabiner:
        case IT::RCover:
        case IT::Tri_Flower:
        case IT::PPath:
        case IT::SWave:
            r = 1;
            break;
        case IT::RCover_element:
        case IT::Mimic:
            r = 0.25f;
            break;
        case IT::TF_petal:
            r = 0.35f;
            break;
        // Types not named above are accepted without an overlap test.
        default:
            return true;
    }
    return !Physics2D::Get().OverlapCircle(at, r, kProbeMask);
}

// ---- bosses --------------------------------------------------------------------

void WORLD::SetUpBossSchedule() {
    // Draws, for each boss, whether it may come, when and how far away. BossManager relies on
    // these arrays, so this has to run before it.
    const int L = Points_Manager::SkillPointLevel;
    const bool shortRuns = Stats_Manager::Get_MRunT() < 30;
    float s = 0;
    int unlocked = 0;
    for (int j = 0; j < TotalBosses; ++j) {
        const size_t b = static_cast<size_t>(j);
        // The first boss needs level 3, the second level 5, the third level 7.
        CanBosses[j] = L >= 3 + 2 * j;
        if (CanBosses[j]) {
            // Its start-up runs now and hides it until its time comes.
            if (b < Bosses.size() && Bosses[b]) Bosses[b]->SetActive(true);
            ++unlocked;
        }
        // The gaps add up, so each boss is due at least 3 s after the one before. At level 30 a
        // gap is 3 to 8 s; from level 45 on it is always 3, and the max keeps the range from
        // turning upside down.
        s += static_cast<float>(RandRange(3, std::max(3, 18 - L / 3)));
        if (j > 0 && shortRuns) s += 4;
        MaxTimeToBosses[j] = s;
        // The nearest allowed distance, in multiples of WorldRadius: half the screen plus one and
        // a half boss sizes, so that it starts out of sight. Size 2, screen width 12 and
        // WorldRadius 10 give (3 + 6) / 10 = 0.9, and the distance is drawn from 0.9 to 1.5.
        const float m = std::max(0.8f, (SizeOfBosses[b] * 1.5f + WScreenWidth * 0.5f) / WorldRadius);
        DistToBosses[b] = m > 1.5f ? 1.5f : RandRange(m, 1.5f);
        if (j == static_cast<int>(Boss_Script::BossType::Snake)) DistToBosses[b] = 1.5f;  // it comes from further out
        MeetBosses[j] = false;
    }
    // Up to here the times rise with the boss number, so without the shuffle the bosses would fall
    // due in the same order each run.
    Shuffle(MaxTimeToBosses, TotalBosses, unlocked);
}

void WORLD::BossManager() {
    if (IsGameOver || Tutorial || IsPause) return;
    for (int j = 0; j < TotalBosses; ++j) {
        // The order of the tests matters, as PlaceBoss moves the boss and may only run once its
        // time has come. If it finds no room, CanBosses stays true and the next frame tries again.
        if (!CanBosses[j] || !(TimeToBosses > MaxTimeToBosses[j]) || !PlaceBoss(j)) continue;
        if (j < static_cast<int>(Bosses.size()) && Bosses[static_cast<size_t>(j)])
            Bosses[static_cast<size_t>(j)]->SetActive(true);
        // Each boss comes once per schedule.
        CanBosses[j] = false;
        ++BossesPlaced;
    }
    // The boss clock has its own count and stands still during a pause, the tutorial or after the
    // run.
    TimeToBosses += Time::deltaTime();
}

bool WORLD::PlaceBoss(int bnum) {
    if (bnum < 0 || bnum >= TotalBosses) return false;
    const int c = ChoosePlayer();
    if (c < 0 || c >= static_cast<int>(Players.size()) || !Players[static_cast<size_t>(c)]) return false;
    const Vector3 centre = Players[static_cast<size_t>(c)]->position();
    const size_t b = static_cast<size_t>(bnum);
    // Five tries within 45 degrees of the player's heading, at the distance fixed by
    // SetUpBossSchedule. Only the angle changes between tries.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const float a = (PlayerHeading(PlayerAngle, c) + static_cast<float>(RandRange(-45, 45))) * Mathf::Deg2Rad;
        const float d = DistToBosses[b] * WorldRadius;
        const Vector2 point{centre.x + std::cos(a) * d, centre.y + std::sin(a) * d};
        // The boss's own size is the radius that must be free.
        if (Physics2D::Get().OverlapCircle(point, SizeOfBosses[b], kBossProbeMask)) continue;
        // Split screen: the point is as far from the chosen player as it
        // should be, but it must not land in the other player's view.
        if (TotalPlayers > 1 && ElementaryObject::CheckVisibleByPos(point)) continue;
        if (b < Bosses.size() && Bosses[b])
            Bosses[b]->transform()->SetPosition({point.x, point.y, centre.z});
        else
            Debug::LogError("if (!Bosses[bnum])");
        return true;
    }
    return false;
}

// ---- lava ----------------------------------------------------------------------

void WORLD::LavaManager() {
    // Lava belongs to single-player runs, which is why player 0 is used throughout.
    if (IsGameOver || Tutorial || TotalPlayers > 1 || IsPause) return;
    const float dt = Time::deltaTime();
    if (!CalledLavaByPlyerMeanDir) {
        const float t = Points_Manager::RunSeconds();
        const PlayerScript* p = PlayersS.empty() ? nullptr : PlayersS[0];
        // Steering is watched only between 10 and 100 s of the run. Holding one direction brings
        // the mean close to length 1, while switching between left and right keeps it near 0,
        // below the 0.8 that calls the lava.
        if (t > 10 && t < 100 && p) {
            // Several seconds of steering one way make the mean long.
            PlyerMeanDir = Smoothing::SmoothDamp(PlyerMeanDir, Vector2{p->inputHorizontal, p->inputVertical},
                                                 PlyerMeanDirVelocity, 5, dt);
            if (PlyerMeanDir.magnitude() > 0.8f) {
                CanLava = true;
                CalledLavaByPlyerMeanDir = true;
                // A negative time makes the lava due in this same frame.
                TimeToLava = -1;
            }
        }
    }
    if (!CanLava) return;
    // PlaceLava clears CanLava whether it succeeds or not, so one call is made per request and a
    // failure is not retried.
    if (TimeToLava < 0 && PlaceLava()) ++LavaPlaced;
    TimeToLava -= dt;
}

bool WORLD::PlaceLava() {
    // Without lava or a player the request is dropped.
    if (!Lava || Players.empty() || !Players[0]) {
        CanLava = false;
        return false;
    }
    const Vector3 p = Players[0]->position();
    // Up to 30 degrees off the player's heading, so the lava lies across the way they are going,
    // one WorldRadius ahead.
    const float a = (PlayerHeading(PlayerAngle, 0) + static_cast<float>(RandRange(-30, 30))) * Mathf::Deg2Rad;
    const Vector2 d{std::cos(a) * WorldRadius, std::sin(a) * WorldRadius};
    Transform* t = Lava->transform();
    t->SetPosition({p.x + d.x, p.y + d.y, p.z});
    // Its up direction points back at the player, so it creeps toward them.
    t->SetRotation(std::atan2(d.y, d.x) * Mathf::Rad2Deg + 90.0f);
    // Switched on last, so that it starts at its new place and already turned toward the player.
    Lava->SetActive(true);
    CanLava = false;
    return true;
}
