#include "app/LatencyProbe.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

namespace {
// A ball whose velocity is within this share of its full speed of what it
// was has not changed; within half of it of the input's, it has taken it.
constexpr float kStill = 0.1f, kTaken = 0.5f;
// Frames a device may wait for the ball to come to rest before it is given up.
constexpr int kRestGiveUp = 600;

nlohmann::ordered_json Spread(std::vector<int> v) {
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    return {{"min", v.front()}, {"median", v[v.size() / 2]}, {"max", v.back()}};
}
}  // namespace

LatencyProbe::LatencyProbe(SdlBackend& backend, uint64_t seed) : backend_(backend), sender_(backend), random_(static_cast<uint32_t>(seed)) {}

LatencyProbe::~LatencyProbe() { backend_.SetOverlay(nullptr); }

void LatencyProbe::Begin() {
    std::string error;
    if (!sender_.PlugPad(error)) counts_[static_cast<int>(SdlInputSender::Device::Pad)].missing = error;
    // Read as the picture is made: the world as drawn (the overlay itself draws nothing).
    backend_.SetOverlay([this](DrawList&) {
        const PlayerScript* ball = WORLD::PlayersS.empty() ? nullptr : WORLD::PlayersS[0];
        drawn_.ball = ball && ball->gameObject()->activeInHierarchy();
        if (drawn_.ball) drawn_.at = ball->transform()->position().xy();
        drawn_.physicsTime = Time::fixedTime();
    });
}

void LatencyProbe::Next(bool press, int framesPerSecond) {
    press_ = press;
    phase_ = Phase::Waiting;
    // Anywhere in the next frame's time: while the loop sleeps before its
    // poll, or while it makes the frame after it.
    std::uniform_real_distribution<double> phase(0.0, 1.0 / std::max(framesPerSecond, 1));
    const Vector2 at{WORLD::TotalPlayers > 1 ? 0.25f : 0.5f, 0.5f};  // the first player's half
    sender_.Send(static_cast<SdlInputSender::Device>(device_), direction_, press, at, phase(random_));
}

