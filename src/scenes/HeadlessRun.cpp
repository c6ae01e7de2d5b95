/*
 * Runs the game in a session that sets up storage, options and the first scene, then advances it
 * frame by frame, with optional recording or replay. There are two ways through a run: PlayRun
 * drives it to its end and taps through the post-run screens until the next scene load, while the
 * watching path follows runs from frame to frame and closes them when a scene is about to load.
 * Both build a summary from the live world, complete it with the progress and points noted before
 * the load, and pass it to NoteRun. The session depends on static game state, so the order of
 * set-up and tear-down matters. The command-line options that configure it are parsed at the end.
 */
#include "scenes/HeadlessRun.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <cstring>
#include <nlohmann/json.hpp>

#include "autopilot/MNN_Manager.h"
#include "autopilot/NN_Agent.h"
#include "bosses/Boss_Script.h"
#include "ingame_ui/In_Game_Menu_Script.h"
#include "interiors/InteriorPool.h"
#include "ingame_ui/Revive_menu_script.h"
#include "locale/Locally_Manager.h"
#include "menus/Challenges_menuScript.h"
#include "menus/RateBox_script.h"
#include "menus/SkipBox_script.h"
#include "menus/Survey_Box_Script.h"
#include "objects/PlayerScript.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Challenges_Manager.h"
#include "menus/PowerUpElement_Script.h"
#include "menus/PowerUps_menuScript.h"
#include "progress/Points_Manager.h"
#include "progress/Stats_Manager.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/BestRuns.h"
#include "progress/DailyRun.h"
#include "scenes/GameScene.h"
#include "scenes/Replay.h"
#include "world/WORLD.h"

namespace {
// The summary's names for the kinds, in enumeration order.
constexpr const char* kThrownNames[] = {"Box", "Bomb", "RR"};
static_assert(std::size(kThrownNames) == EnemyScript::kKinds, "one name per enemy kind");
// The composite structures, as the summary counts them.
using IT = Basic_Wall::InteriorType;
// This table and the names below are parallel: entry k of one belongs to entry k of the other. The
// summary and the --structure option both rely on that, so change them together.
constexpr IT kStructureKinds[] = {IT::RCover, IT::Tri_Flower, IT::PPath, IT::Mimic, IT::SWave};
constexpr const char* kStructureNames[] = {"rcover", "tri_flower", "ppath", "mimic", "swave"};
static_assert(std::size(kStructureKinds) == RunSummary::kStructureKinds, "one kind per summary entry");
static_assert(std::size(kStructureNames) == RunSummary::kStructureKinds, "one name per structure kind");
constexpr const char* kPointsNames[] = {"Time", "Enemy_mine", "PowerUPsHealth", "BOSS", "Challenges"};
static_assert(std::size(kPointsNames) == Points_Manager::TypeOfPoints_Length, "one name per kind of points");

// {name: value} in the order of the names.
template <size_t N>
nlohmann::ordered_json ByName(const char* const (&names)[N], const int (&values)[N]) {
    // N is deduced from both arrays, so names and values of different lengths do not compile. The
    // ordered object keeps insertion order in the output.
    nlohmann::ordered_json o = nlohmann::ordered_json::object();
    for (size_t k = 0; k < N; ++k) o[names[k]] = values[k];
    return o;
}
// The challenges, this run's completions and the upgrades, as they stand now.
void NoteProgress(RunSummary& s) {
    // The old lines are cleared first, so this can be called frame after frame on the same summary
    // and leaves the latest picture in it.
    s.challenges.clear();
    for (const CChallenge& c : Challenges_Manager::CurrentChallenges)
        s.challenges.push_back({Challenges_Manager::KindName(c.Type), Challenges_Manager::RunProgress(c.Type),
                                Challenges_Manager::GetCorrectChallengeValue(c.Type), c.Complete});
    s.challengesCompleted = Challenges_Manager::CompletedThisRun;
    s.skillPointsFree = Points_Manager::FreeSkillPoints;
    for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k) s.upgrades[k] = Points_Manager::PowerUPsSkillPoints[k];
}
}  // namespace

