#pragma once
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Mixer.h"
#include "platform/scene/Component.h"

// A long-lived sound on an object (the music): a clip played at a volume and
// a pitch (by resampling), optionally looping, with a position that can be
// read and set while it plays. It holds one of the mixer's source slots for
// its whole life.
class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;

    // keepTime: the new clip goes on from the present position.
    void SetClip(std::shared_ptr<const AudioClip> clip, bool keepTime = false);
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

    void Play();
    void Stop();  // and back to the start
    bool isPlaying() const;
    float time() const;  // seconds into the clip
    void SetTime(float seconds);

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p);  // clamped to [Mixer::MinPitch, Mixer::MaxPitch]
    bool loop() const { return loop_; }
    void SetLoop(bool l);
    void SetBus(AudioBus bus);

    // The low-pass on the same object drives these.
    void SetLowPass(bool enabled, float cutoffHz);

    void OnDestroy() override;

private:
    Mixer& mixer() const;
    int id_ = -1;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1, pitch_ = 1;
    bool loop_ = false;
};
