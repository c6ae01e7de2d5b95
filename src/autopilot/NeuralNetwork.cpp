/*
 * A small fully connected network with tanh neurons, together with its mutation and its text file.
 * Biases come first and weights second, layer by layer, in Parameters and SetParameters; the file
 * has one number per line in that order, so changing it would make saved networks load wrongly.
 * Save and Load go through these two methods. Loading is all or nothing: the network changes only
 * after every number has been read.
 */
#include "autopilot/NeuralNetwork.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

// Every layer gets biases, the input layer too. For the layout 6, 5, 5, 2 that makes 18 biases and
// 30 + 25 + 10 = 65 weights, 83 parameters in all. A negative layer size counts as 0.
NeuralNetwork::NeuralNetwork(const std::vector<int>& layout, Random& rng) : layers(layout) {
    for (int n : layers) {
        const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
        neurons.emplace_back(count, 0.0f);
        biases.emplace_back(count, 0.0f);
    }
    for (auto& layer : biases)
        for (float& b : layer) b = rng.Range(-0.5f, 0.5f);
    // weights[l - 1][j][k] leads from neuron k of layer l - 1 to neuron j of layer l.
    for (size_t l = 1; l < neurons.size(); ++l) {
        weights.emplace_back(neurons[l].size(), std::vector<float>(neurons[l - 1].size(), 0.0f));
        for (auto& into : weights.back())
            for (float& w : into) w = rng.Range(-0.5f, 0.5f);
    }
}

float NeuralNetwork::Activate(float value) { return static_cast<float>(std::tanh(static_cast<double>(value))); }

// The result refers to the network's own last layer, and the next call overwrites it; copy it to
// keep it. Surplus inputs are ignored, and if there are too few, the remaining input neurons keep
// their former values.
const std::vector<float>& NeuralNetwork::FeedForward(const float* inputs, size_t count) {
    static const std::vector<float> kNone;
    if (neurons.empty()) return kNone;
    for (size_t i = 0; i < count && i < neurons[0].size(); ++i) neurons[0][i] = inputs[i];
    for (size_t l = 1; l < neurons.size(); ++l)
        for (size_t j = 0; j < neurons[l].size(); ++j) {
            float sum = 0;
            for (size_t k = 0; k < neurons[l - 1].size(); ++k) sum += weights[l - 1][j][k] * neurons[l - 1][k];
            neurons[l][j] = Activate(sum + biases[l][j]);
        }
    return neurons.back();
}

// Each parameter is drawn for on its own: with chance 100 about one in twenty moves, by at most
// val either way. With chance 5 or less every draw hits.
void NeuralNetwork::Mutate(int chance, float val, Random& rng) {
    const float top = static_cast<float>(chance);
    auto visit = [&](float& p) {
        if (rng.Range(0.0f, top) <= 5.0f) p += rng.Range(-val, val);
    };
    for (auto& layer : biases)
        for (float& b : layer) visit(b);
    for (auto& layer : weights)
        for (auto& into : layer)
            for (float& w : into) visit(w);
}

// Copies from this network into the argument, not the other way round. The fitness is not carried
// over.
NeuralNetwork& NeuralNetwork::Copy(NeuralNetwork& nn) const {
    if (nn.ParameterCount() != ParameterCount()) {
        Debug::LogError("NeuralNetwork::Copy: the two networks differ in layout; nothing copied");
        return nn;
    }
    nn.biases = biases;
    nn.weights = weights;
    return nn;
}

int NeuralNetwork::CompareTo(const NeuralNetwork* other) const {
    if (!other) return 1;
    // NaN ranks below every number and equal to another NaN. Plain comparisons would call it equal
    // to everything, and a sort needs a consistent order.
    const bool mineNaN = std::isnan(fitness), theirsNaN = std::isnan(other->fitness);
    if (mineNaN || theirsNaN) return mineNaN == theirsNaN ? 0 : (mineNaN ? -1 : 1);
    if (fitness > other->fitness) return 1;
    if (fitness < other->fitness) return -1;
    return 0;
}

