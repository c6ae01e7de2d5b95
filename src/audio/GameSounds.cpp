#include "audio/GameSounds.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "audio/MusicScore.h"
#include "audio/SoundEffects.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Background.h"
#include "platform/core/Log.h"

namespace GameSounds {

namespace {

using SoundEffects::Kind;

std::vector<std::shared_ptr<const AudioClip>>& Of(GameSoundSet& set, Kind kind) {
    return kind == Kind::PlayerHit ? set.PlayerHit : kind == Kind::EnemyBomb ? set.EnemyBomb : set.SimpleEnemy;
}

// The clips being made, and the work that makes them; made once per process, and the work
// is waited for when the process ends.
struct Making {
    GameSoundSet set;
    // Where the pieces run between frames, they run in order, in pieces small enough for one
    // frame's spare time: an eighth of a second of the track each.
    MusicScore::Rendering music{Mixer::SampleRate,
                                BackgroundJob::Threaded() ? 4 : static_cast<int>(MusicScore::Length() * 8),
                                !BackgroundJob::Threaded()};
    std::unique_ptr<BackgroundJob> job;
    // What the making has cost the game's thread (where the pieces run on it), for the log.
    std::chrono::steady_clock::duration spent{}, longest{};
    int frames = 0;
    bool told = false;
};
std::unique_ptr<Making> making;
std::once_flag started;

// Where the pieces run between frames, what each frame may spend on them.
constexpr double kFrameShare = 0.006;

}  // namespace

const GameSoundSet& Clocks() {
    static const GameSoundSet clocks = [] {
        GameSoundSet set;
        const int rate = Mixer::SampleRate;
        set.Music = AudioClip::Silent(rate, 2, MusicScore::Frames(rate));
        for (Kind kind : {Kind::PlayerHit, Kind::EnemyBomb, Kind::SimpleEnemy})
            for (int v = 0; v < SoundEffects::Variants(kind); ++v)
                Of(set, kind).push_back(
                    AudioClip::Silent(rate, 1, static_cast<int64_t>(SoundEffects::Length(kind, v) * rate)));
        return set;
    }();
    return clocks;
}

void Prepare() {
    std::call_once(started, [] {
        const auto begin = std::chrono::steady_clock::now();
        making = std::make_unique<Making>();
        Making& m = *making;
        std::vector<std::function<void()>> pieces;
        for (Kind kind : {Kind::PlayerHit, Kind::EnemyBomb, Kind::SimpleEnemy}) {
            Of(m.set, kind).resize(static_cast<size_t>(SoundEffects::Variants(kind)));
            for (int v = 0; v < SoundEffects::Variants(kind); ++v)
                pieces.push_back([&m, kind, v] {
                    Of(m.set, kind)[static_cast<size_t>(v)] = SoundEffects::Render(kind, v, Mixer::SampleRate);
                });
        }
        for (std::function<void()>& piece : m.music.Pieces()) pieces.push_back(std::move(piece));
        m.job = std::make_unique<BackgroundJob>(std::move(pieces), [&m] {
            m.music.Mixdown();
            m.set.Music = m.music.clip();
        });
        m.spent = m.longest = std::chrono::steady_clock::now() - begin;
    });
}

const GameSoundSet* Ready() {
    if (!making) return nullptr;
    Making& m = *making;
    const auto begin = std::chrono::steady_clock::now();
    const bool done = m.job->Done(kFrameShare);
    if (!BackgroundJob::Threaded() && !m.told) {
        const auto took = std::chrono::steady_clock::now() - begin;
        m.spent += took;
        m.longest = std::max(m.longest, took);
        ++m.frames;
        if (done) {
            m.told = true;
            auto ms = [](std::chrono::steady_clock::duration d) {
                return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
            };
            Debug::Log("sounds: made in " + ms(m.spent) + " ms over " + std::to_string(m.frames) +
                       " frames, at most " + ms(m.longest) + " ms in one");
        }
    }
    return done ? &m.set : nullptr;
}

const GameSoundSet& WaitUntilReady() {
    Prepare();
    making->job->Wait();
    return making->set;
}

}  // namespace GameSounds
