/*
 * Counts what happens in a run, turns the counts into points and adds them to the stored lifetime
 * score and skill-point level. StartRun clears the counters and opens a new run number, the _Add
 * methods fill them, and GetTotalSCORE totals them once for that number. LoadFromStore must come
 * before the first totalling, or the sum would start from the defaults instead of the saved score.
 * Free points and the upgrade limit are derived from the level and the upgrades, so they are
 * recomputed after either changes and are not stored.
 */
#include "progress/Points_Manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {
// Converting a NaN or an out-of-range double to int is undefined, so those cases are settled
// before the cast. NaN comes first because it would fail both comparisons.
int Saturate(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}
int Saturate(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

// Halves go to the even neighbour (the default rounding mode).
int Nearest(float v) { return Saturate(static_cast<double>(std::nearbyint(v))); }

// A float power as the scores were always computed: the double result
// narrowed to float, so the curves give the same points on every platform.
float PowF(float base, float exponent) {
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Whole seconds of the run, cut toward zero; never negative.
int WholeSeconds(float t) { return t > 0 ? Saturate(static_cast<double>(std::trunc(t))) : 0; }

// A missing key reads as 0. A clamped value is only logged and returned; the store keeps the old
// one until something writes that key.
int ReadClamped(const KeyValueStore& kv, const std::string& key, int lo, int hi) {
    const int v = kv.GetInt(key, 0);
    const int c = std::clamp(v, lo, hi);
    if (c != v)
        Debug::LogWarning("Stored " + key + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                          std::to_string(hi) + "; using " + std::to_string(c));
    return c;
}

// Kind 3 is stored under "PU3SP". Changing this format, or the order of the kinds, would detach
// saved upgrades from their power-ups.
std::string UpgradeKey(int n) { return "PU" + std::to_string(n) + "SP"; }

// A counter that went negative counts as 0 and is set to 0.
int Guarded(int& counter, const char* logLine) {
    if (counter < 0) {
        Debug::Log(logLine);
        counter = 0;
    }
    return counter;
}
}  // namespace

// ---- point curves ---------------------------------------------------------------

int Points_Manager::PointFormula(int count, int points) {
    // The product is taken in 64 bits, so a huge count cannot overflow. For 3 mines at 50 points
    // it is 150, and 1.07^3 * 150 = 183.76 gives 184. When the power grows to infinity, Saturate
    // returns INT_MAX.
    const float product = static_cast<float>(static_cast<int64_t>(count) * points);
    return Nearest(PowF(1.07f, static_cast<float>(count)) * product);
}

int Points_Manager::PointTimeFormula(int count, int points) {
    // A minute at 10 points a second gives 600, and 1.04^6 * 600 = 759.19 scores 759.
    const float product = static_cast<float>(static_cast<int64_t>(count) * points);
    return Nearest(PowF(1.04f, static_cast<float>(count) / 10.0f) * product);
}

int Points_Manager::GetPointsForTime() { return PointTimeFormula(WholeSeconds(RunSeconds()), 10); }

int Points_Manager::GetPointsForEnemy_mine() {
    return PointFormula(Guarded(Enemy_minePoints, "if (Enemy_minePoints < 0)"), 50);
}

int Points_Manager::GetPointsForPowerUPs() {
    int64_t sum = 0;
    // Each kind climbs its own curve: three pickups of each of two kinds give 184 + 184 = 368,
    // while six of one kind give 450. The sum is 64-bit because a single term may already be
    // INT_MAX.
    for (int& n : PowerUPsPoints) sum += PointFormula(Guarded(n, "PowerUPsPoints[i] < 0"), 50);
    return Saturate(sum);
}

int Points_Manager::GetPointsForBOSS() {
    int64_t sum = 0;
    // The first defeat of a type is worth 1070; two of the same type give 2290, two different
    // types 2140.
    for (int& n : BOSSPoints) sum += PointFormula(Guarded(n, "BOSSPoints[i] < 0"), 1000);
    return Saturate(sum);
}

// ---- run counters -----------------------------------------------------------------

void Points_Manager::Enemy_minePoints_Add() {
    if (WORLD::IsGameOver) return;
    if (Enemy_minePoints < INT_MAX) ++Enemy_minePoints;
}

void Points_Manager::PowerUPsPoints_Add(int typeOfPowerUp) {
    if (WORLD::IsGameOver) return;
    // The kind indexes a fixed array, so a bad value is refused before the access.
    if (typeOfPowerUp < 0 || typeOfPowerUp >= PowerUp_Manager::PowerUPType_Length) {
        Debug::LogWarning("PowerUPsPoints_Add: no power-up kind " + std::to_string(typeOfPowerUp));
        return;
    }
    int& n = PowerUPsPoints[typeOfPowerUp];
    if (n < INT_MAX) ++n;
}

void Points_Manager::BOSSPoints_Add(int typeOfBOSS) {
    if (WORLD::IsGameOver) return;
    if (typeOfBOSS < 0 || typeOfBOSS >= Boss_Script::BossType_Length) {
        Debug::LogWarning("BOSSPoints_Add: no boss type " + std::to_string(typeOfBOSS));
        return;
    }
    int& n = BOSSPoints[typeOfBOSS];
    if (n < INT_MAX) ++n;
}

void Points_Manager::ChallengesPoints_Add(int points) {
    // There is no game-over check here, so a reward that arrives after the run ends still counts
    // if the run has not been totalled yet.
    ChallengesPoints = Saturate(static_cast<int64_t>(ChallengesPoints) + points);
}

// ---- totalling --------------------------------------------------------------------

int Points_Manager::GetTotalSCORE() {
    if (RunTotalled()) return TotalSCORE;
    // Marked before the work starts, so any later call for this run takes the early return above.
    TotalledRun = RunNumber;

    // The score texts and the score window show the state before this run, so the old values are
    // saved before anything changes.
    OldTotalSCORE = TotalSCORE;
    OldSkillPointLevel = SkillPointLevel;
    MyPointsArr.clear();

    // Wide, so that no run can wrap the lifetime score around; capped below.
    int64_t sum = TotalSCORE;
    // The order must follow TypeOfPoints, because the loop casts the index to that enum. The
    // assertion below checks only the count.
    const int kinds[] = {GetPointsForTime(), GetPointsForEnemy_mine(), GetPointsForPowerUPs(), GetPointsForBOSS(),
                         ChallengesPoints};
    static_assert(std::extent_v<decltype(kinds)> == TypeOfPoints_Length, "one total per kind of points");
    for (int k = 0; k < TypeOfPoints_Length; ++k) {
        // A kind with nothing earned gets no line, and a negative challenge total cannot lower the
        // score.
        if (kinds[k] < 1) continue;
        MyPointsArr.push_back({static_cast<TypeOfPoints>(k), kinds[k]});
        sum += kinds[k];
    }

    // The level indexes the threshold table next, so it is brought into range first.
    if (SkillPointLevel < 0 || SkillPointLevel > MaxSkillPoints) {
        Debug::LogWarning("SkillPointLevel " + std::to_string(SkillPointLevel) + " is outside 0..24");
        SkillPointLevel = std::clamp(SkillPointLevel, 0, MaxSkillPoints);
    }
    HasNewSkillPoint = false;
    // One run can pass several levels. From level 0, a sum of 1600 exceeds 500 and 1500 but not
    // 3000, so the level becomes 2. Entry 23 is 150000, the same as MaxTotalSCORE, so level 24 is
    // reachable only because the sum is not capped yet.
    while (SkillPointLevel <= MaxSkillPoints - 1 &&
           sum > TotalSCORE_MaxforNextSkillPoint[static_cast<size_t>(SkillPointLevel)]) {
        HasNewSkillPoint = true;
        SkillPointLevel += 1;
        Analytics::LevelStart(SkillPointLevel);
    }

    ChangeFreePoints();

    // The batch below lives until the function returns, so the statistics, the score and the level
    // are all written within it.
    KeyValueStore& kv = KeyValueStore::Global();
    // A crash between these writes must not count a run whose points are not in the score.
    const KeyValueStore::Batch oneTotalling(kv);
    NewMaxTime = false;
    if (RunSeconds() > MaxTotalTime) {
        MaxTotalTime = RunSeconds();
        if (MaxTotalTime > NewMaxTimeAbove) {
            NewMaxTime = true;
            // The reported time is rounded to tens of seconds: 127 s becomes 12.7, then 13, then
            // 130.
            const int64_t rounded = static_cast<int64_t>(Nearest(MaxTotalTime / 10.0f)) * 10;
            Analytics::CustomEvent("MaxTotalTime", {{"MaxTotalTime", rounded}});
        }
        kv.SetInt(WORLD::MyPP::MaxTotalTime, WholeSeconds(MaxTotalTime));
    }

    Stats_Manager::Add("TRuns");
    Stats_Manager::Add("PlayT", WholeSeconds(RunSeconds()));
    // Integer division toward zero: the mean moves halfway toward this run.
    Stats_Manager::Add("MRunT", Nearest(RunSeconds() - static_cast<float>(Stats_Manager::Get_MRunT())) / 2);
    Stats_Manager::SaveStats();

    // The new level may raise the upgrade limit, so this has to follow the loop above.
    WhatAboutMaxPowerUPsSkillPointsLevel();

    // The level above was decided on the uncapped sum.
    TotalSCORE = static_cast<int>(std::clamp<int64_t>(sum, 0, MaxTotalSCORE));

    kv.SetInt(WORLD::MyPP::TotalSCORE, TotalSCORE);
    kv.SetInt(WORLD::MyPP::SkillPointLevel, SkillPointLevel);
    return TotalSCORE;
}

// ---- skill points -------------------------------------------------------------------

int Points_Manager::LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType type) {
    const int n = static_cast<int>(type);
    if (n < 0 || n >= PowerUp_Manager::PowerUPType_Length) {
        Debug::LogWarning("LevelUpThisSkillPoint: no power-up kind " + std::to_string(n));
        return 0;
    }
    int& level = PowerUPsSkillPoints[n];
    if (level < MaxPowerUPsSkillPointsLevel) {
        level += 1;
        // Free points are recounted from the upgrade levels, so this must come after the
        // increment.
        ChangeFreePoints();
        KeyValueStore::Global().SetInt(UpgradeKey(n), level);
    }
    return level;
}

