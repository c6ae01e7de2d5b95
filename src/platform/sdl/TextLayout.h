#pragma once
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

class TtfFont;

// Where the lines of a DrawText go, the same for both drawers: lines split at
// "\n", the block centred vertically in its box, each line aligned in it.
struct TextLayout {
    struct Line {
        std::string text;
        float top;  // y-down pixels of the line's box
    };
    int pixelSize = 4;
    float lineHeight = 0;
    std::vector<Line> lines;

    TextLayout(const DrawText& t, TtfFont* font, int outputHeight);
    // Left edge (pixels) of a line `width` pixels wide.
    static float LeftFor(const DrawText& t, float width);
};
