/*
 * Opens an SDL audio device that pulls stereo floats from the mixer on SDL's own thread. Start
 * records each thing it acquires, so Stop can undo a half-finished start as well as a running one,
 * and can be called repeatedly.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "platform/audio/Mixer.h"
#include "platform/core/Log.h"

SdlAudioDevice::~SdlAudioDevice() { Stop(); }

bool SdlAudioDevice::Start(Mixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("audio: no sound system (") + SDL_GetError() + ")");
        return false;
    }
    subsystem_ = true;
    // Set before the device opens, because the callback reads it without a null check. For the
    // same reason Stop clears it only after closing the device.
    mixer_ = &mixer;
    SDL_AudioSpec want{};
    want.freq = Mixer::SampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Debug::LogWarning(std::string("audio: no sound device (") + SDL_GetError() + ")");
        Stop();
        return false;
    }
    // SDL opens devices paused; callbacks begin here.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::Stop() {
    // Closing waits for a callback in progress, once, when the game ends.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (mixer_) mixer_->AudioThreadStopped();
    mixer_ = nullptr;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int len) {
    auto* d = static_cast<SdlAudioDevice*>(self);
    float* out = reinterpret_cast<float*>(stream);
    // A frame is two floats, 8 bytes, so 4096 bytes make 512 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    d->mixer_->Render(out, frames);
}
