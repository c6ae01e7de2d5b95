#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/Random.h"

// A small fully connected feed-forward network of tanh units. The autopilot
// feeds it six numbers about the ball's surroundings and steers by its two
// outputs; the trainer mutates, copies, orders and saves populations of them.
// Its file is one number per line: every bias layer by layer (the input
// layer's too, though they are never used), then every weight, target neuron
// by target neuron.
class NeuralNetwork {
public:
    // Biases and weights are drawn uniformly from [-0.5, 0.5] (biases first).
    explicit NeuralNetwork(const std::vector<int>& layout, Random& rng = Random::Global());

    // The output layer's own activations, overwritten by the next call. Fewer
    // inputs than the input layer leave the other input neurons as they were.
    const std::vector<float>& FeedForward(const float* inputs, size_t count);
    const std::vector<float>& FeedForward(const std::vector<float>& inputs) { return FeedForward(inputs.data(), inputs.size()); }
    static float Activate(float value);

    // Each parameter is visited in file order; a draw from [0, chance] of 5 or
    // less adds a uniform step from [-val, val] to it.
    void Mutate(int chance, float val, Random& rng = Random::Global());
    // This network's biases and weights into `nn` (same layout); returns it.
    NeuralNetwork& Copy(NeuralNetwork& nn) const;
    // 1 when `other` is missing or less fit, -1 when fitter, 0 when equal. A
    // NaN fitness counts as below every number, so sorting stays well defined.
    int CompareTo(const NeuralNetwork* other) const;
    // Strict "less fit than", for std::sort.
    static bool LessFit(const NeuralNetwork& a, const NeuralNetwork& b) { return a.CompareTo(&b) < 0; }

    size_t ParameterCount() const;
    std::vector<float> Parameters() const;  // in file order
    void SetParameters(const std::vector<float>& values);  // in file order; the count must match

    // Writes a temporary file beside `path` and renames it over `path`, so a
    // crash mid-write leaves the old file whole. False with `error` set on failure.
    bool Save(const std::string& path, std::string& error) const;
    enum class LoadResult { Loaded, Missing, Empty, Bad };
    // Reads every line before touching the network: a missing or unreadable
    // line leaves it exactly as it was (Bad, with `error`). A missing file is
    // left missing unless `createIfMissing`, which leaves an empty file there.
    LoadResult Load(const std::string& path, std::string& error, bool createIfMissing = false);

    // One number as the file writes it: the classic "C" form, 7 significant digits.
    static std::string FormatNumber(float v);
    static bool ParseNumber(const std::string& text, float& out);

    std::vector<int> layers;
    std::vector<std::vector<float>> neurons;
    std::vector<std::vector<float>> biases;
    std::vector<std::vector<std::vector<float>>> weights;  // [l - 1][j][k]: neuron k of layer l - 1 to neuron j of layer l
    float fitness = 0;
};
