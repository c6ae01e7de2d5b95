/*
 * Records a session as frames of input and time steps, and plays it back while checking that the
 * world comes out the same. HeaderFor writes down the options and OptionsFrom restores them,
 * refusing another build, an unknown option or a changed network. Recorder and player both work in
 * AfterPoll and EndFrame, and both take WorldStateHash where a recorded second ends. Input is
 * stored as changes, so the player must go through the frames in order, with NextFrame before the
 * other two. Play drives a session this way and Check then compares the run summaries.
 */
#include "scenes/Replay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "autopilot/ShippedNetwork.h"
#include "objects/PlayerScript.h"
#include "platform/core/BuildIdentity.h"
#include "platform/core/Hash.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "progress/Points_Manager.h"
#include "scenes/HeadlessRun.h"
#include "world/WORLD.h"

namespace {
// Seventeen significant digits bring a double back exactly through strtod, so the replayed run
// stops at the very same clock.
std::string Number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    return text;
}

// The network a network pilot loads, hashed: a replay needs the very same one.
std::string NetworkHash(const RunOptions& o) {
    const std::string path = o.network.empty() ? ShippedNetworkPath() : o.network;
    std::ifstream in(path, std::ios::binary);
    // This word can never equal a 16-digit hash, so a network absent at recording matches only if
    // it is absent at playback too.
    if (!in) return "missing";
    std::ostringstream bytes;
    bytes << in.rdbuf();
    const std::string s = bytes.str();
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Hash64::Of(s.data(), s.size())));
    return text;
}

// A whole number in [lo, hi] written by HeaderFor, or false.
bool ReadInt(const std::string& text, long long lo, long long hi, long long& out) {
    // The longest long long, sign included, has 20 characters. Trailing characters fail the `*end`
    // test, and `out` keeps its value on failure.
    if (text.empty() || text.size() > 20) return false;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    if (*end || v < lo || v > hi) return false;
    out = v;
    return true;
}
}  // namespace

// Recorder and player must hash the same values in the same order, so whatever is added here has
// to be identical in a replayed run: no addresses and no real time.
uint64_t Replay::WorldStateHash() {
    Hash64 h;
    h.AddValue(Physics2D::Get().StateHash());
    const Time::State& t = Time::s();
    h.AddValue(t.time);
    h.AddValue(t.unscaledTime);
    h.AddValue(t.fixedTime);
    h.AddValue(t.frameCount);
    h.AddValue(t.timeScale);
    h.AddValue(Points_Manager::TotalTime);
    h.AddValue(WORLD::IsGameOver);
    h.AddValue(SceneManager::Get().activeSceneIndex());
    // A missing player still adds a value; otherwise the lists {null, 3 lives} and {3 lives} would
    // add the same values.
    for (const PlayerScript* p : WORLD::PlayersS) h.AddValue(p ? p->MyLives : -1);
    return h.value();
}

ReplayHeader Replay::HeaderFor(const RunOptions& o) {
    ReplayHeader h;
    h.build = BuildIdentity::Get();
    // Each name put here needs its branch in OptionsFrom, which refuses names it does not know.
    auto put = [&](const char* name, std::string value) { h.options.emplace_back(name, std::move(value)); };
    put("driver", o.personDriven ? "window" : "runner");
    put("seed", std::to_string(o.seed));
    put("level", std::to_string(o.level));
    put("players", std::to_string(o.players));
    put("lang", o.lang);
    put("pilot", Pilot::Name(o.pilot));
    put("invincible", o.invincible ? "1" : "0");
    put("seconds", Number(o.seconds));
    put("runs", std::to_string(o.runs));
    put("boss", std::to_string(o.boss));
    put("structure", std::to_string(o.structure));
    put("width", std::to_string(o.width));
    put("height", std::to_string(o.height));
    put("scene", std::to_string(o.scene));
    put("date", std::to_string(o.date));
    put("daily", o.daily ? "1" : "0");
    if (o.pilot == Pilot::Kind::Network) {
        put("network", o.network);
        put("network_hash", NetworkHash(o));
    }
    return h;
}