std::string RunSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["level"] = level;
    j["players"] = players;
    // Rounded to whole milliseconds: 12.34567 becomes 12346 / 1000 = 12.346.
    j["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    j["frames"] = frames;
    j["game_over"] = gameOver;
    j["lives"] = nlohmann::json::array();
    for (int i = 0; i < players; ++i) j["lives"].push_back(lives[i]);
    j["thrown"] = ByName(kThrownNames, thrown);
    j["hits"] = hits;
    j["walls"] = walls;
    j["mines"] = mines;
    j["pulsars"] = pulsars;
    j["structures"] = ByName(kStructureNames, structures);
    j["paths_completed"] = pathsCompleted;
    j["laser_rings"] = laserRings;
    j["mines_exploded"] = minesExploded;
    j["lava_placed"] = lavaPlaced;
    j["bosses_placed"] = bossesPlaced;
    j["bosses_shown"] = bossesShown;
    j["bosses_defeated"] = bossesDefeated;
    j["pickups_asked"] = pickupsAsked;
    j["pickups"] = {{"health", pickups[0]}, {"powerup", pickups[1]}};
    nlohmann::ordered_json kinds;
    for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k)
        kinds[PowerUp_Manager::KindName(static_cast<PowerUp_Manager::PowerUPType>(k))] = powerups[k];
    j["powerups"] = kinds;
    j["shield_blocks"] = shieldBlocks;
    j["clones"] = clones;
    j["clones_lost"] = clonesLost;
    j["points"] = ByName(kPointsNames, points);
    j["total_score"] = totalScore;
    j["skill_level"] = skillLevel;
    j["revived"] = revived;
    j["lang"] = lang;
    j["challenges"] = nlohmann::json::array();
    for (const ChallengeLine& c : challenges)
        j["challenges"].push_back(nlohmann::ordered_json{
            {"kind", c.kind}, {"progress", c.progress}, {"target", c.target}, {"complete", c.complete}});
    j["challenges_completed"] = challengesCompleted;
    j["skill_points_free"] = skillPointsFree;
    nlohmann::ordered_json levels;
    for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k)
        levels[PowerUp_Manager::KindName(static_cast<PowerUp_Manager::PowerUPType>(k))] = upgrades[k];
    j["upgrades"] = levels;
    return j.dump();
}

HeadlessSession::HeadlessSession(const RunOptions& o) : o_(o) {
    engine_ = std::make_unique<Engine>(o.seed);
    // Clears static state that an earlier session in the same process may have left. The options
    // are written into static fields further down, so this has to come before them.
    ResetAllClassState();
    Screen::SetSize(o.width, o.height);
    KeyValueStore& store = KeyValueStore::Global();
    // A chosen level is a trial: it must not overwrite the player's progress.
    std::filesystem::path folder = o.level >= 0 ? std::filesystem::path() : ResolveDataFolder(o.dataDir);
    std::string why;
    // When the lock cannot be had, the folder is cleared and the session takes the same in-memory
    // path as a trial. The reason stays in folderInUse_.
    if (!folder.empty() && !folderLock_.Acquire(folder, why)) {
        folderInUse_ = "the data folder '" + folder.string() + "' is not this game's alone (" + why + ")";
        Debug::LogError("Storage: " + folderInUse_ + "; this game plays with an in-memory store and nothing will be saved");
        folder.clear();
    }
    if (folder.empty()) {
        store.Open("");
        Analytics::Open({});
    } else {
        store.Open(folder / "torim.db");
        Analytics::Open(folder);
    }
    // False for a trial level, a folder that could not be locked, and a replay; NoteRun then
    // offers no records.
    keepsRecords_ = !folder.empty() && !o.replay;
    // A replay starts from the progress its session started from.
    if (o.replay) store.SetEntries(o.replay->header.store);
    std::vector<KeyValueStore::Entry> startingStore;
    // Copied before the loads and the first scene can change the store, so that the recording
    // holds the progress this session began with.
    if (!o.record.empty()) startingStore = store.Entries();
    // A positive date from the options wins over today's. It is also put into o_, from which the
    // recording's header and the best-run entries take it.
    o_.date = DailyRun::Today = o.date > 0 ? o.date : DailyRun::TodayUtc();
    DailyRun::Asked = o.daily;
    Points_Manager::LoadFromStore(true);
    Stats_Manager::Init();
    PowerUp_Manager::LoadPowerUpsAvailable();
    // Comes after the loads, which would otherwise overwrite the chosen level. Levels above
    // MaxSkillPoints are cut to it.
    if (o.level >= 0) {
        Points_Manager::SkillPointLevel = Points_Manager::OldSkillPointLevel = std::min(o.level, Points_Manager::MaxSkillPoints);
        Points_Manager::ChangeFreePoints();
        Points_Manager::WhatAboutMaxPowerUPsSkillPointsLevel();
    }
    // A code that is not recognised leaves the choice to ChooseLanguage.
    if (const auto lang = Locally_Manager::LanguageFromCode(o.lang)) {
        Locally_Manager::current_language = *lang;
        Locally_Manager::isInitialized = true;
    } else {
        Locally_Manager::ChooseLanguage();
    }
    WORLD::TotalPlayers = o.players;
    NN_Agent::NetworkFile = o.network;
    if (!o.trainOut.empty()) MNN_Manager::OutFolder = o.trainOut;
    MNN_Manager::FromFile = o.trainFrom;

    pilot_ = std::make_unique<Pilot>(o.pilot, o.seed);
    // The source holds a bare pointer to the pilot. The destructor removes the source in its body,
    // before the pilot_ member is destroyed.
    pilotSource_ = Input::AddSource([p = pilot_.get()] { p->Steer(); });
    Scenes::RegisterAll();
    // The static settings above must be final by now: the scene builders read them, for example
    // TotalPlayers when the joysticks are made. The boss and the structure follow because they
    // need the loaded world and its first ball.
    SceneManager::Get().LoadSceneNow(o.scene);
    if (o.boss >= 0) BringBossNow(o.boss);
    if (o.structure >= 0) BringStructureNow(o.structure);

    if (!o.record.empty()) {
        RunOptions recorded = o_;
        // Records the language actually in use, which may have been chosen above and not named in
        // the options.
        recorded.lang = std::string(Locally_Manager::LanguageCode(Locally_Manager::current_language));
        ReplayHeader h = Replay::HeaderFor(recorded);
        h.store = std::move(startingStore);
        recorder_ = std::make_unique<ReplayRecorder>();
        // A recording that cannot be opened does not stop the session: the recorder is dropped and
        // the later checks on recorder_ skip it.
        if (!recorder_->Open(o.record, h, recordError_)) {
            Debug::LogWarning("replay: " + recordError_ + "; this session is not recorded");
            recorder_.reset();
        } else {
            recorder_->Start(*engine_);
        }
    }
    if (o.replay) {
        player_ = std::make_unique<ReplayPlayer>(o.replay);
        player_->Start(*engine_);
    }
    if (recorder_ || player_)
        engine_->SetAfterPoll([this] {
            if (recorder_) recorder_->AfterPoll();
            if (player_) player_->AfterPoll();
        });
    // Installed after the first load, so that load does not trigger it. If a load comes during the
    // 100th frame, frames_ is still 99 and runStart_ becomes 100, the value frames_ reaches when
    // that frame is counted.
    SceneManager::Get().beforeLoad = [this](int) {
        if (watching_) EndWatchedRun();
        // Loads happen at a frame's end: the next run's first frame is the next one.
        runStart_ = frames_ + 1;
    };
}

