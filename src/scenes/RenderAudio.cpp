#include "scenes/RenderAudio.h"

#include <cmath>
#include <memory>

#include "audio/GameSounds.h"
#include "platform/audio/Audio.h"
#include "platform/audio/WavFileDevice.h"

bool RenderAudio(const RunOptions& o, const std::string& file, RunSummary& summary, std::string& error) {
    auto device = std::make_unique<WavFileDevice>(file);
    WavFileDevice* wav = device.get();
    if (!Audio::Get().SetDevice(std::move(device))) {
        error = "cannot write " + file;
        return false;
    }
    // Nothing is mixed before the first frame, so the sounds can be made now.
    GameSounds::WaitUntilReady();
    {
        RunOptions ro = o;
        ro.seconds = 1e12;  // the clock of sound decides, not the run's
        HeadlessSession session(ro);
        const long frames = std::lround(o.seconds * 60.0);
        for (long f = 0; f < frames; ++f) session.StepFrame();
        summary = session.Summary();
    }
    wav->Stop();
    const bool failed = wav->failed();
    Audio::Get().SetDevice(nullptr);
    if (failed) error = "writing " + file + " failed";
    return !failed;
}
