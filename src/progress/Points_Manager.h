#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "bosses/Boss_Script.h"
#include "platform/core/ClassState.h"
#include "powerups/PowerUp_Manager.h"

// What a run is worth, and what all runs together have earned.
//
// A run's counters (time, mines, pickups, bosses, challenges) turn into points
// once, when the run's result is shown (GetTotalSCORE); the points add to the
// lifetime score, and passing score thresholds raises the skill-point level,
// 0 to 24. Skill points buy upgrade levels of the power-ups. The lifetime
// values live in the store under "TotalSCORE", "SkillPointLevel",
// "MaxTotalTime" and "PU<n>SP"; they are read once per process and clamped
// to their ranges, so a damaged store cannot produce an impossible state.
//
// All state is class-wide and survives scene loads.
class Points_Manager {
public:
    enum class TypeOfPoints : int32_t { Time = 0, Enemy_mine = 1, PowerUPsHealth = 2, BOSS = 3, Challenges = 4 };
    static constexpr int TypeOfPoints_Length = static_cast<int>(TypeOfPoints::Challenges) + 1;
    // One line of a run's breakdown.
    struct PointsRes {
        TypeOfPoints Type;
        int Points;
    };

    static constexpr int MaxSkillPoints = 24;
    static constexpr int MaxTotalSCORE = 150000;
    static constexpr int MaxPowerUPsSkillPoints = 4;  // the highest upgrade level any kind can ever have
    static constexpr float NewMaxTimeAbove = 15;      // seconds: shorter bests are not announced

    // Entry i: the score level i must exceed to reach level i + 1, 250 (i + 1)(i + 2).
    static constexpr std::array<int, 28> TotalSCORE_MaxforNextSkillPoint = [] {
        std::array<int, 28> a{};
        for (int i = 0; i < 28; ++i) a[static_cast<size_t>(i)] = 250 * (i + 1) * (i + 2);
        return a;
    }();
    // Entry i: the width of level i's band of scores, 500 (i + 1).
    static constexpr std::array<int, 28> SCORE_Window = [] {
        std::array<int, 28> a{};
        for (int i = 0; i < 28; ++i) a[static_cast<size_t>(i)] = 500 * (i + 1);
        return a;
    }();

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        // Seconds of the current run, advanced by the world. Double, because a float stops
        // growing by a frame at 2^19 s and drifts long before; the formulas read it as a float.
        double TotalTime = 0;
        int Enemy_minePoints = 0;    // mines the player triggered
        int PowerUPsPoints[PowerUp_Manager::PowerUPType_Length] = {};  // pickups, by kind
        int BOSSPoints[Boss_Script::BossType_Length] = {};  // bosses defeated, by type
        int ChallengesPoints = 0;    // rewards of challenges completed in this run
        float MaxTotalTime = 0;      // best run time, seconds; stored as whole seconds
        bool NewMaxTime = false;     // the last totalling set a best above 15 s
        int TotalSCORE = 0;          // 0..150000 after any totalling
        int OldTotalSCORE = 0;       // before the last totalling
        int SkillPointLevel = 0;     // 0..24
        int OldSkillPointLevel = 0;  // before the last totalling
        bool HasNewSkillPoint = false;  // the last totalling raised the level
        int FreeSkillPoints = 0;     // skill points not spent on upgrades
        int OldFreeSkillPoints = 0;  // before the last change, never above FreeSkillPoints
        int PowerUPsSkillPoints[PowerUp_Manager::PowerUPType_Length] = {};  // upgrade level, by kind
        int MaxPowerUPsSkillPointsLevel = 2;  // the highest level an upgrade may reach now
        std::vector<PointsRes> MyPointsArr;
        bool AlreadyLoading = false;
        int64_t RunNumber = 0;     // runs started in this process
        int64_t TotalledRun = -1;  // the run that was last totalled
    };
    static inline ClassState<ClassWide> state_;

