/*
 * Builds small UI trees, turns them into a flat draw list with UIDraw::Build and inspects the
 * commands, so nothing has to be rendered. The order of the list is the drawing order, and clips
 * appear in it as begin and end commands around what they affect. Positions in the commands are in
 * pixels: at 1280 x 720 a UI unit is 720 / 1080 = 2/3 of a pixel, which explains many of the
 * expected numbers.
 */
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace {

class UIDrawTest : public UITest {
protected:
    Image* Img(const std::string& name, Rect r, RectTransform* parent = nullptr) {
        return Element(name, r, parent)->gameObject()->AddComponent<Image>();
    }
    // The result points into `l`, so the list has to outlive it. Tests that read the commands keep
    // the list in a local; those that just count them may pass a temporary.
    static std::vector<const DrawCommand*> Shapes(const DrawList& l) {
        std::vector<const DrawCommand*> out;
        for (const DrawCommand& c : l)
            if (c.kind == DrawCommand::Kind::Shape) out.push_back(&c);
        return out;
    }
};

// drawnAmount is what must arrive in the command. It differs from amount where the input is
// clamped or where no fill method applies.
struct FillCase {
    FillMethod method;
    float amount;
    bool fromEnd;
    float drawnAmount;
};

TEST_F(UIDrawTest, ImagesCarryTheirFillIntoTheDrawList) {
    Screen::SetSize(1280, 720);  // 2/3 of a pixel per unit
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0.3f, false, 0.3f},
        {FillMethod::Horizontal, 0.75f, true, 0.75f},
        {FillMethod::Vertical, 0.5f, false, 0.5f},
        {FillMethod::Radial360, 0.25f, true, 0.25f},
        {FillMethod::Radial360, 1.7f, false, 1.0f},  // clamped
        {FillMethod::None, 0.2f, false, 1.0f},       // no fill method: the whole shape
    };
    for (const FillCase& c : cases) {
        // The rect's centre is (600, 300) and its size 600 x 300. Times 2/3 this gives the centre
        // (400, 200) and the size 400 x 200 checked below.
        Image* im = Img("im", {300, 150, 600, 300});
        im->shape = SpriteShape::Ring;
        im->fillMethod = c.method;
        im->fillAmount = c.amount;
        im->fillFromEnd = c.fromEnd;
        im->ringThickness = 0.3f;
        const DrawList l = Draw();
        // An assert, because the next line reads the first element.
        ASSERT_EQ(Shapes(l).size(), 1u);
        const DrawShape& s = Shapes(l)[0]->shape;
        EXPECT_EQ(s.shape, SpriteShape::Ring);
        EXPECT_EQ(s.fill, c.method);
        EXPECT_FLOAT_EQ(s.fillAmount, c.drawnAmount);
        EXPECT_EQ(s.fillFromEnd, c.fromEnd);
        EXPECT_FLOAT_EQ(s.ringThickness, 0.3f);
        EXPECT_FLOAT_EQ(s.center.x, 400);
        EXPECT_FLOAT_EQ(s.center.y, 200);
        EXPECT_FLOAT_EQ(s.size.x, 400);
        EXPECT_FLOAT_EQ(s.size.y, 200);
        // Images of earlier cases stay in the tree, so each is switched off to leave exactly one
        // shape for the next case.
        im->gameObject()->SetActive(false);
    }
}

TEST_F(UIDrawTest, AnEmptyFillDrawsNothing) {
    Image* im = Img("timer", {0, 0, 100, 100});
    im->fillMethod = FillMethod::Horizontal;
    im->fillAmount = 0;
    // At zero the command is left out altogether instead of being emitted with an empty fill; one
    // percent is enough to bring it back.
    EXPECT_TRUE(Shapes(Draw()).empty());
    im->SetFillAmount(0.01f);
    EXPECT_EQ(Shapes(Draw()).size(), 1u);
}

TEST_F(UIDrawTest, CanvasesBySortingOrderThenHierarchyDepthFirst) {
    // Ids in the red channel, in the order they must be drawn.
    Canvas* top = Canvas::Create("top", 5);  // created first of the two extra canvases, drawn last
    // The fixture's own canvas has to sort between -1 and 5: its ids 0.2 to 0.6 come after the 0.1
    // of this canvas and before the 0.7 of the top one.
    Canvas* bottom = Canvas::Create("bottom", -1);
    // Returns the new element's transform, so that it can serve as the parent of the next.
    auto img = [&](float id, RectTransform* parent) {
        Image* im = Element("e", {0, 0, 10, 10}, parent)->gameObject()->AddComponent<Image>();
        im->color = {id, 0, 0, 1};
        return im->rectTransform();
    };
    img(0.1f, bottom->GetComponent<RectTransform>());
    // A parent is drawn before its children, and a whole branch before the next sibling: a, then
    // a1 with its child 0.4, then 0.5, and 0.6 after everything under a.
    RectTransform* a = img(0.2f, root());
    RectTransform* a1 = img(0.3f, a);
    img(0.4f, a1);
    img(0.5f, a);
    RectTransform* hidden = img(0.9f, a);
    hidden->gameObject()->SetActive(false);
    img(0.95f, hidden);  // under an inactive parent
    img(0.6f, root());
    img(0.7f, top->GetComponent<RectTransform>());
    // Here the object stays active and the component alone is disabled, which must also keep it
    // out of the list.
    Image* off = img(0.8f, root())->GetComponent<Image>();
    off->SetEnabled(false);
    // This graphic takes part in the tree but must add no shape; a shape from it would show up as
    // an extra entry in the order.
    Element("empty", {0, 0, 10, 10})->gameObject()->AddComponent<NonDrawingGraphic>();

    std::vector<float> order;
    const DrawList l = Draw();
    for (const DrawCommand* c : Shapes(l)) order.push_back(c->shape.color.r);
    EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f}));
}

