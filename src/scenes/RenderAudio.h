#pragma once
#include <string>

#include "scenes/HeadlessRun.h"

// Plays o.seconds of a headless run, frame by frame as the runner plays it
// (a run that ends stays on its game-over screen), and writes the mixed
// sound to `file` as a 16-bit stereo WAV at the mixer's rate. The sounds are
// made before the first frame, so the file has music from its start.
// False with a message in `error` when the file cannot be written.
bool RenderAudio(const RunOptions& o, const std::string& file, RunSummary& summary, std::string& error);
