/*
 * Gives the player three goals, judges them against the current run, then pays for them and
 * replaces them. Start loads the stored set once per process; CheckChallenges marks slots complete
 * during a run, and ReadyToChanges later pays the unrewarded ones and calls GetNewChallenges when
 * all three are done. The completion count of a kind drives its target, reward, required level and
 * retirement, so counts rise only after the rewards are paid. SaveChallenges writes counts and
 * slots to the store, while the run counters and the skip timer live in memory only.
 */
#include "progress/Challenges_Manager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "locale/Locally_Manager.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "world/WORLD.h"

namespace {
// The text SlotsToString gives for default slots, three unfinished entries of type 0;
// LoadFromStore takes it as no set drawn yet.
constexpr const char* kNoSlots = "0,0,0,0,0,0";

const ChallengeInfo& Info(ChallengesType t) { return Challenges_Manager::ChallengesInfo[static_cast<int>(t)]; }
bool ValidType(int t) { return t >= 0 && t < Challenges_Manager::TotalChallenges; }
}  // namespace

// ---- derived values -----------------------------------------------------------------

int Challenges_Manager::CompletionCount(ChallengesType type) {
    return ValidType(static_cast<int>(type)) ? AllChallenges[static_cast<int>(type)] : 0;
}

int Challenges_Manager::GetCorrectChallengeValue(ChallengesType type) {
    if (!ValidType(static_cast<int>(type))) return 0;
    // After two completions holdout asks for 15 + 2 * 15 = 45 seconds. A negative multiplier
    // tightens the goal: fast_end_run starts at 7 and drops by one each time.
    return Info(type).FirstValue + CompletionCount(type) * Info(type).MultiplierValue;
}

int Challenges_Manager::GetChallengeLevel(ChallengesType type) {
    if (!ValidType(static_cast<int>(type))) return 0;
    // Two more skill levels per completion: without_damage needs 2, then 4, then 6.
    return Info(type).Level + 2 * CompletionCount(type);
}

int Challenges_Manager::GetReward(ChallengesType type) {
    if (!ValidType(static_cast<int>(type))) return 0;
    // Grows by the first reward each time: without_damage pays 250, then 500, then 750.
    return Info(type).Points * (CompletionCount(type) + 1);
}