void HeadlessSession::BringStructureNow(int interiorType) {
    const WORLD* w = WORLD::instance;
    // Without a world or a first ball, or with a type out of range, nothing is placed and no error
    // is reported.
    if (!w || w->Players.empty() || !w->Players[0] || interiorType < 0 || interiorType >= Basic_Wall::InteriorTypeCount) return;
    // A quarter of the way to the screen's side; a path leads away from there.
    const Vector3 p = w->Players[0]->position();
    const float d = 0.25f * WORLD::WScreenWidth;
    InteriorPool::Get(static_cast<Basic_Wall::InteriorType>(interiorType), {p.x + d, p.y, p.z}, 0, 0, -1);
}

void HeadlessSession::BringBossNow(int type) {
    WORLD* w = WORLD::instance;
    if (!w || type < 0 || type >= static_cast<int>(w->Bosses.size()) || !w->Bosses[static_cast<size_t>(type)] ||
        w->Players.empty() || !w->Players[0])
        return;
    const size_t b = static_cast<size_t>(type);
    GameObject* boss = w->Bosses[b];
    // Not unlocked at this level: it has not prepared itself yet.
    if (const Boss_Script* s = boss->GetComponent<Boss_Script>(); s && !s->prepared()) boss->SetActive(true);
    // Along the screen's longer side, a third of the way to its edge.
    const Vector3 p = w->Players[0]->position();
    const bool wide = WORLD::WScreenWidth >= WORLD::WScreenHeight;
    // With a world screen of 30 by 20 the boss stands 9 units to the right of the first ball; with
    // 20 by 30 it stands 9 units above. Equal sides count as wide.
    const float d = 0.3f * std::max(WORLD::WScreenWidth, WORLD::WScreenHeight);
    boss->transform()->SetPosition({p.x + (wide ? d : 0), p.y + (wide ? 0 : d), p.z});
    boss->SetActive(true);
    // Keeps the world's own accounts in step: this boss is marked as not available, and the
    // placement is counted in the summary.
    w->CanBosses[b] = false;
    ++w->BossesPlaced;
}

