/*
 * Starts the music, slides its cutoff and pitch, and plays one-shot effects, all through one
 * instance that outlives scene loads. Awake claims the shared instance pointer and restores the
 * stored mute, and a later copy flags itself so that its other callbacks do nothing. Update then
 * polls for the recorded clips, passes the volumes to the mixer and moves cutoff and pitch toward
 * whichever end GoLowPass and GoPitch select, while FixedUpdate handles the loops. Mute gates the
 * slides, loops and effects, but not the volumes.
 */
#include "audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>

#include "audio/GameSounds.h"
#include "menus/StoredOptions.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioLowPassFilter.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/OneShotPlayer.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void SoundLibrary::Awake() {
    if (instance && instance != this) {
        // The library of an earlier scene plays on; this one was only its copy in the scene.
        duplicate_ = true;
        Destroy(gameObject());
        return;
    }
    instance = this;
    if (!LowPassFilter) LowPassFilter = GetComponent<AudioLowPassFilter>();
    if (!Music) Music = GetComponent<AudioSource>();
    if (!Effects) Effects = GetComponent<OneShotPlayer>();
    gameObject()->dontDestroyOnLoad = true;
    // Without an engine the seed falls back to 1, so the draws of start points, variants and
    // pitches are repeatable either way.
    random_.Seed((Engine::instance() ? Engine::instance()->seed() : 1) ^ 0x50554e44u);
    if (CrushFilter) Audio::Get().mixer().AddFilter(AudioBus::Effects, CrushFilter);
    if (Audio::Get().audible()) {
        GameSounds::Prepare();
        if (const GameSoundSet* set = GameSounds::Ready()) TakeSounds(*set);
    }

    Mute = KeyValueStore::Global().GetInt(WORLD::MyPP::MusicMute, 0) == 1;
    if (!Music) return;
    // Starting muted leaves OldMusicTime at 0, so the first DoMute plays from the beginning and
    // not from a random start point.
    if (Mute) {
        Music->Stop();
        return;
    }
    Music->Play();
    Music->SetTime(StartPoint(Points_Manager::SkillPointLevel, random_));
}

float SoundLibrary::StartPoint(int skillLevel, Random& random) {
    // Range includes its upper bound: level 5 draws an index from 0 to 3, level 6 from 0 to 5.
    const int starts = skillLevel > LateStartsAboveLevel ? 6 : 4;
    return StartPoints[random.Range(0, starts - 1)];
}

void SoundLibrary::OnEnable() {
    // Being enabled again must not reopen a cutoff that is mid-slide or rewind the music.
    if (duplicate_ || enabledOnce_) return;
    enabledOnce_ = true;
    SetCutoffNow(HiCutoff);
    if (WORLD::Tutorial && Music) Music->SetTime(0);
}

void SoundLibrary::OnDestroy() {
    // A duplicate leaves here, so its removal neither clears the survivor's pointer nor takes the
    // survivor's filter off the bus.
    if (instance != this) return;
    instance = nullptr;
    if (CrushFilter) Audio::Get().mixer().RemoveFilter(AudioBus::Effects, CrushFilter.get());
}

void SoundLibrary::TakeSounds(const GameSoundSet& set) {
    PlayerHitSound = set.PlayerHit;
    EnemyBombSound = set.EnemyBomb;
    SimpleEnemySound = set.SimpleEnemy;
    if (Music) Music->SetClip(set.Music, true);
    realSounds_ = true;
}

void SoundLibrary::Update() {
    if (duplicate_) return;
    // The recordings are made in the background; until then the clocks run.
    if (!realSounds_ && Audio::Get().audible())
        if (const GameSoundSet* set = GameSounds::Ready()) TakeSounds(*set);
    // The settings store their volumes as their sliders move; they are heard the same frame.
    // The store is read again only once something in it has changed (a bad stored volume is
    // then also reported once, not every frame).
    if (!volumesRead_ || volumesReadAt_ != KeyValueStore::Changes()) {
        volumesRead_ = true;
        volumesReadAt_ = KeyValueStore::Changes();
        musicVolume_ = StoredOptions::MusicVolume();
        effectsVolume_ = StoredOptions::EffectsVolume();
    }
    Mixer& mixer = Audio::Get().mixer();
    mixer.SetBusVolume(AudioBus::Music, musicVolume_);
    mixer.SetBusVolume(AudioBus::Effects, effectsVolume_);
    // Muting freezes both slides where they are; they go on from there after unmuting.
    if (Mute) return;
    const float dt = Time::deltaTime();
    float cutoff = static_cast<float>(CurrCutoff);
    bool slid = false;
    // CurrCutoff holds whole hertz, so a slide down ends once the value truncates to the target:
    // 1500.7 is stored as 1500 and the test fails next frame. Both directions share one velocity,
    // so a reversal starts from the current speed.
    if (GoLowPass && cutoff > LowCutoff) {
        cutoff = Smoothing::SmoothDamp(cutoff, LowCutoff, CurrCutoffVelocity, 0.5f, dt);
        slid = true;
    } else if (!GoLowPass && cutoff <= HiCutoff - 1) {
        cutoff = Smoothing::SmoothDamp(cutoff, HiCutoff, CurrCutoffVelocity, 0.4f, dt);
        slid = true;
    }
    if (slid) {
        CurrCutoff = static_cast<int>(cutoff);
        if (LowPassFilter) LowPassFilter->SetCutoffFrequency(static_cast<float>(CurrCutoff));
    }
    bool pitched = false;
    if (GoPitch && CurrPitch > LowPitch) {
        CurrPitch = Smoothing::SmoothDamp(CurrPitch, LowPitch, CurrPitchV, 0.5f, dt);
        pitched = true;
    } else if (!GoPitch && CurrPitch < 1) {
        CurrPitch = Smoothing::SmoothDamp(CurrPitch, 1.0f, CurrPitchV, 0.4f, dt);
        pitched = true;
    }
    if (pitched && Music) Music->SetPitch(CurrPitch);
}