void LatencyProbe::AfterFrame(int framesPerSecond) {
    while (!done() && !counts_[device_].missing.empty()) ++device_;
    if (done()) return;
    PlayerScript* ball = WORLD::PlayersS.empty() ? nullptr : WORLD::PlayersS[0];
    if (!ball || !drawn_.ball) return;
    const Vector2 at = drawn_.at;
    const bool stepped = drawn_.physicsTime > drawnPhysicsTime_;
    if (!seenBall_) {
        seenBall_ = true;
        drawnAt_ = home_ = at;
        drawnPhysicsTime_ = drawn_.physicsTime;
        wait_ = 60;  // the ball grows in first
        return;
    }
    if (stepped) {
        velocity_ = (at - drawnAt_) * static_cast<float>(1.0 / (drawn_.physicsTime - drawnPhysicsTime_));
        drawnAt_ = at;
        drawnPhysicsTime_ = drawn_.physicsTime;
    }
    const float full = ball->speed();
    const uint64_t frame = backend_.frameMarks().presents;  // the frame just drawn
    Counts& c = counts_[device_];
    switch (phase_) {
        case Phase::Settle: {
            if (stepped) restFrames_ = velocity_.magnitude() < kStill * full ? restFrames_ + 1 : 0;
            if (++waitedSince_ > kRestGiveUp) {
                waitedSince_ = 0;
                // A window that loses the focus pauses the game: nothing more can be measured.
                if (WORLD::IsPause)
                    for (int d = device_; d < SdlInputSender::kDevices; ++d) counts_[d].missing = "the game paused (the window lost the focus?)";
                else
                    c.missing = "the ball did not come to rest";
                return;
            }
            if (wait_ > 0) {
                --wait_;
                return;
            }
            if (restFrames_ < 2) return;
            waitedSince_ = 0;
            // Toward home on a random axis, so the ball stays where it started.
            const bool horizontal = std::uniform_int_distribution<int>(0, 1)(random_) == 1;
            const float off = horizontal ? at.x - home_.x : at.y - home_.y;
            const float sign = off > 0 ? -1.0f : (off < 0 ? 1.0f : (std::uniform_int_distribution<int>(0, 1)(random_) ? 1.0f : -1.0f));
            direction_ = horizontal ? Vector2{sign, 0} : Vector2{0, sign};
            Next(true, framesPerSecond);
            return;
        }
        case Phase::Waiting: {
            SdlBackend::FrameMarks before;
            if (!sender_.Sent(before) || frame <= before.polls) return;  // not read by this frame
            if (frame == before.polls + 1) readStepless_ = !stepped;
            const Vector2 was = press_ ? Vector2{} : direction_ * full, goal = press_ ? direction_ * full : Vector2{};
            const bool shown = (velocity_ - goal).magnitude() < kTaken * full;
            // Anything else that moves the ball (an enemy, an explosion, a
            // wall in the way) spoils the event: it is sent again.
            const bool spoiled = !shown && (velocity_ - was).magnitude() > kStill * full;
            const bool lost = !shown && !spoiled && frame - before.polls >= static_cast<uint64_t>(kGiveUpFrames);
            if (!shown && !spoiled && !lost) return;
            if (!counted_) {
                // A let-go after a spoiled push only brings the ball back to rest.
            } else if (spoiled) {
                ++c.disturbed;
            } else if (lost) {
                ++c.lost;
            } else {
                c.frames.push_back(static_cast<int>(frame - before.polls));
                c.afterEvent.push_back(static_cast<int>(frame - before.presents));
                if (before.polls > before.presents) ++c.midFrame;
                if (readStepless_) ++c.stepless;
            }
            const bool enough = static_cast<int>(c.frames.size()) + c.lost >= kEventsPerDevice;
            if (press_) {
                counted_ = shown && counted_ && !enough;
                phase_ = Phase::Hold;
                wait_ = shown ? std::uniform_int_distribution<int>(2, 4)(random_) : 0;
                return;
            }
            phase_ = Phase::Settle;
            restFrames_ = 0;
            wait_ = std::uniform_int_distribution<int>(0, 5)(random_);  // lands on any of the physics step's phases
            counted_ = true;
            if (enough) ++device_;
            if (c.disturbed > kEventsPerDevice) c.missing = "the world kept moving the ball";
            return;
        }
        case Phase::Hold:
            if (--wait_ > 0) return;
            // The let-go is measured from a ball going at the push's velocity.
            if ((velocity_ - direction_ * full).magnitude() > kStill * full) counted_ = false;
            Next(false, framesPerSecond);
            return;
    }
}

bool LatencyProbe::metAim() const {
    for (const Counts& c : counts_) {
        if (!c.missing.empty() || c.lost > 0 || c.frames.empty()) return false;
        if (*std::max_element(c.frames.begin(), c.frames.end()) > kAimFrames) return false;
    }
    return true;
}

std::string LatencyProbe::ToJson(int framesPerSecond) const {
    nlohmann::ordered_json j;
    j["fps"] = framesPerSecond;
    j["physics_steps_per_second"] = std::lround(1.0 / static_cast<double>(Time::fixedDeltaTime()));
    j["aim_frames"] = kAimFrames;
    j["met"] = metAim();
    nlohmann::ordered_json devices;
    for (int d = 0; d < SdlInputSender::kDevices; ++d) {
        const Counts& c = counts_[d];
        nlohmann::ordered_json one;
        if (!c.missing.empty()) {
            one["missing"] = c.missing;
        } else {
            one["events"] = c.frames.size();
            one["frames"] = Spread(c.frames);
            one["after_event"] = Spread(c.afterEvent);
            one["mid_frame"] = c.midFrame;
            one["read_in_stepless_frame"] = c.stepless;
            one["disturbed"] = c.disturbed;
            one["lost"] = c.lost;
        }
        devices[SdlInputSender::Name(static_cast<SdlInputSender::Device>(d))] = one;
    }
    j["devices"] = devices;
    return j.dump();
}