bool Replay::OptionsFrom(const ReplayHeader& h, RunOptions& o, std::string& error) {
    if (h.build != BuildIdentity::Get()) {
        error = "the replay was recorded by another build of the game (" + h.build + "; this one is " +
                BuildIdentity::Get() + "), which would not play it the same; nothing was played";
        return false;
    }
    // Options the header lacks keep their defaults. `o` is untouched when the build differs, but a
    // refusal further down leaves it partly filled.
    o = RunOptions{};
    long long n = 0;
    for (const auto& [name, value] : h.options) {
        bool ok = true;
        if (name == "driver") {
            ok = value == "window" || value == "runner";
            o.personDriven = value == "window";
        } else if (name == "seed") {
            char* end = nullptr;
            // Parsed unsigned because a seed may use all 64 bits, more than ReadInt can hold.
            o.seed = std::strtoull(value.c_str(), &end, 10);
            ok = !value.empty() && !*end;
        } else if (name == "level") {
            // The comma expression stores the number only after the range check and then yields
            // true, so a stored level of 0 does not count as a failure. The branches below do the
            // same.
            ok = ReadInt(value, -1, 24, n) && ((o.level = static_cast<int>(n)), true);
        } else if (name == "players") {
            ok = ReadInt(value, 1, 2, n) && ((o.players = static_cast<int>(n)), true);
        } else if (name == "lang") {
            o.lang = value;
        } else if (name == "pilot") {
            ok = Pilot::Parse(value, o.pilot);
        } else if (name == "invincible") {
            o.invincible = value == "1";
        } else if (name == "seconds") {
            char* end = nullptr;
            o.seconds = std::strtod(value.c_str(), &end);
            // The comparison with 0 also turns away "nan", for which it is false.
            ok = !value.empty() && !*end && o.seconds > 0;
        } else if (name == "runs") {
            ok = ReadInt(value, 1, 1000000, n) && ((o.runs = static_cast<int>(n)), true);
        } else if (name == "boss") {
            ok = ReadInt(value, -1, 64, n) && ((o.boss = static_cast<int>(n)), true);
        } else if (name == "structure") {
            ok = ReadInt(value, -1, 64, n) && ((o.structure = static_cast<int>(n)), true);
        } else if (name == "width") {
            ok = ReadInt(value, 64, RunOptions::MaxSide, n) && ((o.width = static_cast<int>(n)), true);
        } else if (name == "height") {
            ok = ReadInt(value, 64, RunOptions::MaxSide, n) && ((o.height = static_cast<int>(n)), true);
        } else if (name == "scene") {
            ok = ReadInt(value, 0, 16, n) && ((o.scene = static_cast<int>(n)), true);
        } else if (name == "date") {
            ok = ReadInt(value, 0, 99991231, n) && ((o.date = static_cast<int>(n)), true);
        } else if (name == "daily") {
            o.daily = value == "1";
        } else if (name == "network") {
            o.network = value;
        } else if (name == "network_hash") {
            // Checked below, once the network's file is known.
        } else {
            ok = false;
        }
        if (!ok) {
            error = "the replay's option '" + name + "' holds '" + value + "', which this game does not take; nothing was played";
            return false;
        }
    }
    if (o.pilot == Pilot::Kind::Network) {
        const std::string* recorded = h.Option("network_hash");
        if (!recorded || *recorded != NetworkHash(o)) {
            error = "the replay's network pilot played a network file that is not there as it was ('" +
                    (o.network.empty() ? ShippedNetworkPath() : o.network) + "'); nothing was played";
            return false;
        }
    }
    // The replay plays in memory, so the player's own progress is not overwritten by it.
    o.dataDir = kMemoryStore;
    return true;
}

bool ReplayRecorder::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    // The best-runs table names it from wherever the game is started next.
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(path, ec);
    // Kept absolute also for Discard, which then removes the right file even if the working
    // directory has changed.
    path_ = ec ? path : full.string();
    return writer_.Open(path, header, error);
}

// Takes the focus, size and input against which the first frame's changes are measured. Call it
// before the first AfterPoll.
void ReplayRecorder::Start(Engine& engine) {
    engine_ = &engine;
    focused_ = engine.focused();
    width_ = Screen::width();
    height_ = Screen::height();
    watch_.Mark();
}

