/*
 * Builds menu elements in code, from bare rects up to dialogs and navigable panels. Node and Fill
 * create the rects, and the other builders add graphics and controls to them, so placement rules
 * live in one spot. Order of calls matters: later siblings lie over earlier ones, so tap areas and
 * plates come before the texts and buttons they sit behind, and Navigable comes once the panel's
 * controls exist.
 */
#include "menus/MenuLayout.h"

#include <cmath>

#include "menus/GamePadControlScript.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "world/WORLD.h"

namespace MenuLayout {

Canvas* MenuCanvas(const std::string& name, int sortingOrder) {
    Canvas* c = Canvas::Create(name, sortingOrder);
    c->referenceResolution = {1920, 1080};
    // Halfway between width and height: a 1280 x 720 and a 720 x 1280 screen
    // get the same scale, 1920 x 1080 and 1080 x 1920 units.
    c->matchWidthOrHeight = 0.5f;
    return c;
}

RectTransform* Node(const std::string& name, RectTransform* parent, const Place& p) {
    RectTransform* rt = RectTransform::Create(name, parent);
    // Both anchors share one point, so sizeDelta is the element's real size and not a difference
    // from the parent's size. FitWidth relies on this when it reads the width.
    rt->anchorMin = rt->anchorMax = p.anchor;
    rt->pivot = p.pivot;
    rt->anchoredPosition = p.pos;
    rt->sizeDelta = p.size;
    return rt;
}

RectTransform* Fill(const std::string& name, RectTransform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    rt->Stretch();
    return rt;
}

RectTransform* Panel(const std::string& name, RectTransform* parent) {
    RectTransform* rt = Fill(name, parent);
    rt->gameObject()->AddComponent<CanvasGroup>();
    rt->gameObject()->SetActive(false);
    return rt;
}

Image* Shape(const std::string& name, RectTransform* parent, const Place& p, SpriteShape shape, Color c) {
    Image* img = Node(name, parent, p)->gameObject()->AddComponent<Image>();
    img->shape = shape;
    img->color = c;
    // Decoration must not swallow taps meant for a button or tap area beneath it. A caller that
    // wants the shape to be hit turns this back on, as the power-up cards do.
    img->raycastTarget = false;
    return img;
}

Text* Label(const std::string& name, RectTransform* parent, const Place& p, const std::string& text, float fontSize,
            Color c, Text::Align align) {
    Text* t = Node(name, parent, p)->gameObject()->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = c;
    t->alignment = align;
    t->raycastTarget = false;
    return t;
}

void FitWidth(Text* t, float fontSize) {
    if (!t) return;
    // The full size is set before measuring, so a repeated call starts afresh and does not shrink
    // an already reduced text further.
    t->fontSize = fontSize;
    const float width = t->MeasuredWidth();
    const RectTransform* rt = t->rectTransform();
    // Assumes the width grows in proportion to the font size. At size 52, a line measuring 1175 in
    // a 940 wide rect gives 52 * 940 / 1175 = 41.6, floored to 41 so that rounding does not push
    // it back over the edge.
    if (rt && width > rt->sizeDelta.x) t->fontSize = std::floor(fontSize * rt->sizeDelta.x / width);
}

std::string Row(Locally_Manager::LType row, Locally_Text_Script::CaseType c) {
    return Locally_Text_Script::LocalisedText(row, c);
}

Button* TapArea(const std::string& name, RectTransform* parent, std::function<void()> onClick) {
    RectTransform* rt = Fill(name, parent);
    // Gives the pointer something to hit without drawing anything. Controls built later under the
    // same parent lie over this area and get their own taps.
    rt->gameObject()->AddComponent<NonDrawingGraphic>();
    Button* b = rt->gameObject()->AddComponent<Button>();
    b->onClick = std::move(onClick);
    return b;
}

TextButton MakeTextButton(const std::string& name, RectTransform* parent, const Place& p, const std::string& label,
                          Color background, std::function<void()> onClick, float fontSize) {
    TextButton tb;
    RectTransform* rt = Node(name, parent, p);
    tb.rect = rt;
    tb.background = rt->gameObject()->AddComponent<Image>();
    tb.background->shape = SpriteShape::Square;
    tb.background->color = background;
    tb.button = rt->gameObject()->AddComponent<Button>();
    tb.button->onClick = std::move(onClick);
    // The label is as large as the button but ignores pointers, so a press on the text reaches the
    // button behind it.
    tb.label = Label(name + " Text", rt, At({0.5f, 0.5f}, {0, 0}, p.size), label, fontSize);
    return tb;
}

Slider* MakeSlider(const std::string& name, RectTransform* parent, const Place& p, float min, float max, bool wholeNumbers) {
    RectTransform* rt = Node(name, parent, p);
    // The whole row takes the pointer; the track shows where it goes.
    rt->gameObject()->AddComponent<NonDrawingGraphic>();
    Slider* s = rt->gameObject()->AddComponent<Slider>();
    s->minValue = min;
    s->maxValue = max;
    s->wholeNumbers = wholeNumbers;
    const float handle = p.size.y * 0.6f;
    // The area is one handle narrower than the row, so the knob stays inside at both ends. For a
    // 600 x 80 row the handle is 48 and the area 552, which stops the knob's centre 24 units from
    // either end.
    RectTransform* area = Node("Area", rt, At({0.5f, 0.5f}, {0, 0}, {p.size.x - handle, p.size.y}));
    Shape("Track", area, At({0.5f, 0.5f}, {0, 0}, {p.size.x - handle, 10}), SpriteShape::Square, kFaintWhite);
    RectTransform* fill = Node("Fill", area, At({0, 0.5f}, {0, 0}, {0, 10}));
    fill->SetAnchors({0, 0.5f}, {0, 0.5f});
    Image* fillImg = fill->gameObject()->AddComponent<Image>();
    fillImg->color = WORLD::WallsColor;
    fillImg->raycastTarget = false;
    RectTransform* knob = Node("Handle", area, At({0, 0.5f}, {0, 0}, {handle, handle}));
    Image* knobImg = knob->gameObject()->AddComponent<Image>();
    knobImg->shape = SpriteShape::Circle;
    knobImg->raycastTarget = false;
    s->fillRect = fill;
    s->handleRect = knob;
    s->targetGraphic = knobImg;
    return s;
}

// `box` is written without a null check, so the caller must pass the address of a variable.
// Content goes under that box, while the returned panel is what gets shown and hidden.
RectTransform* Dialog(const std::string& name, RectTransform* parent, Vector2 size, RectTransform** box) {
    RectTransform* panel = Panel(name, parent);
    // Unlike Shape, this leaves raycastTarget at its default, so the layer catches taps that miss
    // the box.
    Image* dim = Fill("Dim", panel)->gameObject()->AddComponent<Image>();
    dim->color = WithAlpha(WORLD::BgColor, 0.6f);
    *box = Node("Box", panel, At({0.5f, 0.5f}, {0, 0}, size));
    Image* bg = (*box)->gameObject()->AddComponent<Image>();
    bg->color = WORLD::BgColor;
    Shape("Edge", *box, At({0.5f, 1}, {0, 0}, {size.x, 8}, {0.5f, 1}), SpriteShape::Square, WORLD::WallsColor);
    return panel;
}

void Outline(RectTransform* parent, Color c, float thickness) {
    // Four bars; they stretch with the parent.
    auto bar = [&](const char* n, Vector2 amin, Vector2 amax, Vector2 size) {
        RectTransform* b = Node(n, parent, At({0, 0}, {0, 0}, size));
        // The point anchor from Node is replaced by a span along one edge. A zero size on that
        // axis then means the parent's full length, which is why the bars follow when the parent
        // is resized.
        b->SetAnchors(amin, amax);
        // At({0, 0}, ...) also put the pivot in the corner. Centring it makes the bar straddle the
        // edge: a thickness of 6 lies 3 units inside and 3 outside.
        b->pivot = {0.5f, 0.5f};
        Image* img = b->gameObject()->AddComponent<Image>();
        img->color = c;
        img->raycastTarget = false;
    };
    bar("Top", {0, 1}, {1, 1}, {0, thickness});
    bar("Bottom", {0, 0}, {1, 0}, {0, thickness});
    bar("Left", {0, 0}, {0, 1}, {thickness, 0});
    bar("Right", {1, 0}, {1, 1}, {thickness, 0});
}

RectTransform* HighlightFrame(RectTransform* parent) {
    // The 100 x 100 size is a starting value; the bars from Outline stretch with whatever size the
    // frame is given later.
    RectTransform* f = Node("HighlightingFrame", parent, At({0, 0}, {0, 0}, {100, 100}));
    Image* ring = f->gameObject()->AddComponent<Image>();
    ring->shape = SpriteShape::Square;
    ring->color = WithAlpha(Color::White(), 0.0f);
    ring->raycastTarget = false;
    Outline(f, WithAlpha(Color::White(), 0.85f), 6);
    f->gameObject()->SetActive(false);
    return f;
}

std::vector<std::pair<std::string, std::string>> NavigationAxes() {
    return {{"HorizontalPL0", "VerticalPL0"}, {"HorizontalPL1", "VerticalPL1"}};
}

NavigationScope* Navigable(RectTransform* panel, Selectable* first, std::function<void()> back) {
    auto* n = panel->gameObject()->AddComponent<NavigationScope>();
    n->firstSelected = first;
    n->onCancel = std::move(back);
    n->axes = NavigationAxes();
    auto* pad = panel->gameObject()->AddComponent<GamePadControlScript>();
    // Collects the controls that exist at this moment, so one added afterwards is not in the list.
    // PostRunKeys replaces the list to leave out the full-screen tap.
    panel->gameObject()->GetComponentsInChildren<Selectable>(pad->ButtonsToControl);
    // Created after the controls were collected and as the panel's last child, so the frame is
    // drawn over the buttons.
    pad->HighlightingFrame = HighlightFrame(panel);
    return n;
}

Color Opaque(Color c) {
    if (c.a >= 1) return c;
    // Both colours go in with alpha 1, leaving c.a as the weight alone. kFaintWhite, with alpha
    // 0.12, becomes 12% white over 88% background.
    Color o = WORLD::MixTwoColors(WithAlpha(c, 1), WithAlpha(WORLD::BgColor, 1), c.a);
    o.a = 1;
    return o;
}

// Build it before the texts it carries, or it would cover them.
Image* Backing(const std::string& name, RectTransform* parent, const Place& p) {
    Image* img = Node(name, parent, p)->gameObject()->AddComponent<Image>();
    img->color = WithAlpha(WORLD::BgColor, BackingAlpha);
    img->raycastTarget = false;
    return img;
}

Color WithAlpha(Color c, float a) {
    // Replaces the alpha and does not multiply it: WithAlpha(kFaintWhite, 1) is full white. `c` is
    // a copy, so the caller's colour keeps its own alpha.
    c.a = a;
    return c;
}

}  // namespace MenuLayout
