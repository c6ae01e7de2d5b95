#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

// A line or block of UTF-8 text ("\n" breaks lines) drawn with the game's
// font, aligned inside its rect. The backend's font does the drawing; layout
// code measures through TextMeasurer, so it runs headless too (and measures
// 0 there).
class Text : public Graphic {
public:
    enum class Align { Left, Center, Right };

    const std::string& text() const { return text_; }
    void SetText(std::string t) { text_ = std::move(t); }
    float fontSize = 32;  // UI units; the element's scale and the canvas scale apply on screen
    Align alignment = Align::Center;

    // Width of the widest line in UI units, measured at fontSize whatever the
    // window: the width the text asks for in a layout. 0 without a measurer.
    float MeasuredWidth() const;
    // Height of all lines in UI units (lines × line height); 0 without a measurer.
    float MeasuredHeight() const;

    void Draw(DrawList& out, const UIPaint& p) const override;

private:
    std::string text_;
};
