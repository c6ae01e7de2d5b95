#include "audio/GameSounds.h"

#include <chrono>
#include <future>
#include <mutex>

#include "audio/MusicScore.h"
#include "audio/SoundEffects.h"
#include "platform/audio/Mixer.h"

namespace GameSounds {

namespace {

using SoundEffects::Kind;

std::vector<std::shared_ptr<const AudioClip>>& Of(GameSoundSet& set, Kind kind) {
    return kind == Kind::PlayerHit ? set.PlayerHit : kind == Kind::EnemyBomb ? set.EnemyBomb : set.SimpleEnemy;
}

GameSoundSet Make() {
    GameSoundSet set;
    for (Kind kind : {Kind::PlayerHit, Kind::EnemyBomb, Kind::SimpleEnemy})
        for (int v = 0; v < SoundEffects::Variants(kind); ++v)
            Of(set, kind).push_back(SoundEffects::Render(kind, v, Mixer::SampleRate));
    set.Music = MusicScore::Render(Mixer::SampleRate);
    return set;
}

// The one making of the process; its thread is joined when the process ends.
std::once_flag started;
std::shared_future<GameSoundSet> made;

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
    std::call_once(started, [] { made = std::async(std::launch::async, Make).share(); });
}

const GameSoundSet* Ready() {
    if (!made.valid()) return nullptr;
    if (made.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    return &made.get();
}

const GameSoundSet& WaitUntilReady() {
    Prepare();
    return made.get();
}

}  // namespace GameSounds