HeadlessSession::~HeadlessSession() {
    // The callbacks that capture this session are detached before the engine goes, and class state
    // is reset after the engine has been destroyed. A watched run still open is not noted here;
    // FinishRuns has to be called beforehand.
    SceneManager::Get().beforeLoad = nullptr;
    if (recorder_) recorder_->Close();
    engine_->SetAfterPoll(nullptr);
    Input::RemoveSource(pilotSource_);
    engine_.reset();
    ResetAllClassState();
    Analytics::Close();
}

bool HeadlessSession::Step() {
    if (replayOver_ || Points_Manager::TotalTime >= o_.seconds || WORLD::IsGameOver) return false;
    // A tutorial run's clock stands still until the ball moves: give up
    // after as many frames as the run would have had.
    if (WORLD::Tutorial && runFrames() >= static_cast<int64_t>(o_.seconds * 60.0) + 1) return false;
    StepFrame();
    return true;
}

void HeadlessSession::StepFrame(float dt) {
    if (beforeFrame_) beforeFrame_();
    if (replayOver_) return;
    // When the replay has no further frame, the engine does not run and frames_ stays put. Callers
    // learn of it through replayOver_.
    if (player_ && !player_->NextFrame(dt)) {
        replayOver_ = true;
        return;
    }
    engine_->RunFrame(dt);
    // Counted after the frame has run, so code called from inside RunFrame, such as the load
    // callback, still sees the previous number.
    ++frames_;
    // Writes that found the file locked by another program go in now, off the frame's steps.
    KeyValueStore::Global().Flush();
    // The balls clear the mode at their start-up, which comes again with
    // every run, so it is held on every frame.
    if (o_.invincible)
        for (PlayerScript* p : WORLD::PlayersS)
            if (p) p->InvincibleMode = true;
    if (recorder_) recorder_->EndFrame(dt);
    if (player_) player_->EndFrame();
    if (watch_) WatchFrame();
}

// A run stopped by the time limit is left as it stands, not over; PlayRun ends it afterwards.
void HeadlessSession::RunToEnd() {
    while (Step()) {
    }
}

// Reads the live state, so it must be taken before the next scene replaces the world. Points by
// kind are not filled in here; AddProgress adds them once they have been totalled.
RunSummary HeadlessSession::Summary() const {
    RunSummary s;
    // A daily run reports the seed derived from its date, not the one in the options.
    s.seed = DailyRun::ThisRun ? DailyRun::SeedFor(DailyRun::Today) : o_.seed;
    s.level = Points_Manager::SkillPointLevel;
    s.players = o_.players;
    s.seconds = Points_Manager::TotalTime;
    s.frames = runFrames();
    s.gameOver = WORLD::IsGameOver;
    // Bounded by both the player option and the balls that exist; an empty slot counts as 0 lives.
    for (int i = 0; i < o_.players && i < static_cast<int>(WORLD::PlayersS.size()); ++i)
        s.lives[i] = WORLD::PlayersS[static_cast<size_t>(i)] ? WORLD::PlayersS[static_cast<size_t>(i)]->MyLives : 0;
    if (const WORLD* w = WORLD::instance) {
        for (int k = 0; k < EnemyScript::kKinds; ++k) s.thrown[k] = w->Thrown[k];
        s.walls = w->Placed[static_cast<int>(Basic_Wall::InteriorType::Wall)];
        s.mines = w->Placed[static_cast<int>(Basic_Wall::InteriorType::Mine)];
        s.pulsars = w->Placed[static_cast<int>(Basic_Wall::InteriorType::Pulsar)];
        for (int k = 0; k < RunSummary::kStructureKinds; ++k)
            s.structures[k] = w->Placed[static_cast<int>(kStructureKinds[static_cast<size_t>(k)])];
        s.pathsCompleted = w->PathsCompleted;
        s.laserRings = w->LaserRings;
        s.minesExploded = w->MinesExploded;
        s.lavaPlaced = w->LavaPlaced;
        s.bossesPlaced = w->BossesPlaced;
        s.bossesDefeated = w->BossesDefeated;
        s.pickupsAsked = w->HealthAsked + w->PowerUpsAsked;
        for (int k = 0; k < 2; ++k) s.pickups[k] = w->PickupsTaken[k];
        for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k) s.powerups[k] = w->PowerUpsStarted[k];
        s.shieldBlocks = w->ShieldBlocks;
        s.clones = w->ClonesCreated;
        s.clonesLost = w->ClonesLost;
    }
    for (bool met : WORLD::MeetBosses) s.bossesShown += met ? 1 : 0;
    s.hits = Challenges_Manager::Counters.PlayerDamage;
    s.revived = WORLD::instance && WORLD::instance->isPlayerRevive;
    s.totalScore = Points_Manager::TotalSCORE;
    s.skillLevel = Points_Manager::SkillPointLevel;
    s.lang = std::string(Locally_Manager::LanguageCode(Locally_Manager::current_language));
    NoteProgress(s);
    return s;
}