std::string Challenges_Manager::GetCorrectChallengeName(ChallengesType type) {
    std::string text = Locally_Manager::GetChallengeNames(static_cast<int>(type));
    std::string value(1, ' ');
    value.append(std::to_string(GetCorrectChallengeValue(type))).push_back(' ');
    // The spaces are part of the pattern, so an N inside a word is left alone; the inserted value
    // brings its own spaces back.
    for (size_t at = text.find(" N "); at != std::string::npos; at = text.find(" N ", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// ---- the run --------------------------------------------------------------------------

void Challenges_Manager::Start() {
    // Cleared on every scene load, so it has to stay ahead of the early return that guards the
    // one-time load.
    ChallengeCompleted = false;
    if (AlreadyInit) return;
    AlreadyInit = true;
    // A set drawn here, before the first run, leaves the run's own draws as
    // they were: a seed plays the same first run whatever the store held.
    const Random before = Random::Global();
    LoadFromStore();
    Random::Global() = before;
}

// Leaves the slots, the skip timer and SkipCount alone, so the wait for a skip carries over from
// one run to the next.
void Challenges_Manager::ResetCounters() {
    HaveNewFreshChallenges = false;
    Counters = ChallengesCounters{};
    ShowSkip = false;
    CompletedThisRun = 0;
}

bool Challenges_Manager::CheckThisChallenge(ChallengesType type) {
    const float v = static_cast<float>(GetCorrectChallengeValue(type));
    const float time = Points_Manager::RunSeconds();
    const ChallengesCounters& k = Counters;
    switch (type) {
        case ChallengesType::holdout: return time >= v;
        case ChallengesType::without_damage: return time >= v && k.PlayerDamage == 0;
        case ChallengesType::collect_powerups: return static_cast<float>(k.PowerUpsCount) >= v;
        case ChallengesType::collect_health: return static_cast<float>(k.HealthCount) >= v;
        case ChallengesType::not_collect_powerups: return time >= v && k.PowerUpsCount == 0;
        case ChallengesType::not_collect_health: return time >= v && k.HealthCount == 0;
        // Can be met only once the run has ended. With a target of 7, a run of 6.9 seconds passes
        // and one of 7.0 fails.
        case ChallengesType::fast_end_run: return WORLD::IsGameOver && std::floor(time) < v;
        case ChallengesType::touch_enemy: return static_cast<float>(k.PlayerDamage) >= v;
        case ChallengesType::touch_laser: return static_cast<float>(k.TouchLazerCount) >= v;
        case ChallengesType::touch_boss: return static_cast<float>(k.TouchBossCount) >= v;
        case ChallengesType::touch_mine: return static_cast<float>(k.TouchMineCount) >= v;
        case ChallengesType::touch_bomb: return static_cast<float>(k.TouchBombCount) >= v;
        case ChallengesType::activate_mine: return static_cast<float>(k.AMineCount) >= v;
        // Both kinds read the same counter and differ only in their targets and other catalogue
        // values.
        case ChallengesType::meet_boss:
        case ChallengesType::meet_bosses: return static_cast<float>(k.MeetBossCount) >= v;
        case ChallengesType::survive_one_health: return k.TimeWithOneHealth >= v;
        case ChallengesType::TotalChallenges: break;
    }
    return false;
}

// Mirrors CheckThisChallenge case by case, so a new kind needs an entry in both. Fractions are cut
// off: 5.9 seconds with one health shows as 5. For fast_end_run the value is elapsed time, so
// reaching the target means the goal is missed, not met.
int Challenges_Manager::RunProgress(ChallengesType type) {
    const int time = static_cast<int>(Points_Manager::RunSeconds());
    const ChallengesCounters& k = Counters;
    switch (type) {
        case ChallengesType::holdout:
        case ChallengesType::fast_end_run: return time;
        case ChallengesType::without_damage: return k.PlayerDamage == 0 ? time : 0;
        case ChallengesType::collect_powerups: return k.PowerUpsCount;
        case ChallengesType::collect_health: return k.HealthCount;
        case ChallengesType::not_collect_powerups: return k.PowerUpsCount == 0 ? time : 0;
        case ChallengesType::not_collect_health: return k.HealthCount == 0 ? time : 0;
        case ChallengesType::touch_enemy: return k.PlayerDamage;
        case ChallengesType::touch_laser: return k.TouchLazerCount;
        case ChallengesType::touch_boss: return k.TouchBossCount;
        case ChallengesType::touch_mine: return k.TouchMineCount;
        case ChallengesType::touch_bomb: return k.TouchBombCount;
        case ChallengesType::activate_mine: return k.AMineCount;
        case ChallengesType::meet_boss:
        case ChallengesType::meet_bosses: return k.MeetBossCount;
        case ChallengesType::survive_one_health: return static_cast<int>(k.TimeWithOneHealth);
        case ChallengesType::TotalChallenges: break;
    }
    return 0;
}

const char* Challenges_Manager::KindName(ChallengesType type) {
    // Indexed by the enum value, so the order must match ChallengesType; a missing entry would
    // leave a null pointer at the end.
    static constexpr const char* kNames[TotalChallenges] = {
        "holdout",      "without_damage", "collect_powerups", "collect_health", "not_collect_powerups",
        "not_collect_health", "fast_end_run", "touch_enemy", "touch_laser", "touch_boss",
        "touch_mine",   "touch_bomb",     "activate_mine",    "meet_boss",      "meet_bosses",
        "survive_one_health"};
    return ValidType(static_cast<int>(type)) ? kNames[static_cast<int>(type)] : "?";
}

// Can be called repeatedly during a run, since a completed slot is skipped and so counted once. It
// must also run after WORLD::IsGameOver is set and before the counters are cleared, or
// fast_end_run cannot complete. OldComplete stays false here, which is how ReadyToChanges finds
// what to pay.
void Challenges_Manager::CheckChallenges() {
    if (Points_Manager::SkillPointLevel <= 0) return;
    for (CChallenge& c : CurrentChallenges) {
        if (c.Complete || !CheckThisChallenge(c.Type)) continue;
        c.Complete = true;
        ChallengeCompleted = true;
        ++CompletedThisRun;
    }
}

void Challenges_Manager::CountTimeToSkip() { TimeToSkip -= Time::deltaTime(); }

bool Challenges_Manager::HaveSomethingToShow() {
    for (const CChallenge& c : CurrentChallenges)
        if (c.Complete != c.OldComplete) return true;
    // Strictly below zero, the same test ReadyToChanges uses to offer the skip.
    return TimeToSkip < 0;
}

// Back to the full first wait, and the growth of later waits starts over.
void Challenges_Manager::ResetTimeToSkip() {
    TimeToSkip = TimeToSkipDef;
    SkipCount = 0;
}

// ---- after the run --------------------------------------------------------------------

void Challenges_Manager::ReadyToChanges() {
    // Pays before GetNewChallenges raises the counts, because GetReward depends on them: a first
    // holdout pays 100 here but would pay 200 after the raise. OldComplete keeps a reopened screen
    // from paying again.
    for (CChallenge& c : CurrentChallenges) {
        if (!c.Complete || c.OldComplete) continue;
        Points_Manager::ChallengesPoints_Add(GetReward(c.Type));
        c.OldComplete = true;
        ResetTimeToSkip();
    }
    if (std::all_of(std::begin(CurrentChallenges), std::end(CurrentChallenges),
                    [](const CChallenge& c) { return c.Complete; }))
        GetNewChallenges();
    // Each offer left unused lengthens the next wait: 240 seconds after the first, 360 after the
    // second. A completion paid above has just reset the timer, so no skip is offered along with
    // it.
    if (TimeToSkip < 0) {
        ShowSkip = true;
        TimeToSkip = static_cast<float>(SkipCount + 2) * TimeToSkipDef;
        ++SkipCount;
    }
    int sum = 0;
    for (int n : AllChallenges) sum += n;
    Stats_Manager::Set("ChallC", sum);
    SaveChallenges();
}

// Candidates for a slot, least completed first. The filters for level and current kinds stop at
// three entries, so only retirement can make the list shorter than a full set.
std::vector<ChallengesType> Challenges_Manager::GetChallengesToChoose() {
    std::vector<ChallengesType> list;
    for (int t = 0; t < TotalChallenges; ++t)
        if (AllChallenges[t] < ChallengesInfo[t].MaxCount) list.push_back(static_cast<ChallengesType>(t));
    // Shuffled before filtering, so chance decides which too-difficult kinds remain when the level
    // filter stops at three, and which comes first among equally completed kinds.
    WORLD::Shuffle(list);
    for (size_t i = 0; i < list.size() && list.size() >= 4;) {
        if (GetChallengeLevel(list[i]) > Points_Manager::SkillPointLevel)
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    // Kinds already in the slots are avoided only while more than three candidates remain; after
    // that they stay in the list.
    for (const CChallenge& c : CurrentChallenges) {
        if (list.size() <= 3) break;
        if (auto it = std::find(list.begin(), list.end(), c.Type); it != list.end()) list.erase(it);
    }
    // Stable, to keep the shuffled order among equal counts.
    std::stable_sort(list.begin(), list.end(),
                     [](ChallengesType a, ChallengesType b) { return CompletionCount(a) < CompletionCount(b); });
    return list;
}

void Challenges_Manager::GetNewChallenges() {
    // A sum of zero means that all three slots hold type 0, as default slots do; kinds 0, 1 and 2
    // would already give 3. Callers that want a first draw must therefore reset the slots
    // beforehand.
    int typeSum = 0;
    for (const CChallenge& c : CurrentChallenges) typeSum += static_cast<int>(c.Type);
    const bool firstDraw = typeSum == 0;
    // Only a finished slot counts as a completion, and a set kept for want
    // of kinds has been counted when it was first finished.
    if (!firstDraw && !SetCounted)
        for (const CChallenge& c : CurrentChallenges) {
            if (!c.Complete) continue;
            const int t = static_cast<int>(c.Type);
            // Capped at MaxCount, the value at which GetChallengesToChoose stops listing the kind.
            AllChallenges[t] = std::min(AllChallenges[t] + 1, ChallengesInfo[t].MaxCount);
        }
    std::vector<ChallengesType> list = GetChallengesToChoose();
    // Too few kinds remain, so the old set stays in place. Remembering that it was counted keeps
    // the next call from adding its completions again.
    if (list.size() < Slots) {
        SetCounted = !firstDraw;
        return;
    }
    SetCounted = false;
    for (int s = 0; s < Slots; ++s) {
        const ChallengesType t = list.front();
        list.erase(list.begin());
        CurrentChallenges[s] = CChallenge{t, false, false};
        // Slots still to fill after this one: 2, 1, then 0. Kinds of the group just picked are
        // removed only while more than that many remain, so variety gives way before the list runs
        // out and front() never meets an empty list.
        const size_t toFill = static_cast<size_t>(Slots - 1 - s);
        for (size_t i = 0; i < list.size() && list.size() > toFill;) {
            if (Info(list[i]).Group == Info(t).Group)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
    if (firstDraw) {
        // Every first set teaches with the plain survival challenge; once only.
        const bool hasHoldout = std::any_of(std::begin(CurrentChallenges), std::end(CurrentChallenges),
                                            [](const CChallenge& c) { return c.Type == ChallengesType::holdout; });
        if (!hasHoldout) CurrentChallenges[WORLD::RandRange(0, Slots - 1)] = CChallenge{};
    }
    // The draw took the least completed kinds first; mixing the slots hides that order.
    WORLD::Shuffle(CurrentChallenges, Slots, Slots);
    HaveNewFreshChallenges = true;
}

void Challenges_Manager::GetOneNewChallenge(int cNum) {
    if (cNum < 0 || cNum >= Slots) {
        Debug::LogWarning("Challenges: no slot " + std::to_string(cNum) + " to skip");
        return;
    }
    const std::vector<ChallengesType> list = GetChallengesToChoose();
    if (list.empty()) return;
    // Picks from the whole list, so unlike a full draw it does not favour the least completed
    // kind.
    const int pick = WORLD::RandRange(0, static_cast<int>(list.size()) - 1);
    CurrentChallenges[cNum] = CChallenge{list[static_cast<size_t>(pick)], false, false};
    SetCounted = false;
    SaveChallenges();
    ResetTimeToSkip();
}

// ---- the store ------------------------------------------------------------------------

std::string Challenges_Manager::CountsToString() {
    std::string s;
    for (int t = 0; t < TotalChallenges; ++t) {
        if (t) s += ',';
        s += std::to_string(AllChallenges[t]);
    }
    return s;
}

std::string Challenges_Manager::SlotsToString() {
    std::string s;
    for (int k = 0; k < Slots; ++k) {
        if (k) s += ',';
        s += std::to_string(static_cast<int>(CurrentChallenges[k].Type));
        s += CurrentChallenges[k].Complete ? ",1" : ",0";
    }
    return s;
}

// Strict: a space, a plus sign or trailing letters make a piece fail, and so does an empty one.
// "3,,5" fails at its second piece with 3 already in `out`, so callers must not use `out` after a
// false return. Empty text fails as well.
bool Challenges_Manager::ParseNumbers(const std::string& text, std::vector<int>& out, std::string& error) {
    out.clear();
    size_t from = 0;
    for (;;) {
        const size_t comma = text.find(',', from);
        const size_t to = comma == std::string::npos ? text.size() : comma;
        int v = 0;
        const char* first = text.data() + from;
        const char* last = text.data() + to;
        const auto [end, ec] = std::from_chars(first, last, v);
        if (ec != std::errc() || end != last || first == last) {
            error.assign(1, '\'').append(text, from, to - from).append("' is not a whole number");
            return false;
        }
        out.push_back(v);
        if (comma == std::string::npos) return true;
        from = comma + 1;
    }
}

// Counts and slots form one state and are written as a pair, since LoadFromStore ignores the slots
// when the counts are unreadable.
void Challenges_Manager::SaveChallenges() {
    KeyValueStore& kv = KeyValueStore::Global();
    KeyValueStore::Batch batch(kv);
    kv.SetString(WORLD::MyPP::Challenges, CountsToString());
    kv.SetString(WORLD::MyPP::CurrentChallenges, SlotsToString());
}

void Challenges_Manager::LoadFromStore() {
    const KeyValueStore& kv = KeyValueStore::Global();
    const std::string counts = kv.GetString(WORLD::MyPP::Challenges);
    const std::string slots = kv.GetString(WORLD::MyPP::CurrentChallenges);
    bool loaded = false;
    std::vector<int> n;
    std::string error;
    // The completion counts are read whatever the slots hold: a set never
    // drawn, or one that could not be, must not wipe the player's record.
    bool countsRead = false;
    if (!counts.empty()) {
        if (ParseNumbers(counts, n, error)) {
            // A shorter list leaves the remaining kinds at their present counts, and surplus
            // numbers are ignored.
            const size_t c = std::min(n.size(), static_cast<size_t>(TotalChallenges));
            for (size_t t = 0; t < c; ++t) {
                // A count beyond the kind's retirement (or below zero) is a damaged store.
                const int max = ChallengesInfo[t].MaxCount;
                if (n[t] < 0 || n[t] > max)
                    Debug::LogWarning("Challenges: stored count " + std::to_string(n[t]) + " of kind " +
                                      std::to_string(t) + " is out of 0.." + std::to_string(max) + "; clamped");
                AllChallenges[t] = std::clamp(n[t], 0, max);
            }
            countsRead = true;
        } else {
            Debug::LogError("Challenges FromJson Error: " + error);
        }
    }
    if (countsRead && !slots.empty() && slots != kNoSlots) {
        loaded = true;
        if (!ParseNumbers(slots, n, error)) {
            Debug::LogError("CurrentChallenges FromJson Error: " + error);
            loaded = false;
        } else if (n.size() != 6) {
            Debug::LogError("str_arr.Length!=6");
            loaded = false;
        } else {
            for (int k = 0; k < Slots; ++k) {
                // Type and done flag alternate: "0,1,4,0,7,0" is a finished holdout, then
                // not_collect_powerups and touch_enemy still open.
                const int t = n[static_cast<size_t>(2 * k)];
                if (!ValidType(t)) {
                    Debug::LogWarning("Challenges: stored slot type " + std::to_string(t) + " is no kind; a new set");
                    loaded = false;
                    break;
                }
                const bool done = n[static_cast<size_t>(2 * k + 1)] == 1;
                // A stored completion loads as already rewarded, so ReadyToChanges does not pay
                // for it again.
                CurrentChallenges[k] = CChallenge{static_cast<ChallengesType>(t), done, done};
            }
        }
    }
    if (loaded) {
        // A stored set that is all done was kept for want of kinds to draw, and counted then.
        SetCounted = std::all_of(std::begin(CurrentChallenges), std::end(CurrentChallenges),
                                 [](const CChallenge& c) { return c.Complete; });
    } else {
        // Whatever the slots read is unproven: none of it counts or pays.
        for (CChallenge& c : CurrentChallenges) c = CChallenge{};
        SetCounted = false;
        // With default slots this is a first draw: it adds nothing to the counts just read and
        // puts a holdout in the set, even for a player with completions on record.
        GetNewChallenges();
        SaveChallenges();
    }
    int sum = 0;
    for (int count : AllChallenges) sum += count;
    Stats_Manager::Set("ChallC", sum);
}

void Challenges_Manager::ResetChallenges() {
    KeyValueStore& kv = KeyValueStore::Global();
    kv.SetString(WORLD::MyPP::Challenges, "");
    kv.SetString(WORLD::MyPP::CurrentChallenges, "");
    std::fill(std::begin(AllChallenges), std::end(AllChallenges), 0);
    // Must come before GetNewChallenges: finished slots left in place would be counted into the
    // totals just zeroed.
    for (CChallenge& c : CurrentChallenges) c = CChallenge{};
    SetCounted = false;
    ResetTimeToSkip();
    // Also clears HaveNewFreshChallenges, so it has to precede the draw that sets it.
    ResetCounters();
    ChallengeCompleted = false;
    GetNewChallenges();
    SaveChallenges();
}