// Fills frame_ with what changed since the frame before; EndFrame adds the time step and writes
// it. Each comparison must come before the stored focus or size is updated, or no change would
// ever be seen.
void ReplayRecorder::AfterPoll() {
    watch_.Changes(frame_.input);
    frame_.focusChanged = engine_ && engine_->focused() != focused_;
    frame_.focused = engine_ ? engine_->focused() : true;
    focused_ = frame_.focused;
    frame_.screenChanged = Screen::width() != width_ || Screen::height() != height_;
    frame_.width = width_ = Screen::width();
    frame_.height = height_ = Screen::height();
}

void ReplayRecorder::EndFrame(float dt) {
    if (!writer_.isOpen()) return;
    frame_.dt = dt;
    writer_.AddFrame(frame_);
    watch_.Mark();
    ++framesInSecond_;
    clock_ += static_cast<double>(dt);
    // A second ends when the clock passes a whole second (or, with frames of
    // no time at all, after as many frames as a second could hold).
    if (std::floor(clock_) > static_cast<double>(second_) || framesInSecond_ >= ReplayFormat::kMaxFramesPerSecond / 2) {
        // A block may span more than a second: at clock 3.9 a step of 2.5 leads to 6.4, second_
        // jumps from 3 to 6 and one block is closed. When the frame count ends it, second_ may
        // stay the same.
        second_ = static_cast<int64_t>(std::floor(clock_));
        framesInSecond_ = 0;
        // The hash is taken after the block's last frame, the same point at which
        // ReplayPlayer::EndFrame compares it.
        writer_.EndSecond(Replay::WorldStateHash());
    }
}

void ReplayRecorder::Close() {
    // This hash covers the last, unfinished second.
    if (writer_.isOpen()) writer_.Close(Replay::WorldStateHash());
}