namespace {
// The revive button, while the offer is open; false when there is none to press.
bool TakeRevive(In_Game_Menu_Script& menu) {
    Revive_menu_script* offer = menu.Revive_Menu;
    if (!offer || !offer->gameObject()->activeInHierarchy() || !offer->DoShowReviveButton || offer->closing()) return false;
    // Pressing is not taken as success: the result tells whether the menu has left the revive
    // state. If it has not, PostRun goes on to its other actions in the same tap.
    offer->StartRevive();
    return menu.UIState != In_Game_Menu_Script::InGameUIStates::Revive;
}

// On the upgrade screen free skill points are spent by holding the first card
// that can be upgraded until its ring fills; true while a hold goes on.
bool SpendPoints(In_Game_Menu_Script& menu) {
    if (menu.UIState != In_Game_Menu_Script::InGameUIStates::PowerUPS || !menu.PowerUpsMenuUI) return false;
    PowerUps_menuScript* m = menu.PowerUpsMenuUI->GetComponent<PowerUps_menuScript>();
    if (!m) return false;
    // Reports a running hold as work in progress, so PostRun does not press Continue and leave the
    // screen in the middle of it. When no card can be upgraded the result is false and the menu
    // may move on.
    if (m->Holding()) return true;
    PowerUpElement_Script* card = m->FirstUpgradable();
    if (!card) return false;
    card->Press();
    return true;
}

// When the challenge screen offers a skip, the first unfinished challenge is
// skipped through the box, as a player stuck on it would: one step a tap;
// true while that goes on.
bool SkipChallenge(In_Game_Menu_Script& menu) {
    if (menu.UIState != In_Game_Menu_Script::InGameUIStates::Challenges || !menu.ChallengesMenuUI) return false;
    auto* screen = menu.ChallengesMenuUI->GetComponent<Challenges_menuScript>();
    if (!screen || screen->Script != Challenges_menuScript::ScriptType::ShowSkip) return false;
    // An open box is dealt with before the lines are searched. For a first line that can be
    // skipped, one tap asks to skip it and a later tap confirms in the box.
    if (SkipBox_script* box = screen->SkipBox; box && box->gameObject()->activeSelf() && !box->closing()) {
        box->Skip();
        return true;
    }
    for (int k = 0; k < Challenges_menuScript::Lines; ++k)
        if (screen->SkipButtonShown(k)) {
            screen->AskToSkip(k);
            return true;
        }
    return false;
}

// A rate or survey box shown in place of the restart is answered "later" /
// "no thanks"; true when one was up.
bool AnswerBoxes(In_Game_Menu_Script& menu) {
    // Both the visible box and its static flag are required. The rate box is answered first; if
    // the survey box is up too, it waits for another tap.
    if (menu.RateDialogBox && menu.RateDialogBox->gameObject()->activeInHierarchy() &&
        RateBox_script::IsRightTimeToShowRateBox) {
        menu.RateDialogBox->Later();
        return true;
    }
    if (menu.SurveyDialogBox && menu.SurveyDialogBox->gameObject()->activeInHierarchy() &&
        Survey_Box_Script::IsRightTimeToShowSurveyBox) {
        menu.SurveyDialogBox->NoThanks();
        return true;
    }
    return false;
}

}  // namespace

// Challenge lines come from progress_, noted before the load, because the live ones may already
// belong to the next run. Points come from the copy NoteTotals made and are reported as zeros if
// the run was never totalled.
void HeadlessSession::AddProgress(RunSummary& s, bool revived) const {
    s.challenges = progress_.challenges;
    s.challengesCompleted = progress_.challengesCompleted;
    s.skillPointsFree = Points_Manager::FreeSkillPoints;
    for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k) s.upgrades[k] = Points_Manager::PowerUPsSkillPoints[k];
    for (int k = 0; k < Points_Manager::TypeOfPoints_Length; ++k) s.points[k] = totalled_ ? points_[k] : 0;
    s.totalScore = Points_Manager::TotalSCORE;
    s.skillLevel = Points_Manager::SkillPointLevel;
    s.revived = revived;
    s.lang = std::string(Locally_Manager::LanguageCode(Locally_Manager::current_language));
}

void HeadlessSession::EndRunNow() {
    // The game-over flag is tested again for every ball, since losing one may already end the run;
    // the remaining balls are then left alone.
    for (PlayerScript* p : WORLD::PlayersS)
        if (p && !WORLD::IsGameOver) p->LastLive();
    // No ball to lose (none active): end it the way the ball would have.
    if (!WORLD::IsGameOver && WORLD::instance) WORLD::instance->GameOver();
}