TEST_F(UIDrawTest, TextsFillTheirRectAtTheScaledFontSize) {
    Screen::SetSize(1280, 720);
    RectTransform* panel = Element("panel", {0, 0, 1200, 600});
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});  // a panel growing in, pivot at its corner
    // Panel scale and screen scale multiply: 0.5 * 2/3 = 1/3. The left edge goes from 300 to 100,
    // the width from 600 to 200 and the font size from 60 to 20 pixels.
    Text* t = Element("label", {300, 150, 600, 90}, panel)->gameObject()->AddComponent<Text>();
    t->SetText("01:05\nBEST");
    t->fontSize = 60;
    t->alignment = Text::Align::Right;
    t->color = {1, 0.5f, 0, 0.8f};

    const DrawList l = Draw();
    // The panel has no graphic of its own, so the text is the sole command.
    ASSERT_EQ(l.size(), 1u);
    ASSERT_EQ(l[0].kind, DrawCommand::Kind::Text);
    const DrawText& d = l[0].text;
    EXPECT_EQ(d.text, "01:05\nBEST");
    EXPECT_FLOAT_EQ(d.pixelSize, 60 * 0.5f * 720 / 1080);
    EXPECT_EQ(d.align, 2);
    EXPECT_FLOAT_EQ(d.color.a, 0.8f);
    const Rect r = t->rectTransform()->ScreenRect();
    EXPECT_FLOAT_EQ(d.box.x, r.x);
    EXPECT_FLOAT_EQ(d.box.y, r.y);
    EXPECT_FLOAT_EQ(d.box.width, r.width);
    EXPECT_FLOAT_EQ(d.box.height, r.height);
    EXPECT_NEAR(d.box.x, 100, 1e-3f);
    EXPECT_NEAR(d.box.width, 200, 1e-3f);

    t->SetText("");
    EXPECT_TRUE(Draw().empty()) << "an empty text draws nothing";
}

TEST_F(UIDrawTest, MasksClipTheirChildrenAndRestoreTheOuterClip) {
    RectTransform* view = Element("view", {100, 100, 800, 400});
    view->gameObject()->AddComponent<RectMask>();
    view->gameObject()->AddComponent<Image>()->color = {0.1f, 0, 0, 1};
    // Counted from the view's corner, this rect spans x 700 to 1100 on screen, while the view ends
    // at 900. The overlap is 200 wide.
    RectTransform* inner = Element("inner", {600, 0, 400, 200}, view);  // pokes out of the view
    inner->gameObject()->AddComponent<RectMask>();
    Img("deep", {0, 0, 50, 50}, inner)->color = {0.2f, 0, 0, 1};
    Img("after", {0, 0, 50, 50}, view)->color = {0.3f, 0, 0, 1};
    Img("outside", {0, 0, 50, 50})->color = {0.4f, 0, 0, 1};

    const DrawList l = Draw();
    std::vector<std::string> seq;
    for (const DrawCommand& c : l) {
        // Adding a half before the cast rounds to the nearest number, so a product slightly below
        // a whole one still gives the right digit.
        if (c.kind == DrawCommand::Kind::Shape) seq.push_back(std::to_string(static_cast<int>(c.shape.color.r * 10 + 0.5f)));
        if (c.kind == DrawCommand::Kind::ClipBegin)
            seq.push_back("clip " + std::to_string(static_cast<int>(c.clip.x)) + "," +
                          std::to_string(static_cast<int>(c.clip.width)));
        if (c.kind == DrawCommand::Kind::ClipEnd) seq.push_back("end");
    }
    // The view's own background is not clipped by it; the inner mask clips to
    // the overlap (700..900) and gives the view's clip back when it ends.
    EXPECT_EQ(seq, (std::vector<std::string>{"1", "clip 100,800", "clip 700,200", "2", "clip 100,800", "3", "end", "4"}));
}

}  // namespace