bool Points_Manager::MaySpendPoints() {
    // Only the first `available` kinds are looked at. The clamp keeps the loop inside the array.
    const int available = std::clamp(PowerUp_Manager::PowerUpsAvailable, 0, PowerUp_Manager::PowerUPType_Length);
    for (int k = 0; k < available; ++k)
        if (PowerUPsSkillPoints[k] < MaxPowerUPsSkillPointsLevel) return true;
    return false;
}

bool Points_Manager::AtLeastOnePowerUpHasBeenUpgraded() {
    for (int level : PowerUPsSkillPoints)
        if (level > 0) return true;
    return false;
}

// With level 7 and upgrades adding up to 4, 3 points are free. Upgrades beyond the level leave 0,
// not a negative number. When points are spent, the old value is pulled down too, so a difference
// between the two always means points gained.
void Points_Manager::ChangeFreePoints() {
    OldFreeSkillPoints = FreeSkillPoints;
    int64_t spent = 0;
    for (int level : PowerUPsSkillPoints) spent += level;
    FreeSkillPoints = static_cast<int>(std::clamp<int64_t>(SkillPointLevel - spent, 0, MaxSkillPoints));
    if (FreeSkillPoints < OldFreeSkillPoints) OldFreeSkillPoints = FreeSkillPoints;
}