// Returns false when a revive was taken and the same run goes on, and true when the run is
// finished. A change in the scene-load count is the sign that the next run has begun.
bool HeadlessSession::PostRun(bool mayRevive) {
    SceneManager& sm = SceneManager::Get();
    const int loads = sm.sceneLoads();
    // Adding 0.5 rounds to the nearest frame: an interval of 0.33 s would be 19.8 frames and
    // becomes 20. The give-up limit below is simply truncated.
    const int tapFrames = static_cast<int>(TapEvery * 60.0f + 0.5f);
    const int giveUpFrames = static_cast<int>(GiveUpAfter * 60.0f);
    // Marking the offer as already seen is how it gets declined when the caller does not allow a
    // revive.
    bool offerSeen = !mayRevive;
    // When the screens do not lead on (a box nobody answers, a run that did
    // not end), the next run is loaded the way the restart would load it.
    auto loadNextRun = [&](const char* why) {
        Debug::LogWarning(std::string("headless: ") + why + "; loading the next run");
        // The score is totalled first because NoteTotals copies the points only once the run
        // counts as totalled. The load is then requested, and the extra frame lets it happen.
        Points_Manager::GetTotalSCORE();
        NoteTotals();
        sm.LoadScene(sm.activeSceneIndex());
        StepFrame();
    };
    bool tookOffer = false;
    for (int f = 1; sm.sceneLoads() == loads; ++f) {
        // Noted before the frame, because that frame may load the next scene and reset these
        // values. What was noted last is what AddProgress reports.
        NoteTotals();
        NoteProgress(progress_);
        StepFrame();
        if (sm.sceneLoads() != loads || replayOver_) break;
        if (!WORLD::IsGameOver) {
            if (tookOffer) return false;  // revived: the run goes on
            loadNextRun("the run is not over");
            break;
        }
        if (f >= giveUpFrames) {
            loadNextRun("the post-run screens did not lead to a new run");
            break;
        }
        if (f % tapFrames != 0) continue;
        In_Game_Menu_Script* menu = In_Game_Menu_Script::instance;
        if (!menu) continue;
        if (menu->UIState == In_Game_Menu_Script::InGameUIStates::Revive && !offerSeen) {
            offerSeen = true;
            // The offer number grows across the whole session, also for offers that are refused,
            // and TakesOffer decides by it. offerSeen keeps one offer from being counted again at
            // the next tap.
            if (TakesOffer(++revivesOffered_) && TakeRevive(*menu)) {
                tookOffer = true;
                continue;
            }
        }
        // The first helper that finds something to do uses up the tap. Continue comes last, so it
        // cannot pass over an open box, a possible skip or points still to be spent.
        if (AnswerBoxes(*menu)) continue;
        if (SkipChallenge(*menu)) continue;
        if (SpendPoints(*menu)) continue;
        menu->Continue();
        // Continue may have changed the challenges or upgrades, so they are noted again unless the
        // next run has already been loaded.
        if (sm.sceneLoads() == loads) NoteProgress(progress_);
    }
    runStart_ = frames_;
    return true;
}

RunSummary HeadlessSession::PlayRun() {
    totalled_ = false;
    RunSummary s;
    bool revived = false;
    for (;;) {
        RunToEnd();
        // Taken before a stopped run is forced to its end, so such a run keeps game_over false and
        // the lives it still had. After a revive this later summary replaces the earlier one,
        // while the revived flag is carried over.
        s = Summary();
        // A run the runner stops is over for good: its offer is declined.
        const bool endedByPlay = WORLD::IsGameOver;
        if (!endedByPlay) EndRunNow();
        revived = revived || s.revived;
        if (PostRun(endedByPlay)) break;
        revived = true;
    }
    AddProgress(s, revived);
    NoteRun(s);
    return s;
}

void HeadlessSession::NoteRun(const RunSummary& s) {
    // Counts runs that make no records as well, so the number stored with a best run is its
    // position in the session.
    ++runsNoted_;
    if (recorder_) recorder_->AddSummary(s.ToJson());
    // Only runs whose progress is kept make records: not trials at a chosen level, not replays.
    if (!keepsRecords_) return;
    BestRuns::Run r;
    r.seconds = s.seconds;
    r.date = o_.date;
    r.level = s.level;
    for (int p : s.points) r.points += p;
    r.replay = recorder_ ? recorder_->path() : std::string();
    r.run = runsNoted_;
    r.daily = DailyRun::ThisRun;
    BestRuns::Offer(r);
    if (r.daily) DailyRun::NoteTime(DailyRun::Today, s.seconds);
}

