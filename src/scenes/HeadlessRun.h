#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/EnemyScript.h"
#include "platform/storage/DataFolder.h"
#include "platform/engine/ReplayFile.h"
#include "progress/Points_Manager.h"
#include "scenes/Pilot.h"

class ReplayRecorder;
class ReplayPlayer;

// Options shared by the headless runner and off-screen pictures.
struct RunOptions {
    double seconds = 60;       // a run stops when its clock reaches this, or when it ends
    uint64_t seed = 1;
    int level = -1;            // start at this skill level and save nothing; -1: the stored progress
    int runs = 1;              // runs played in a row by PlayRuns
    std::string lang;          // language code (eng, rus, ...); empty: the stored choice or the system's
    int players = 1;
    int boss = -1;             // a Boss_Script::BossType shown near the ball at the first run's start; -1: none
    int structure = -1;        // a composite structure (Basic_Wall::InteriorType) placed beside the ball then; -1: none
    Pilot::Kind pilot = Pilot::Kind::Dodge;
    bool invincible = false;
    int width = 1280, height = 720;
    std::string dataDir;       // empty: the user's data folder; kMemoryStore: nothing is saved
    std::string network;       // --pilot network: the network file; empty: the shipped one
    std::string trainOut, trainFrom;  // the training scene: the trainer's output folder and starting network
    int scene = 1;             // the scene the session opens with: 0 the main menu, 1 a run, 2 the gallery
    bool personDriven = false; // a person plays (the window): nothing taps for them, and runs are watched
    bool daily = false;        // the first run is the daily run, seeded from `date`
    int date = 0;              // the UTC day the session began, yyyymmdd; 0: today's
    std::string record;        // the session's replay is written to this file; empty: none
    // Played in place of the outside input: the frames, time steps and store of a replay.
    std::shared_ptr<const ReplayData> replay;

    static constexpr double MaxSeconds = 1e7;  // 115 days; the run clock is exact far beyond
    static constexpr int MaxSide = 8192;       // a picture of 8192x8192 is 256 MB already
};
inline const std::string& kMemoryStore = kMemoryFolder;

struct RunSummary {
    uint64_t seed = 0;
    int level = 0, players = 1;
    double seconds = 0;
    int64_t frames = 0;
    bool gameOver = false;
    int lives[2] = {0, 0};
    int thrown[EnemyScript::kKinds] = {};  // by EnemyScript::EnemyType
    int hits = 0;
    int walls = 0, mines = 0, pulsars = 0;  // plain walls, mines and pulsars the world placed
    // The composite structures the world placed, by kind: grid cover,
    // tri-flower, path, mimic, wave eye (kStructureKinds in HeadlessRun.cpp).
    static constexpr int kStructureKinds = 5;
    int structures[kStructureKinds] = {};
    int pathsCompleted = 0, laserRings = 0;
    int minesExploded = 0;
    int lavaPlaced = 0;  // 0, 1 or 2
    int bossesPlaced = 0, pickupsAsked = 0;
    int bossesShown = 0, bossesDefeated = 0;  // on a screen at least once; beaten
    int pickups[2] = {0, 0};            // collected: health, power-up
    int powerups[6] = {0, 0, 0, 0, 0, 0};  // started, by kind
    int shieldBlocks = 0;               // hits the halo shields took
    int clones = 0, clonesLost = 0;     // clones created; clones that burst
    // After the run was totalled (zero for a run that was not):
    int points[Points_Manager::TypeOfPoints_Length] = {};  // the run's points, by Points_Manager::TypeOfPoints
    int totalScore = 0, skillLevel = 0;
    bool revived = false;
    std::string lang;
    // The challenges as the post-run screens left them, and the upgrades.
    struct ChallengeLine {
        std::string kind;
        int progress = 0, target = 0;
        bool complete = false;
    };
    std::vector<ChallengeLine> challenges;
    int challengesCompleted = 0;  // in this run
    int skillPointsFree = 0;
    int upgrades[6] = {0, 0, 0, 0, 0, 0};  // level, by power-up kind
    std::string ToJson() const;
};

class Engine;

