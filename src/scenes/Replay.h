#pragma once
// Recording a session as its replay, and playing a replay back in its place.
//
// A session records its options, a copy of the store it starts from and, per
// frame, the time step and what reached the input from outside (a window's
// events); everything else comes again by itself, since the same seed and
// the same input repeat a session exactly with the same build. Once a second
// the world's state is hashed into the file; playing back compares, and the
// first second that differs is reported.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ReplayFile.h"
#include "platform/input/InputWatch.h"

class Engine;
class HeadlessSession;
struct RunOptions;

namespace Replay {
// Every body's position and velocity, the players' lives, the run's and the engine's clocks.
uint64_t WorldStateHash();
// The header a session with these options writes (the store copy is added by the session).
ReplayHeader HeaderFor(const RunOptions& o);
// The options a replay's session was started with; false with the reason
// (another build, a network file that changed, an option this game does not know).
bool OptionsFrom(const ReplayHeader& h, RunOptions& o, std::string& error);
}  // namespace Replay

// Writes a session's frames as it plays them.
class ReplayRecorder {
public:
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    // Baseline after the session was made: the screen and focus then.
    void Start(Engine& engine);
    void AfterPoll();
    void EndFrame(float dt);
    void AddSummary(const std::string& json) { writer_.AddSummary(json); }
    // Writes the last frames and the end (the engine must still run).
    void Close();
    // Stops recording and removes the file (a session that played no run is not worth keeping).
    void Discard();
    const std::string& path() const { return path_; }
    size_t bytesWritten() const { return writer_.bytesWritten(); }

private:
    ReplayWriter writer_;
    InputWatch watch_;
    ReplayFrame frame_;
    Engine* engine_ = nullptr;
    std::string path_;
    bool focused_ = true;
    int width_ = 0, height_ = 0;
    double clock_ = 0;  // unscaled seconds recorded
    int64_t second_ = 0;
    uint32_t framesInSecond_ = 0;
};

// Feeds a session the frames of a replay and checks the world once a second.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::shared_ptr<const ReplayData> data) : data_(std::move(data)) {}
    void Start(Engine& engine);
    // The next frame's time step; false when the replay has no more frames.
    bool NextFrame(float& dt);
    // Puts the recorded input in place of whatever the window's poll wrote.
    void AfterPoll();
    // After the frame: at the end of each recorded second, the world's hash is compared.
    void EndFrame();
    // Runs before the recorded input goes in each frame (a window reads its viewer's keys there).
    std::function<void()> beforeApply;

    int64_t framesPlayed() const { return played_; }
    int64_t framesLeft() const { return data_->frames - played_; }
    int secondsPlayed() const { return static_cast<int>(next_); }
    double clock() const { return clock_; }       // unscaled seconds played
    float lastDt() const { return current_ ? frames_[index_].dt : 1.0f / 60.0f; }  // the frame played last
    double length() const;                         // unscaled seconds recorded
    // The first second whose hash differed (1 = the first), 0 while none did.
    int divergedAt() const { return diverged_; }
    const ReplayData& data() const { return *data_; }

private:
    std::shared_ptr<const ReplayData> data_;
    ReplayDecoder decoder_;
    std::vector<ReplayFrame> frames_;
    uint64_t hash_ = 0;
    size_t next_ = 0;    // the next second to decode
    size_t index_ = 0;   // the frame within frames_
    bool current_ = false;  // frames_[index_] is the frame being played
    int64_t played_ = 0;
    double clock_ = 0;
    mutable double length_ = -1;
    uint32_t keys_ = 0, buttons_ = 0;
    int width_ = 0, height_ = 0;
    Engine* engine_ = nullptr;
    int diverged_ = 0;
};

struct RunSummary;

// How a playback went against its recording.
struct ReplayCheck {
    int divergedAt = 0;      // the first second (1 = the first) whose world was not as recorded; 0: none
    bool cutShort = false;   // the file ends early (the recording game stopped): played that far
    bool ranOut = false;     // the session went on past the last recorded frame
    int64_t framesLeft = 0;  // recorded frames the session did not play
    int summaryDiffers = 0;  // the first run (1 = the first) summed up otherwise than recorded; 0: none
    double seconds = 0;      // unscaled seconds played
    // One line for the player; empty when the playback went exactly as recorded.
    std::string Report() const;
    bool exact() const { return Report().empty(); }
};

namespace Replay {
// Reads `path` and the options its session had; false with the reason.
bool Load(const std::string& path, RunOptions& o, std::string& error);
// Plays the replay in `o.replay` on `session` (made with `o`), handing each
// run's summary to `each` as the recorded session did.
ReplayCheck Play(HeadlessSession& session, const RunOptions& o, const std::function<void(const RunSummary&)>& each);
// The same without a window.
ReplayCheck PlayHeadless(const RunOptions& o, const std::function<void(const RunSummary&)>& each);
// The check of a finished playback, given the summaries it produced.
ReplayCheck Check(const ReplayPlayer& player, bool ranOut, const std::vector<std::string>& summaries);
}  // namespace Replay
