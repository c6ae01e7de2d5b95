/*
 * Splits a text into lines, gives each its y-down top, and computes the left edge for an
 * alignment.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/TtfFont.h"

TextLayout::TextLayout(const DrawText& t, TtfFont* font, int outputHeight) {
    pixelSize = std::max(4, static_cast<int>(std::lround(t.pixelSize)));
    lineHeight = font ? font->LineHeight(static_cast<float>(pixelSize)) : static_cast<float>(pixelSize) * 1.2f;
    std::vector<std::string> parts;
    size_t start = 0;
    // Runs one past the end to push the last line too; "a\n" gives "a" and an empty line.
    for (size_t i = 0; i <= t.text.size(); ++i)
        if (i == t.text.size() || t.text[i] == '\n') {
            parts.push_back(t.text.substr(start, i - start));
            start = i + 1;
        }
    const float total = lineHeight * static_cast<float>(parts.size());
    // With output height 100, box y 20, height 40 and total 30, top is 100 - 55 = 45.
    float top = static_cast<float>(outputHeight) - (t.box.y + t.box.height * 0.5f + total * 0.5f);
    for (std::string& p : parts) {
        lines.push_back({std::move(p), top});
        top += lineHeight;
    }
}

float TextLayout::LeftFor(const DrawText& t, float width) {
    if (t.align == 1) return t.box.x + (t.box.width - width) * 0.5f;
    if (t.align == 2) return t.box.xMax() - width;
    return t.box.x;
}