// One run of the game scene with no window and no sound, steered by the
// pilot, advanced a frame of 1/60 s at a time. Creating a session starts a
// fresh process as far as the game is concerned (engine and class-wide game
// state); tests, benchmarks and the runner share it.
class HeadlessSession {
public:
    explicit HeadlessSession(const RunOptions& o);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // One frame; false once the run is finished (clock reached, run over,
    // or a tutorial run that never started).
    bool Step();
    // Frames until finished.
    void RunToEnd();
    // Plays the current run to its end and on through the post-run screens,
    // tapping continue every TapEvery seconds as a player would, until the
    // next run is loaded. A run stopped by the clock is ended as a lost last
    // life would end it, so every run is totalled. Revive offers are handled
    // as RevivePolicy says. Returns what happened, totals included.
    RunSummary PlayRun();
    // One frame of `dt` seconds whatever the run's state (pictures, the window).
    void StepFrame(float dt = 1.0f / 60.0f);
    RunSummary Summary() const;
    // Shows the boss of that type at once, on screen beside the first ball
    // (--boss, and benchmarks of a busy arena).
    void BringBossNow(int type);
    // Places a composite structure of that interior type beside the first ball (--structure).
    void BringStructureNow(int interiorType);
    Engine& engine() { return *engine_; }
    int64_t frames() const { return frames_; }     // since the session began
    int64_t runFrames() const { return frames_ - runStart_; }
    int revivesOffered() const { return revivesOffered_; }
    // Another game holds the data folder: this one plays with an in-memory store. The reason.
    const std::string& folderInUse() const { return folderInUse_; }

    // Runs a person plays (the window) are summed up as the runner sums up its
    // own: from the state at the lost last life, with what the post-run screens
    // left, handed to `each` as the next scene loads, or by FinishRuns.
    void WatchRuns(std::function<void(const RunSummary&)> each) { watch_ = std::move(each); }
    // The run in progress (or over, with its screens up) is summed up now, as the session ends.
    void FinishRuns();
    // A run is known: into the replay (and the records).
    void NoteRun(const RunSummary& s);
    int runsNoted() const { return runsNoted_; }
    // Replays: the recorder writing this session's (null: none), the player feeding it (null: none).
    ReplayRecorder* recorder() { return recorder_.get(); }
    ReplayPlayer* player() { return player_.get(); }
    // The replay played has no frames left (or was stopped): the session goes no further.
    bool replayOver() const { return replayOver_; }
    void StopReplay() { if (player_) replayOver_ = true; }
    // Runs before every frame (a window showing a replay paces and pauses there).
    void SetBeforeFrame(std::function<void()> fn) { beforeFrame_ = std::move(fn); }
    // Why recording could not start (the game plays on unrecorded); empty when it did, or was not asked.
    const std::string& recordError() const { return recordError_; }

    static constexpr float TapEvery = 0.5f;      // seconds of game time between taps
    static constexpr float GiveUpAfter = 120.0f; // seconds on the post-run screens before loading the next run directly
    // Offers after a lost last life are counted over the session; every
    // second one is taken (the second, the fourth, ...), the others are
    // declined by continuing. A run the clock stopped declines its offer.
    static bool TakesOffer(int offerNumber) { return offerNumber % 2 == 0; }

private:
    // Post-run screens until the next run is loaded (true), or the run was
    // revived and goes on (false). Offers are declined unless `mayRevive`.
    bool PostRun(bool mayRevive);
    void EndRunNow();

    // The run's totals and the language, into `s`.
    void AddProgress(RunSummary& s, bool revived) const;
    void NoteTotals();
    // The watched run: note its state after each frame; sum it up as its scene ends.
    void WatchFrame();
    void EndWatchedRun();

    RunOptions o_;
    FolderLock folderLock_;
    std::string folderInUse_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Pilot> pilot_;
    int pilotSource_ = 0;
    int64_t frames_ = 0;
    int64_t runStart_ = 0;  // frames_ when the current run was loaded
    int revivesOffered_ = 0;
    bool totalled_ = false;  // the current run's totals are in points_
    int points_[Points_Manager::TypeOfPoints_Length] = {};
    RunSummary progress_;  // challenges and upgrades as the current run's screens last left them
    std::unique_ptr<ReplayRecorder> recorder_;
    std::unique_ptr<ReplayPlayer> player_;
    std::string recordError_;
    bool replayOver_ = false;
    std::function<void()> beforeFrame_;
    bool keepsRecords_ = false;  // the progress is kept: runs go into the best runs and daily bests
    int runsNoted_ = 0;
    std::function<void(const RunSummary&)> watch_;
    bool watching_ = false;     // the scene is a run, watched
    bool lostNoted_ = false;    // its last life was lost; watched_ holds the state then
    bool watchedRevived_ = false;
    RunSummary watched_;
};

// Plays a whole run and returns what happened; the run is not played on
// through the post-run screens, so nothing is totalled.
RunSummary RunHeadless(const RunOptions& o);
// Plays o.runs runs in a row in one session, each through its post-run
// screens, handing each one's summary to `each` as soon as it is known.
void PlayRuns(const RunOptions& o, const std::function<void(const RunSummary&)>& each);

// Parses the command line options above; false with a message in `error`.
bool ParseRunOption(int argc, char** argv, int& i, RunOptions& o, std::string& error);