size_t NeuralNetwork::ParameterCount() const {
    size_t n = 0;
    for (const auto& layer : biases) n += layer.size();
    for (const auto& layer : weights)
        for (const auto& into : layer) n += into.size();
    return n;
}

std::vector<float> NeuralNetwork::Parameters() const {
    std::vector<float> out;
    out.reserve(ParameterCount());
    for (const auto& layer : biases) out.insert(out.end(), layer.begin(), layer.end());
    for (const auto& layer : weights)
        for (const auto& into : layer) out.insert(out.end(), into.begin(), into.end());
    return out;
}

void NeuralNetwork::SetParameters(const std::vector<float>& values) {
    if (values.size() != ParameterCount()) {
        Debug::LogError("NeuralNetwork::SetParameters: wrong number of values; nothing changed");
        return;
    }
    size_t i = 0;
    for (auto& layer : biases)
        for (float& b : layer) b = values[i++];
    for (auto& layer : weights)
        for (auto& into : layer)
            for (float& w : into) w = values[i++];
}

// The classic locale keeps the decimal point a point whatever the user's settings. One third
// becomes 0.3333333 and 0.00001 becomes 1E-05.
std::string NeuralNetwork::FormatNumber(float v) {
    std::ostringstream s;
    s.imbue(std::locale::classic());
    s << std::uppercase << std::setprecision(7) << v;
    return s.str();
}

// The file is read in binary mode, so a line may still end in a carriage return, which is cut off
// here. The whole text must be one finite number: "1.5x" and an empty line are refused, and out is
// then left alone.
bool NeuralNetwork::ParseNumber(const std::string& text, float& out) {
    std::string t = text;
    while (!t.empty() && (t.back() == '\r' || t.back() == ' ' || t.back() == '\t')) t.pop_back();
    size_t start = t.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    std::istringstream s(t.substr(start));
    s.imbue(std::locale::classic());
    float v = 0;
    s >> v;
    if (s.fail() || !s.eof() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Writes a temporary file beside the target and renames it over the target, so a failed write
// leaves the previous file as it was.
bool NeuralNetwork::Save(const std::string& path, std::string& error) const {
    const std::filesystem::path target(path);
    std::filesystem::path temp = target;
    temp += ".tmp";
    {
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        if (!f) {
            error = "cannot write " + temp.string();
            return false;
        }
        for (float p : Parameters()) f << FormatNumber(p) << '\n';
        // Buffered text may fail only when it is written out, so the flush must come before the
        // check. The block then closes the file before the rename, which some systems refuse for
        // an open file.
        f.flush();
        if (!f) {
            error = "writing " + temp.string() + " failed";
            f.close();
            std::error_code ignore;
            std::filesystem::remove(temp, ignore);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error = "cannot rename " + temp.string() + " to " + target.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

NeuralNetwork::LoadResult NeuralNetwork::Load(const std::string& path, std::string& error, bool createIfMissing) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // Even when the empty file is created the result is Missing; the next Load of that path
        // finds it and returns Empty.
        if (createIfMissing) std::ofstream(path, std::ios::binary);
        return LoadResult::Missing;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return LoadResult::Bad;
    }
    std::vector<std::string> lines;
    // Reading stops at the number of parameters, so further lines are ignored. A file with no
    // lines is Empty, while one with some but too few is Bad.
    for (std::string line; lines.size() < ParameterCount() && std::getline(f, line);) lines.push_back(line);
    if (lines.empty()) return LoadResult::Empty;
    std::vector<float> values(ParameterCount(), 0.0f);
    for (size_t n = 0; n < values.size(); ++n) {
        if (n >= lines.size()) {
            error = path + ": line " + std::to_string(n + 1) + " is missing (" + std::to_string(values.size()) + " numbers needed)";
            return LoadResult::Bad;
        }
        if (!ParseNumber(lines[n], values[n])) {
            error = path + ": line " + std::to_string(n + 1) + " is not a number: '" + lines[n].substr(0, 40) + "'";
            return LoadResult::Bad;
        }
    }
    SetParameters(values);
    return LoadResult::Loaded;
}
