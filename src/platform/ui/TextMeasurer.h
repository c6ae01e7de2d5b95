#pragma once
#include <string>

#include "platform/core/Current.h"

// Measures text in the game's font. The drawing backend provides the real
// one (the game's font); layout code asks through this so that it runs headless.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of one line of UTF-8 text at `pixelSize`.
    virtual float LineWidth(const std::string& utf8, float pixelSize) = 0;
    // Distance between baselines of two lines, in pixels.
    virtual float LineHeight(float pixelSize) = 0;

    // The measurer of the running engine; its backend provides it.
    static TextMeasurer* Get() { return Current<State>::Get().measurer; }
    static void Set(TextMeasurer* m) { Current<State>::Get().measurer = m; }

    // Engine side: a member of the engine context.
    struct State {
        TextMeasurer* measurer = nullptr;
    };
};