void SoundLibrary::FixedUpdate() {
    if (duplicate_ || Mute || !Music) return;
    // The start points at 82.3 and 94.5 lie past this loop end, but they are drawn only above
    // level 5, where this test doesn't apply.
    if (Points_Manager::SkillPointLevel <= LowLevelLoopUpToLevel && Music->time() > LowLevelLoopEnd) Music->SetTime(0);
    if (WORLD::Tutorial && Music->time() > TutorialLoopEnd) Music->SetTime(0);
}

float SoundLibrary::musicTime() const { return Music ? Music->time() : 0.0f; }

float SoundLibrary::GetPan(Vector2 position) {
    if (WORLD::MyCameras.empty() || !WORLD::MyCameras[0]) return 0;
    const float x = WORLD::MyCameras[0]->WorldToViewportPoint({position.x, position.y, 0}).x - 0.5f;
    // Clamping would let a NaN through, hence the finite check first. A viewport x of 0.75 pans
    // 0.25; one of 2 gives 1.5 and is held at 1.
    return std::isfinite(x) ? std::clamp(x, -1.0f, 1.0f) : 0.0f;
}

void SoundLibrary::PlaySound(SoundType typeOsSound, Vector2 position) {
    if (Mute) return;
    const std::vector<std::shared_ptr<const AudioClip>>* clips = nullptr;
    if (typeOsSound == SoundType::PlayerHitSound) clips = &PlayerHitSound;
    if (typeOsSound == SoundType::EnemyBombSound) clips = &EnemyBombSound;
    // A type without a list stays silent, and an empty list must stop here because the draw below
    // would get an upper bound of -1.
    if (!clips || clips->empty()) return;
    const auto& clip = (*clips)[static_cast<size_t>(random_.Range(0, static_cast<int>(clips->size()) - 1))];
    const float pitch = 1.0f + random_.Range(-0.2f, 0.2f);
    if (Effects) Effects->Play(clip, 0.5f, pitch, GetPan(position));
}

void SoundLibrary::PlaySoundSimpleEnemy(Vector2 position) {
    if (Mute || SimpleEnemySound.empty()) return;
    const auto& clip =
        SimpleEnemySound[static_cast<size_t>(random_.Range(0, static_cast<int>(SimpleEnemySound.size()) - 1))];
    const float pitch = 1.0f + random_.Range(-0.5f, 0.5f);
    if (Effects) Effects->Play(clip, 0.5f, pitch, GetPan(position));
}

void SoundLibrary::PlayerHit() {
    // A hit 0.05 seconds into the track goes to 0, not to a negative time.
    if (Music) Music->SetTime(std::max(0.0f, Music->time() - HitJumpBack));
}

bool SoundLibrary::DoMute() {
    Mute = !Mute;
    if (Music) {
        if (Mute) {
            OldMusicTime = Music->time();
            Music->Stop();
        } else {
            Music->Play();
            Music->SetTime(OldMusicTime);
        }
    }
    // Every write of the store is its own transaction: the choice is on disk once this returns.
    KeyValueStore::Global().SetInt(WORLD::MyPP::MusicMute, Mute ? 1 : 0);
    return Mute;
}

// Jumps without a slide and reads the cutoff back, so CurrCutoff matches what the filter reports.
// GoLowPass is untouched: after a jump to 1500 with it false, the next unmuted Update begins
// sliding back up.
void SoundLibrary::SetCutoffNow(float hz) {
    if (LowPassFilter) {
        LowPassFilter->SetCutoffFrequency(hz);
        hz = LowPassFilter->cutoffFrequency();
    }
    CurrCutoff = static_cast<int>(hz);
}

void SoundLibrary::ChangeLowPassToLow() { SetCutoffNow(LowCutoff); }
void SoundLibrary::ChangeLowPassToHi() { SetCutoffNow(HiCutoff); }
