// Any bytes as the autopilot's network file: loaded whole, or refused with the network untouched.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "autopilot/NN_Agent.h"
#include "autopilot/NeuralNetwork.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fs::path file = [] {
        Debug::SetEcho(false);
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        // The process id keeps fuzzers running side by side from overwriting each other's file.
        return base / ("torim-fuzz-network-" + std::to_string(getpid()) + ".txt");
    }();
    {
        // The inner scope closes the stream, so the bytes are flushed before Load opens the file
        // by name.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    // A fixed seed gives the same starting weights for each input, so a failing input fails again
    // when replayed.
    Random rng(7);
    NeuralNetwork nn(NN_Agent::layers, rng);
    const std::vector<float> before = nn.Parameters();
    std::string error;
    const NeuralNetwork::LoadResult result = nn.Load(file.string(), error);
    if (result != NeuralNetwork::LoadResult::Loaded && nn.Parameters() != before) std::abort();
    // Run after a refusal as well as a load, so weights taken from the file are also computed
    // with.
    const float inputs[6] = {0.1f, -0.2f, 0.3f, 0.4f, -0.5f, 0.6f};
    nn.FeedForward(inputs, 6);
    return 0;
}