void ReplayRecorder::Discard() {
    if (!writer_.isOpen()) return;
    // Closed before the removal, since some systems do not delete an open file. The hash does not
    // matter, as the file goes. A recording already closed is kept.
    writer_.Close(0);
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void ReplayPlayer::Start(Engine& engine) {
    engine_ = &engine;
    width_ = Screen::width();
    height_ = Screen::height();
}

double ReplayPlayer::length() const {
    // Negative means not yet worked out. The sum is made once, with a decoder of its own so that
    // the playing position is not disturbed.
    if (length_ >= 0) return length_;
    ReplayDecoder d;
    std::vector<ReplayFrame> frames;
    uint64_t hash = 0;
    double sum = 0;
    for (const std::string& s : data_->seconds)
        if (d.Second(s, frames, hash))
            for (const ReplayFrame& f : frames) sum += static_cast<double>(f.dt);
    return length_ = sum;
}

bool ReplayPlayer::NextFrame(float& dt) {
    // Moves on only if a frame was handed out, so the first call gives frame 0. Once the frames
    // run out current_ stays false, and further calls return false again.
    if (current_) ++index_;
    current_ = false;
    if (index_ >= frames_.size()) {
        if (next_ >= data_->seconds.size()) return false;
        // Checked when the file was read: a second that decoded then decodes now.
        if (!decoder_.Second(data_->seconds[next_], frames_, hash_)) return false;
        ++next_;
        index_ = 0;
    }
    current_ = true;
    dt = frames_[index_].dt;
    return true;
}

void ReplayPlayer::AfterPoll() {
    if (beforeApply) beforeApply();
    if (!current_) return;
    const ReplayFrame& f = frames_[index_];
    // A frame holds the keys and buttons only when they changed, so the last known sets are
    // carried over and applied in every frame.
    if (f.input.keysChanged) keys_ = f.input.keysHeld;
    if (f.input.buttonsChanged) buttons_ = f.input.buttonsHeld;
    InputWatch::Apply(f.input, keys_, buttons_);
    if (f.screenChanged) {
        width_ = f.width;
        height_ = f.height;
    }
    // Set in every frame, not just on a change, so that a size set from elsewhere gives way to the
    // recorded one.
    if (width_ > 0 && height_ > 0) Screen::SetSize(width_, height_);
    if (f.focusChanged && engine_) engine_->SetFocus(f.focused);
}

void ReplayPlayer::EndFrame() {
    if (!current_) return;
    ++played_;
    clock_ += static_cast<double>(frames_[index_].dt);
    // The world is hashed only on a block's last frame, and no more after the first mismatch.
    // NextFrame has already moved next_ past the block, so it is the block's number counted from
    // 1, leaving 0 for no divergence.
    if (index_ + 1 == frames_.size() && !diverged_ && Replay::WorldStateHash() != hash_) diverged_ = static_cast<int>(next_);
}

std::string ReplayCheck::Report() const {
    // The divergence comes first because differing summaries or frame counts may merely follow
    // from it. An empty report means the replay matched as far as it could be checked.
    if (divergedAt > 0)
        return "the replay diverged: the world was not as recorded at second " + std::to_string(divergedAt);
    if (summaryDiffers > 0) return "run " + std::to_string(summaryDiffers) + " did not end as it was recorded";
    if (framesLeft > 0 && !cutShort)
        return "the session ended " + std::to_string(framesLeft) + " frames before the recording did";
    if (ranOut && !cutShort) return "the session went on past the end of the recording";
    return "";
}

bool Replay::Load(const std::string& path, RunOptions& o, std::string& error) {
    auto data = std::make_shared<ReplayData>();
    if (!ReplayFormat::ReadFile(path, *data, error)) return false;
    if (!OptionsFrom(data->header, o, error)) {
        error = "'" + path + "': " + error;
        return false;
    }
    // Set after OptionsFrom, which resets `o` and would drop the data.
    o.replay = std::move(data);
    return true;
}

ReplayCheck Replay::Check(const ReplayPlayer& player, bool ranOut, const std::vector<std::string>& summaries) {
    ReplayCheck c;
    const ReplayData& d = player.data();
    c.divergedAt = player.divergedAt();
    c.cutShort = !d.complete;
    c.ranOut = ranOut;
    c.framesLeft = player.framesLeft();
    c.seconds = player.clock();
    // A replay cut short holds the summaries of the runs that ended before it was.
    for (size_t i = 0; i < summaries.size() && i < d.summaries.size(); ++i)
        if (summaries[i] != d.summaries[i]) {
            // Runs are counted from 1, since 0 means that no summary differs.
            c.summaryDiffers = static_cast<int>(i) + 1;
            break;
        }
    // In a complete replay a differing count is a difference too: with 3 runs recorded and 2
    // played, run 3 is named.
    if (!c.summaryDiffers && d.complete && summaries.size() != d.summaries.size())
        c.summaryDiffers = static_cast<int>(std::min(summaries.size(), d.summaries.size())) + 1;
    return c;
}

ReplayCheck Replay::PlayHeadless(const RunOptions& o, const std::function<void(const RunSummary&)>& each) {
    HeadlessSession session(o);
    return Play(session, o, each);
}

// The session must have been created with a replay in its options, because its player is
// dereferenced below.
ReplayCheck Replay::Play(HeadlessSession& session, const RunOptions& o, const std::function<void(const RunSummary&)>& each) {
    std::vector<std::string> summaries;
    auto note = [&](const RunSummary& s) {
        // Summaries are compared as JSON text, so every field ToJson writes takes part in the
        // check.
        summaries.push_back(s.ToJson());
        each(s);
    };
    if (o.personDriven) {
        // A person's session: every recorded frame, the runs summed up as the window summed them up.
        session.WatchRuns(note);
        while (!session.replayOver()) session.StepFrame();
        // Must come before Check, as it can still add the summary of the run in progress.
        session.FinishRuns();
        // Running out of frames is how this loop ends, so it is not passed on as ranOut.
        return Check(*session.player(), false, summaries);
    }
    for (int r = 0; r < o.runs && !session.replayOver(); ++r) note(session.PlayRun());
    // Here the runs end the session, so replayOver means that a run asked for more frames than
    // were recorded.
    return Check(*session.player(), session.replayOver(), summaries);
}