public:
    // ---- the run --------------------------------------------------------------
    static inline double& TotalTime = state_.value.TotalTime;
    static float RunSeconds() { return static_cast<float>(TotalTime); }
    static inline int& Enemy_minePoints = state_.value.Enemy_minePoints;
    static inline int (&PowerUPsPoints)[PowerUp_Manager::PowerUPType_Length] = state_.value.PowerUPsPoints;
    static inline int (&BOSSPoints)[Boss_Script::BossType_Length] = state_.value.BOSSPoints;
    static inline int& ChallengesPoints = state_.value.ChallengesPoints;

    // ---- lifetime -------------------------------------------------------------
    static inline float& MaxTotalTime = state_.value.MaxTotalTime;
    static inline bool& NewMaxTime = state_.value.NewMaxTime;
    static inline int& TotalSCORE = state_.value.TotalSCORE;
    static inline int& OldTotalSCORE = state_.value.OldTotalSCORE;
    static inline int& SkillPointLevel = state_.value.SkillPointLevel;
    static inline int& OldSkillPointLevel = state_.value.OldSkillPointLevel;
    static inline bool& HasNewSkillPoint = state_.value.HasNewSkillPoint;
    static inline int& FreeSkillPoints = state_.value.FreeSkillPoints;
    static inline int& OldFreeSkillPoints = state_.value.OldFreeSkillPoints;
    static inline int (&PowerUPsSkillPoints)[PowerUp_Manager::PowerUPType_Length] = state_.value.PowerUPsSkillPoints;
    static inline int& MaxPowerUPsSkillPointsLevel = state_.value.MaxPowerUPsSkillPointsLevel;
    // The last totalling's points, one line per kind that earned any, in kind order.
    static inline std::vector<PointsRes>& MyPointsArr = state_.value.MyPointsArr;

    // ---- point curves ---------------------------------------------------------
    // nearest(1.07^count * count * points), in single precision as the game
    // always scored; saturates at the int range instead of overflowing.
    static int PointFormula(int count, int points);
    // nearest(1.04^(count / 10) * count * points), saturating the same way.
    static int PointTimeFormula(int count, int points);
    static int GetPointsForTime();
    static int GetPointsForEnemy_mine();
    static int GetPointsForPowerUPs();
    static int GetPointsForBOSS();

    // ---- run counters; the first three freeze once the run is over -------------
    static void Enemy_minePoints_Add();
    static void PowerUPsPoints_Add(int typeOfPowerUp);
    static void BOSSPoints_Add(int typeOfBOSS);
    static void ChallengesPoints_Add(int points);

    // Totals the run into the lifetime score, raises the level, updates the
    // best time and the statistics and stores it all. Once per run: a second
    // call before the next run starts changes nothing. Returns TotalSCORE.
    static int GetTotalSCORE();
    // True once this run has been totalled.
    static bool RunTotalled() { return TotalledRun == RunNumber; }

    // Buys one level of `type` when it is below the allowed maximum (the
    // caller checks for a free point); returns the kind's level afterwards.
    static int LevelUpThisSkillPoint(PowerUp_Manager::PowerUPType type);
    // Some discovered kind can still be upgraded.
    static bool MaySpendPoints();
    static bool AtLeastOnePowerUpHasBeenUpgraded();
    static void ChangeFreePoints();
    static void WhatAboutMaxPowerUPsSkillPointsLevel();
    // Erases all progress kept here, in memory and in the store.
    static void ResetPoints();

    // The "# ##0" pattern: a blank before the last three digits, 12345 -> "12 345".
    static std::string FormatPoints(int value);
    static std::string GetNewSCORE_String();
    // "<old score> / <threshold of the old level>", both in "# ##0".
    static std::string GetOldAndNewSCORE_String();
    static int GetTotalSCORE_MaxForNextSkillPoint();
    static int GetSCORE_Window();

    // Reads the lifetime values from the store (once per process unless forced).
    static void LoadFromStore(bool force = false);
    // Clears the run's counters for a new run (each load of the game scene).
    static void StartRun();

private:
    static inline bool& AlreadyLoading = state_.value.AlreadyLoading;
    static inline int64_t& RunNumber = state_.value.RunNumber;
    static inline int64_t& TotalledRun = state_.value.TotalledRun;
};
