#pragma once
#include <string>

// Measures text in the game's font. The drawing backend provides the real
// one (the game's font); layout code asks through this so that it runs headless.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width in pixels of one line of UTF-8 text at `pixelSize`.
    virtual float LineWidth(const std::string& utf8, float pixelSize) = 0;
    // Distance between baselines of two lines, in pixels.
    virtual float LineHeight(float pixelSize) = 0;

    static TextMeasurer* Get() { return current_; }
    static void Set(TextMeasurer* m) { current_ = m; }

private:
    static inline TextMeasurer* current_ = nullptr;
};