void HeadlessSession::NoteTotals() {
    // Copies once per run: totalled_ stays set until PlayRun or the watcher starts another run.
    // Kinds absent from MyPointsArr remain 0 because the array is cleared first.
    if (totalled_ || !Points_Manager::RunTotalled()) return;
    totalled_ = true;
    for (int& p : points_) p = 0;
    for (const Points_Manager::PointsRes& r : Points_Manager::MyPointsArr) points_[static_cast<int>(r.Type)] = r.Points;
}

void HeadlessSession::WatchFrame() {
    SceneManager& sm = SceneManager::Get();
    if (!watching_) {
        // Watching begins in the Game scene alone, so menus and the tutorial produce no summaries.
        if (sm.activeSceneIndex() != Scenes::Game || !WORLD::instance) return;
        watching_ = true;
        lostNoted_ = watchedRevived_ = totalled_ = false;
    }
    if (WORLD::IsGameOver && !lostNoted_) {
        // The picture is taken on the first frame after the loss, before the post-run screens can
        // change the level or the score. A revive discards it, and the next loss takes a new one.
        watched_ = Summary();
        lostNoted_ = true;
    } else if (!WORLD::IsGameOver && lostNoted_) {
        lostNoted_ = false;  // revived: the run goes on
        watchedRevived_ = true;
    }
    if (WORLD::IsGameOver) {
        NoteTotals();
        NoteProgress(progress_);
    }
}

void HeadlessSession::EndWatchedRun() {
    watching_ = false;
    // A lost run uses the summary kept from the moment of its loss.
    RunSummary s = lostNoted_ ? watched_ : Summary();
    if (!lostNoted_) {
        // Stopped before its end (home from the pause menu, the window closed): as it stands.
        NoteProgress(progress_);
        NoteTotals();
    }
    AddProgress(s, watchedRevived_ || s.revived);
    NoteRun(s);
    if (watch_) watch_(s);
}

void HeadlessSession::FinishRuns() {
    // Closes a run that no scene load has closed. A second call does nothing, because
    // EndWatchedRun clears watching_.
    if (watching_) EndWatchedRun();
}

// Plays one run without the post-run screens, so no revive is offered and NoteRun is not reached;
// points by kind keep their defaults.
RunSummary RunHeadless(const RunOptions& o) {
    HeadlessSession session(o);
    session.RunToEnd();
    return session.Summary();
}

// The runs share one session, so levels and upgrades gained in one carry into the next. A replay
// that runs out ends the series early.
void PlayRuns(const RunOptions& o, const std::function<void(const RunSummary&)>& each) {
    HeadlessSession session(o);
    for (int r = 0; r < o.runs && !session.replayOver(); ++r) each(session.PlayRun());
}

