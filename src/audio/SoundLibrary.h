#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/AudioCrushFilter.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

class AudioSource;
class AudioLowPassFilter;
class OneShotPlayer;
struct GameSoundSet;

// The game's one persistent sound object: the music and its low-pass, where
// the music starts and loops, the mute setting, the cutoff and pitch slides
// (game over, pause, slow time), the jump back on a hit, and the effects.
// The first library survives scene loads; any later one removes itself.
class SoundLibrary : public Component {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        SoundLibrary* instance = nullptr;
    };
    static inline ClassState<ClassWide> state_;

public:
    enum class SoundType : int32_t { PlayerHitSound = 0, EnemyBombSound = 1 };

    static inline SoundLibrary*& instance = state_.value.instance;

    static constexpr float LowCutoff = 1500, HiCutoff = 22000;  // Hz: muffled and open
    static constexpr float LowPitch = 0.95f;                    // the music in slow time
    // Where a run's music may start (seconds); the last two only above level 5.
    // Each is the first bar of a section of the track.
    static constexpr float StartPoints[6] = {0, 26, 41.168f, 54.888f, 82.3f, 94.5f};
    static constexpr int LateStartsAboveLevel = 5;
    // Up to level 4 the track's first part loops: past this it starts over.
    static constexpr float LowLevelLoopEnd = 82.194f;
    static constexpr int LowLevelLoopUpToLevel = 4;
    static constexpr float TutorialLoopEnd = 6.6f;  // the tutorial hears only the opening phrase
    static constexpr float HitJumpBack = 0.125f;    // seconds the music steps back on a hit

    // Effect variants and the music, set by the scene.
    std::vector<std::shared_ptr<const AudioClip>> PlayerHitSound, EnemyBombSound, SimpleEnemySound;
    AudioSource* Music = nullptr;
    AudioLowPassFilter* LowPassFilter = nullptr;
    OneShotPlayer* Effects = nullptr;
    // Runs on the effects' bus while this library lives.
    std::shared_ptr<AudioCrushFilter> CrushFilter;

    bool GoLowPass = false;  // slide the cutoff down (true) or back up
    bool GoPitch = false;    // slide the music's pitch down (true) or back up
    bool Mute = false;       // music and effects off; stored as "MusicMute" (1 muted)

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // A random variant of the kind at volume 0.5, pitch 1 +- 0.2, panned by position.
    void PlaySound(SoundType typeOsSound, Vector2 position);
    void PlaySoundSimpleEnemy(Vector2 position);  // pitch 1 +- 0.5
    // The position across the first camera's view: -0.5 at its left edge, 0.5 at its right.
    static float GetPan(Vector2 position);
    // One of the start points open at this level, uniformly.
    static float StartPoint(int skillLevel, Random& random);

    void PlayerHit();
    // Switches the music off or on, stores the choice and returns whether it is now off.
    bool DoMute();
    void ChangeLowPassToLow();
    void ChangeLowPassToHi();
    void ChangeLowPass(bool low) { GoLowPass = low; }
    void ChangePitch(bool low) { GoPitch = low; }

    int currCutoff() const { return CurrCutoff; }  // Hz
    float currPitch() const { return CurrPitch; }
    float musicTime() const;
    // The real recordings have replaced the scene's clocks.
    bool hasRealSounds() const { return realSounds_; }
    // Puts `set` in place of the present clips; the music goes on where it is.
    void TakeSounds(const GameSoundSet& set);

private:
    void SetCutoffNow(float hz);

    int CurrCutoff = 22000;
    float CurrCutoffVelocity = 0;
    float CurrPitch = 1;
    float CurrPitchV = 0;
    float OldMusicTime = 0;

    // The stored volumes as last read, and the store's count of changes then.
    bool volumesRead_ = false;
    uint64_t volumesReadAt_ = 0;
    float musicVolume_ = 1, effectsVolume_ = 1;

    bool duplicate_ = false;
    bool enabledOnce_ = false;
    bool realSounds_ = false;
    // Its own generator, so that sound (heard or muted) never shifts a run's random sequence.
    Random random_;
};
