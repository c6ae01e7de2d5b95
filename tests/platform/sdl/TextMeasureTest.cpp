/*
 * Checks text measurement on two levels: the font's own line widths and heights, and the size a
 * Text element reports from them. The fixture registers its font as the global TextMeasurer, which
 * the Text elements then use, and takes it out again at the end. Expected sizes are mostly
 * relations or come from the font itself, so no glyph width is written down here.
 */
#include "platform/ui/UIFixture.h"
#include "platform/sdl/TtfFont.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// Measures with the game's real font (DejaVu Sans through SDL_ttf).
class TextMeasureTest : public UITest {
protected:
    // The font member is already built when this body runs, and the destructor body runs before it
    // is destroyed, so the global pointer does not outlive it.
    TextMeasureTest() { TextMeasurer::Set(&font); }
    ~TextMeasureTest() override { TextMeasurer::Set(nullptr); }
    Text* MakeText(const std::string& s, float size) {
        Text* t = Element("text", {0, 0, 400, 100})->gameObject()->AddComponent<Text>();
        t->SetText(s);
        t->fontSize = size;
        return t;
    }
    TtfFont font;
};

TEST_F(TextMeasureTest, TheFontMeasuresGlyphsByTheirWidth) {
    ASSERT_TRUE(font.ok()) << "the game's font is missing";
    const float ww = font.LineWidth("WW", 32), ii = font.LineWidth("ii", 32);
    EXPECT_GT(ii, 0);
    // Holds for a proportional font; in a monospaced one both strings would be equally wide.
    EXPECT_GT(ww, 2 * ii);
    EXPECT_GT(font.LineWidth("Hold to upgrade", 32), font.LineWidth("Hold", 32));
}

TEST_F(TextMeasureTest, WidthScalesWithThePixelSize) {
    ASSERT_TRUE(font.ok());
    const float small = font.LineWidth("SETTINGS", 20), large = font.LineWidth("SETTINGS", 40);
    EXPECT_NEAR(large / small, 2.0f, 0.1f);
    EXPECT_NEAR(font.LineHeight(40) / font.LineHeight(20), 2.0f, 0.1f);
}

TEST_F(TextMeasureTest, ATextReportsItsMeasuredSize) {
    ASSERT_TRUE(font.ok());
    Text* t = MakeText("VER. 1.0", 48);
    EXPECT_FLOAT_EQ(t->MeasuredWidth(), font.LineWidth("VER. 1.0", 48));

    // The widest line counts; every line adds a line's height.
    t->SetText("ii\nWWWW\nWi");
    EXPECT_FLOAT_EQ(t->MeasuredWidth(), font.LineWidth("WWWW", 48));
    EXPECT_FLOAT_EQ(t->MeasuredHeight(), 3 * font.LineHeight(48));

    // Measured at the font size, not the window's pixels: layout is the same on any screen.
    const float w = t->MeasuredWidth();
    Screen::SetSize(1280, 720);
    EXPECT_FLOAT_EQ(t->MeasuredWidth(), w);
}

TEST_F(TextMeasureTest, WithoutAMeasurerTextsMeasureNothing) {
    Text* t = MakeText("MUSIC ON", 32);
    // The element was made while a measurer was set, so this also shows that the measurer is
    // looked up when the size is asked for.
    TextMeasurer::Set(nullptr);
    EXPECT_EQ(t->MeasuredWidth(), 0);
    EXPECT_EQ(t->MeasuredHeight(), 0);
}

}  // namespace