namespace {
// Decimal digits (and a leading minus when `lo` is negative) only: strtoll would take blanks, a
// plus sign and out-of-range values clamped to its limits.
bool ParseInt(const char* s, long long lo, long long hi, long long& out) {
    // The minus is skipped only when negatives are allowed; otherwise it reaches the digit check
    // and is refused, so "-5" fails with lo = 0. An empty text or a lone minus fails as well.
    // Nineteen digits are enough for the largest long long.
    const char* digits = (*s == '-' && lo < 0) ? s + 1 : s;
    if (!*digits || std::strlen(digits) > 19) return false;
    for (const char* c = digits; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    // strtoll sets errno on overflow but does not clear it on success, so an old error has to be
    // removed first. 9999999999999999999 passes the length check and is caught here.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(s, &end, 10);
    if (errno == ERANGE || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

bool ParseUnsigned64(const char* s, uint64_t& out) {
    if (!*s || std::strlen(s) > 20) return false;
    // strtoull accepts a minus and wraps, turning "-1" into 18446744073709551615; the digit check
    // refuses it beforehand.
    for (const char* c = s; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(s, &end, 10);
    if (errno == ERANGE || *end) return false;
    out = v;
    return true;
}

// Plain decimal seconds: strtod would also take hex ("0x10"), "inf" and "nan".
bool ParseSeconds(const char* s, double& out) {
    if (!*s || std::strlen(s) > 32) return false;
    for (const char* c = s; *c; ++c)
        if (!((*c >= '0' && *c <= '9') || *c == '.' || *c == 'e' || *c == 'E' || *c == '+' || *c == '-'))
            return false;
    char* end = nullptr;
    out = std::strtod(s, &end);
    // The character check lets odd shapes through, and this line catches them: "1-2" stops at the
    // minus, and "1e999" overflows to infinity. "1e5" is accepted as 100000. The output is written
    // even when the result is false, so callers must test the result first.
    return !*end && std::isfinite(out);
}
}  // namespace

// Handles one option at argv[i] and leaves i on the last argument it used, so the caller's loop
// can step on by one. False means that error holds the text to show. A repeated option overwrites
// the earlier value.
bool ParseRunOption(int argc, char** argv, int& i, RunOptions& o, std::string& error) {
    const std::string a = argv[i];
    auto value = [&](const char*& v) {
        if (i + 1 >= argc) {
            error = a + " needs a value";
            return false;
        }
        v = argv[++i];
        return true;
    };
    const char* v = nullptr;
    long long n = 0;
    if (a == "--seconds") {
        if (!value(v)) return false;
        double s = 0;
        if (!ParseSeconds(v, s) || !(s > 0) || s > RunOptions::MaxSeconds)
            return (error = "--seconds takes a positive number of seconds up to 10000000"), false;
        o.seconds = s;
    } else if (a == "--seed") {
        if (!value(v)) return false;
        if (!ParseUnsigned64(v, o.seed))
            return (error = "--seed takes a whole number from 0 to 18446744073709551615"), false;
    } else if (a == "--level") {
        if (!value(v)) return false;
        if (!ParseInt(v, 0, 24, n)) return (error = "--level takes a skill level from 0 to 24"), false;
        o.level = static_cast<int>(n);
    } else if (a == "--players") {
        if (!value(v)) return false;
        if (!ParseInt(v, 1, 2, n)) return (error = "--players takes 1 or 2"), false;
        o.players = static_cast<int>(n);
    } else if (a == "--pilot") {
        if (!value(v)) return false;
        if (!Pilot::Parse(v, o.pilot)) return (error = "--pilot takes none, still, circle, random, dodge, network or path"), false;
    } else if (a == "--network") {
        if (!value(v)) return false;
        if (!*v) return (error = "--network needs a file name"), false;
        o.network = v;
    } else if (a == "--boss") {
        if (!value(v)) return false;
        // Reset first, so that an unknown name is reported even after an earlier valid --boss. The
        // comparison is case-sensitive.
        o.boss = -1;
        for (int b = 0; b < Boss_Script::BossType_Length; ++b)
            if (std::string(Boss_Script::TypeName(static_cast<Boss_Script::BossType>(b))) == v) o.boss = b;
        if (o.boss < 0) return (error = "--boss takes Triangle, Lazer, Snake, BlackHole, Cube, Cell or SnowFlake"), false;
    } else if (a == "--structure") {
        if (!value(v)) return false;
        o.structure = -1;
        for (size_t k = 0; k < std::size(kStructureNames); ++k)
            if (std::string(kStructureNames[k]) == v) o.structure = static_cast<int>(kStructureKinds[k]);
        if (o.structure < 0) return (error = "--structure takes rcover, tri_flower, ppath, mimic or swave"), false;
    } else if (a == "--invincible") {
        o.invincible = true;
    } else if (a == "--size") {
        if (!value(v)) return false;
        const std::string text = v;
        const size_t x = text.find_first_of("xX");
        long long w = 0, h = 0;
        const std::string size = "--size takes WIDTHxHEIGHT, each side from 64 to " + std::to_string(RunOptions::MaxSide) +
                                 ", for example 1280x720";
        // "1280x720" splits at index 4 into 1280 and 720. In "1280x720x2" the second part is
        // "720x2", which ParseInt refuses. Both sides are checked before either is stored.
        if (x == std::string::npos || !ParseInt(text.substr(0, x).c_str(), 64, RunOptions::MaxSide, w) ||
            !ParseInt(text.substr(x + 1).c_str(), 64, RunOptions::MaxSide, h))
            return (error = size), false;
        o.width = static_cast<int>(w);
        o.height = static_cast<int>(h);
    } else if (a == "--runs") {
        if (!value(v)) return false;
        if (!ParseInt(v, 1, 1000000, n)) return (error = "--runs takes a whole number from 1"), false;
        o.runs = static_cast<int>(n);
    } else if (a == "--lang") {
        if (!value(v)) return false;
        // Checked here but kept as text; the session turns it into a language when it starts.
        if (!Locally_Manager::LanguageFromCode(v))
            return (error = "--lang takes one of eng, rus, fr, ger, span, it, pt, ind, tur"), false;
        o.lang = v;
    } else if (a == "--data-dir") {
        if (!value(v)) return false;
        o.dataDir = v;
    } else if (a == "--record") {
        if (!value(v)) return false;
        if (!*v) return (error = "--record needs a file name"), false;
        o.record = v;
    } else if (a == "--daily") {
        o.daily = true;
    } else {
        error = "unknown option " + a;
        return false;
    }
    return true;
}
