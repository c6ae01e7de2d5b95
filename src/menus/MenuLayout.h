#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "locale/Locally_Text_Script.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

class Button;
class Canvas;
class CanvasGroup;
class Image;
class NavigationScope;
class RectTransform;
class Selectable;
class Slider;

// Small builders the game's screens are laid out with. Sizes and positions
// are UI units of the menu canvas, which is 1920 x 1080 units on a landscape
// screen of any size and 1080 x 1920 on a portrait one (see MenuCanvas).
namespace MenuLayout {

// Where an element sits: a point of its parent (anchor, 0..1 each way), the
// point of the element put there (pivot), an offset and a size.
struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 pos{};
    Vector2 size{100, 100};
};
inline Place At(Vector2 anchor, Vector2 pos, Vector2 size, Vector2 pivot = {-1, -1}) {
    return {anchor, pivot.x < 0 ? anchor : pivot, pos, size};
}

// A screen-space canvas laid out for 1920 x 1080 and scaled by the screen's
// area, so landscape and portrait screens get the same unit size.
Canvas* MenuCanvas(const std::string& name, int sortingOrder);

RectTransform* Node(const std::string& name, RectTransform* parent, const Place& p);
// An element covering its parent exactly.
RectTransform* Fill(const std::string& name, RectTransform* parent);
// A full-screen panel with a canvas group, inactive until shown.
RectTransform* Panel(const std::string& name, RectTransform* parent);

// A shape that pointers pass through.
Image* Shape(const std::string& name, RectTransform* parent, const Place& p, SpriteShape shape, Color c);
// Sets `t`'s font size to `fontSize`, or smaller where its widest line would
// not fit the width of its rect (a long line of some languages).
void FitWidth(Text* t, float fontSize);
// A text that pointers pass through.
Text* Label(const std::string& name, RectTransform* parent, const Place& p, const std::string& text, float fontSize,
            Color c = Color::White(), Text::Align align = Text::Align::Center);
// Row `row` of the current language's table.
std::string Row(Locally_Manager::LType row,
                Locally_Text_Script::CaseType c = Locally_Text_Script::CaseType::NotChange);

// An invisible button over the whole parent: a tap anywhere calls `onClick`.
Button* TapArea(const std::string& name, RectTransform* parent, std::function<void()> onClick);

struct TextButton {
    RectTransform* rect = nullptr;
    Button* button = nullptr;
    Image* background = nullptr;
    Text* label = nullptr;
};
// A filled rectangle with a centred label.
TextButton MakeTextButton(const std::string& name, RectTransform* parent, const Place& p, const std::string& label,
                          Color background, std::function<void()> onClick, float fontSize = 44);

// A horizontal slider with a track, a fill and a round handle, over [min, max].
Slider* MakeSlider(const std::string& name, RectTransform* parent, const Place& p, float min, float max, bool wholeNumbers);

// A dialog: a dimmed screen that takes every tap, and a box of `size` in the
// middle, returned in `box`. The panel starts inactive.
RectTransform* Dialog(const std::string& name, RectTransform* parent, Vector2 size, RectTransform** box);

// A rectangle's outline in `c`, `thickness` units wide, over the whole parent.
void Outline(RectTransform* parent, Color c, float thickness);

// The frame a GamePadControlScript puts over the selected button: four white
// bars, inactive until the script shows it.
RectTransform* HighlightFrame(RectTransform* parent);
// The sticks that move a menu's selection: every player's.
std::vector<std::pair<std::string, std::string>> NavigationAxes();
// Makes `panel` a menu the keyboard and the pads can work (a NavigationScope):
// the selection starts on `first` (its first control when null), Escape or
// the pad's back button call `back`, and the highlight frame follows the
// selection over every button of the panel built so far (call it last).
NavigationScope* Navigable(RectTransform* panel, Selectable* first, std::function<void()> back);

Color WithAlpha(Color c, float a);
// `c` laid over the background colour: what a translucent `c` shows over an
// empty arena, with nothing behind it showing through.
Color Opaque(Color c);
// A dark plate behind texts that lie over the arena (debris, lava, the ball),
// so that they stay readable whatever is behind; pointers pass through it.
inline constexpr float BackingAlpha = 0.85f;
Image* Backing(const std::string& name, RectTransform* parent, const Place& p);

// The faint white of secondary buttons and dividers.
inline constexpr Color kFaintWhite{1, 1, 1, 0.12f};

}  // namespace MenuLayout
