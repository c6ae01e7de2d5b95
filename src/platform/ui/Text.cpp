/*
 * Measures a block of text line by line and turns it into a single draw command. Both measurements
 * use the same line splitting and the unscaled fontSize, while Draw applies the scale and passes
 * the string on with its line breaks.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/TextMeasurer.h"

namespace {
template <class F>
void ForEachLine(const std::string& s, F&& f) {
    size_t start = 0;
    while (true) {
        const size_t end = s.find('\n', start);
        // The piece after the last break counts even when empty, so "a\n" is two lines. An empty
        // string would count as one, which is why both measuring methods return early for it.
        f(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return;
        start = end + 1;
    }
}
}  // namespace

float Text::MeasuredWidth() const {
    TextMeasurer* m = TextMeasurer::Get();
    if (!m || text_.empty()) return 0;
    float w = 0;
    ForEachLine(text_, [&](const std::string& line) { w = std::max(w, m->LineWidth(line, fontSize)); });
    return w;
}

float Text::MeasuredHeight() const {
    TextMeasurer* m = TextMeasurer::Get();
    if (!m || text_.empty()) return 0;
    int lines = 0;
    ForEachLine(text_, [&](const std::string&) { ++lines; });
    return static_cast<float>(lines) * m->LineHeight(fontSize);
}

void Text::Draw(DrawList& out, const UIPaint& p) const {
    if (text_.empty()) return;
    const Color c = DrawColor(p.alpha);
    if (c.a <= 0) return;
    DrawCommand cmd;
    cmd.kind = DrawCommand::Kind::Text;
    DrawText& t = cmd.text;
    t.text = text_;
    const Vector2 centre = p.center(), size = p.size();
    // From centre to corner: a centre of (100, 50) and a size of 40 by 20 give a box at (80, 40).
    t.box = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
    t.pixelSize = fontSize * p.scale();
    t.align = alignment == Align::Left ? 0 : (alignment == Align::Right ? 2 : 1);
    t.color = c;
    out.push_back(std::move(cmd));
}