void Points_Manager::WhatAboutMaxPowerUPsSkillPointsLevel() {
    // Levels 0 to 4 allow 2, 5 to 9 allow 3, and 10 upwards 4, which equals
    // MaxPowerUPsSkillPoints.
    MaxPowerUPsSkillPointsLevel = SkillPointLevel >= 10 ? 4 : SkillPointLevel >= 5 ? 3 : 2;
}

void Points_Manager::ResetPoints() {
    KeyValueStore& kv = KeyValueStore::Global();
    kv.SetInt(WORLD::MyPP::TotalSCORE, 0);
    kv.SetInt(WORLD::MyPP::SkillPointLevel, 0);
    kv.SetInt(WORLD::MyPP::MaxTotalTime, 0);
    for (int n = 0; n < PowerUp_Manager::PowerUPType_Length; ++n) {
        kv.SetInt(UpgradeKey(n), 0);
        PowerUPsSkillPoints[n] = 0;
    }
    TotalSCORE = SkillPointLevel = 0;
    MaxTotalTime = 0;
    FreeSkillPoints = OldFreeSkillPoints = 0;
    // Lets the next unforced LoadFromStore read the store again.
    AlreadyLoading = false;
}

// ---- texts ------------------------------------------------------------------------------

std::string Points_Manager::FormatPoints(int value) {
    // Widened first, because -INT_MIN does not fit in an int.
    const int64_t v = value;
    const std::string digits = std::to_string(v < 0 ? -v : v);
    std::string out;
    out.reserve(digits.size() + 2);
    if (v < 0) out.push_back('-');
    for (size_t i = 0; i < digits.size(); ++i) {
        // With fewer than three digits the unsigned subtraction wraps to a huge number and never
        // matches; with exactly three, i > 0 prevents a leading blank. Only one blank is ever
        // added: 1234567 becomes "1234 567".
        if (i > 0 && i == digits.size() - 3) out.push_back(' ');
        out.push_back(digits[i]);
    }
    return out;
}

