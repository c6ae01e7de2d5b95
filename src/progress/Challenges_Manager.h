#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/ClassState.h"

// Run counters the challenges are judged by. Other objects raise them during
// a run (clones never do); the world's run set-up clears them.
struct ChallengesCounters {
    int PlayerDamage = 0, PowerUpsCount = 0, MeetBossCount = 0, HealthCount = 0, TouchLazerCount = 0,
        TouchBossCount = 0, TouchMineCount = 0, TouchBombCount = 0, AMineCount = 0;
    float TimeWithOneHealth = 0;  // seconds
};

enum class ChallengesType : int32_t {
    holdout = 0,
    without_damage,
    collect_powerups,
    collect_health,
    not_collect_powerups,
    not_collect_health,
    fast_end_run,
    touch_enemy,
    touch_laser,
    touch_boss,
    touch_mine,
    touch_bomb,
    activate_mine,
    meet_boss,
    meet_bosses,
    survive_one_health,
    TotalChallenges
};

enum class ChallengesGroupType : int32_t { none = 0, holdout, powerups, health, time, touch, mine, boss, fast_end };

struct ChallengeInfo {
    ChallengesType Type;
    int Level;            // skill level needed the first time
    int FirstValue;       // target the first time
    int MultiplierValue;  // target change per completion
    int MaxCount;         // completions after which the kind retires
    ChallengesGroupType Group;
    int Points;  // reward the first time
};

struct CChallenge {
    ChallengesType Type = ChallengesType::holdout;
    bool Complete = false;
    bool OldComplete = false;  // the completion has been rewarded
};

// The player's three challenges: which are active, how often each kind has
// been completed, the checks against a run's counters and the rewards.
//
// Each kind asks more, pays more and needs a higher skill level each time it
// is completed, and retires after its MaxCount completions. The state lives
// in the store as two comma-separated strings, "Challenges" (16 completion
// counts) and "CurrentChallenges" (type and done flag of the three slots).
// All state is class-wide and survives scene loads.
class Challenges_Manager {
public:
    static constexpr int TotalChallenges = static_cast<int>(ChallengesType::TotalChallenges);
    static constexpr int Slots = 3;
    static constexpr float TimeToSkipDef = 120;  // run seconds an unrewarded set waits before a skip is offered
    static constexpr ChallengeInfo ChallengesInfo[TotalChallenges] = {
        {ChallengesType::holdout, 0, 15, 15, 9, ChallengesGroupType::holdout, 100},
        {ChallengesType::without_damage, 2, 15, 15, 7, ChallengesGroupType::holdout, 250},
        {ChallengesType::collect_powerups, 0, 3, 2, 7, ChallengesGroupType::powerups, 150},
        {ChallengesType::collect_health, 0, 3, 2, 7, ChallengesGroupType::health, 150},
        {ChallengesType::not_collect_powerups, 0, 15, 10, 11, ChallengesGroupType::powerups, 100},
        {ChallengesType::not_collect_health, 0, 10, 10, 10, ChallengesGroupType::health, 100},
        {ChallengesType::fast_end_run, 4, 7, -1, 3, ChallengesGroupType::holdout, 100},
        {ChallengesType::touch_enemy, 1, 4, 2, 6, ChallengesGroupType::touch, 150},
        {ChallengesType::touch_laser, 8, 2, 1, 6, ChallengesGroupType::touch, 200},
        {ChallengesType::touch_boss, 5, 2, 1, 6, ChallengesGroupType::touch, 200},
        {ChallengesType::touch_mine, 3, 2, 1, 6, ChallengesGroupType::touch, 150},
        {ChallengesType::touch_bomb, 4, 2, 1, 6, ChallengesGroupType::touch, 150},
        {ChallengesType::activate_mine, 2, 3, 2, 6, ChallengesGroupType::mine, 150},
        {ChallengesType::meet_boss, 4, 1, 1, 1, ChallengesGroupType::boss, 100},
        {ChallengesType::meet_bosses, 8, 2, 1, 5, ChallengesGroupType::boss, 200},
        {ChallengesType::survive_one_health, 2, 6, 2, 20, ChallengesGroupType::time, 80},
    };

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        ChallengesCounters Counters;
        bool HaveNewFreshChallenges = false;
        bool ShowSkip = false;
        bool ChallengeCompleted = false;
        bool AlreadyInit = false;
        float TimeToSkip = TimeToSkipDef;
        int SkipCount = 0;
        int AllChallenges[TotalChallenges] = {};
        CChallenge CurrentChallenges[Slots] = {};
        // The finished set in the slots has been counted already: with too few
        // kinds left to draw a new one it stays, and must not count again.
        bool SetCounted = false;
        int CompletedThisRun = 0;  // slots completed since the run began
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline ChallengesCounters& Counters = state_.value.Counters;
    static inline bool& HaveNewFreshChallenges = state_.value.HaveNewFreshChallenges;
    static inline bool& ShowSkip = state_.value.ShowSkip;
    // A challenge was completed since the game scene last started.
    static inline bool& ChallengeCompleted = state_.value.ChallengeCompleted;
    static inline CChallenge (&CurrentChallenges)[Slots] = state_.value.CurrentChallenges;
    static inline int& CompletedThisRun = state_.value.CompletedThisRun;

    // Each load of the game scene; the stored state is read the first time in the process.
    static void Start();
    static void ResetCounters();
    // Marks the active challenges the run's counters meet (never at skill level 0).
    static void CheckChallenges();
    static void CountTimeToSkip();
    // Whether the challenge screen has news after a run: a completion not yet
    // rewarded, or a skip to offer.
    static bool HaveSomethingToShow();
    // The challenge screen opened: pays the new completions into the run,
    // draws a new set when all three are done, arms the skip.
    static void ReadyToChanges();
    // Replaces slot cNum by another kind; the skipped one does not count as done.
    static void GetOneNewChallenge(int cNum);
    static int GetCorrectChallengeValue(ChallengesType type);
    static std::string GetCorrectChallengeName(ChallengesType type);
    static int GetChallengeLevel(ChallengesType type);
    static int GetReward(ChallengesType type);
    static int CompletionCount(ChallengesType type);
    static bool CheckThisChallenge(ChallengesType type);
    // How far the run has come toward the kind's target, in the target's unit
    // (whole seconds or a count); 0 once a "do not" condition is broken.
    static int RunProgress(ChallengesType type);
    static const char* KindName(ChallengesType type);  // "holdout", ...; "?" outside the catalogue
    // Part of the progress reset: no challenge done, a first set drawn.
    static void ResetChallenges();

    static void GetNewChallenges();
    static std::vector<ChallengesType> GetChallengesToChoose();
    static void SaveChallenges();
    static void ResetTimeToSkip();
    static float TimeToSkipLeft() { return TimeToSkip; }

    // The stored forms: "n,n,...,n" of the counts and "t,f,t,f,t,f" of the slots.
    static std::string CountsToString();
    static std::string SlotsToString();
    // Splits at "," and parses each piece as a decimal integer; false, with the
    // reason in `error`, at the first piece that is not one.
    static bool ParseNumbers(const std::string& text, std::vector<int>& out, std::string& error);

private:
    static void LoadFromStore();
    static inline bool& AlreadyInit = state_.value.AlreadyInit;
    static inline float& TimeToSkip = state_.value.TimeToSkip;
    static inline int& SkipCount = state_.value.SkipCount;
    static inline int (&AllChallenges)[TotalChallenges] = state_.value.AllChallenges;
    static inline bool& SetCounted = state_.value.SetCounted;
    friend struct ChallengesTestAccess;
};