std::string Points_Manager::GetNewSCORE_String() { return FormatPoints(TotalSCORE); }

std::string Points_Manager::GetOldAndNewSCORE_String() {
    // Level 24 has no next threshold, so it shows that of level 23, 150000.
    const int level = std::clamp(OldSkillPointLevel, 0, MaxSkillPoints - 1);
    return FormatPoints(OldTotalSCORE) + " / " + FormatPoints(TotalSCORE_MaxforNextSkillPoint[static_cast<size_t>(level)]);
}

int Points_Manager::GetTotalSCORE_MaxForNextSkillPoint() {
    if (OldSkillPointLevel < 0 || OldSkillPointLevel > MaxSkillPoints - 1) return MaxTotalSCORE;
    return TotalSCORE_MaxforNextSkillPoint[static_cast<size_t>(OldSkillPointLevel)];
}

int Points_Manager::GetSCORE_Window() {
    // Threshold minus window is where the level's band begins: for level 2, 3000 - 1500 = 1500.
    return SCORE_Window[static_cast<size_t>(std::clamp(OldSkillPointLevel, 0, MaxSkillPoints - 1))];
}

// ---- lifecycle ----------------------------------------------------------------------------

void Points_Manager::LoadFromStore(bool force) {
    if (AlreadyLoading && !force) return;
    AlreadyLoading = true;
    const KeyValueStore& kv = KeyValueStore::Global();
    // Old and current start equal, so nothing looks gained before a run is totalled.
    TotalSCORE = OldTotalSCORE = ReadClamped(kv, WORLD::MyPP::TotalSCORE, 0, MaxTotalSCORE);
    SkillPointLevel = OldSkillPointLevel = ReadClamped(kv, WORLD::MyPP::SkillPointLevel, 0, MaxSkillPoints);
    MaxTotalTime = static_cast<float>(ReadClamped(kv, WORLD::MyPP::MaxTotalTime, 0, INT_MAX));
    for (int n = 0; n < PowerUp_Manager::PowerUPType_Length; ++n)
        PowerUPsSkillPoints[n] = ReadClamped(kv, UpgradeKey(n), 0, MaxPowerUPsSkillPoints);
    // Both calls depend on the level and upgrades read above, so they come last.
    ChangeFreePoints();
    WhatAboutMaxPowerUPsSkillPointsLevel();
}

void Points_Manager::StartRun() {
    // The new number makes RunTotalled false again. Counters of a run that was never totalled are
    // dropped below.
    ++RunNumber;
    TotalTime = 0;
    Enemy_minePoints = 0;
    ChallengesPoints = 0;
    for (int& p : PowerUPsPoints) p = 0;
    for (int& p : BOSSPoints) p = 0;
    WhatAboutMaxPowerUPsSkillPointsLevel();
}
