/*
 * Builds small trees of images and text under canvas groups and checks the alpha that reaches the
 * draw list. Images carry an id in their red channel, which fading leaves alone, so a map from red
 * to alpha tells which were drawn and how strongly. The tests cover nested groups, zero alpha, a
 * disabled group and a group on the canvas itself, and some also compare with the alpha computed
 * for an object directly.
 */
#include <map>
#include <string>

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// Each image is told apart in the draw list by its red component.
class CanvasGroupTest : public UITest {
protected:
    // The id must differ between the images of one test, or they would share a map entry. A null
    // parent places the image outside the test's panels.
    Image* Img(const std::string& name, float id, RectTransform* parent, float alpha = 1) {
        RectTransform* rt = Element(name, {0, 0, 100, 100}, parent);
        Image* im = rt->gameObject()->AddComponent<Image>();
        im->color = {id, 0, 0, alpha};
        return im;
    }
    // Drawn alpha by image id; missing when not drawn.
    static std::map<float, float> Alphas() {
        std::map<float, float> out;
        // The float keys are looked up exactly, which works because the same literal is stored as
        // the red component and used for the lookup. With a repeated id the last one drawn would
        // win.
        for (const DrawCommand& c : Draw())
            if (c.kind == DrawCommand::Kind::Shape) out[c.shape.color.r] = c.shape.color.a;
        return out;
    }
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownTheSubtree) {
    // panel (group 0.5) > card (group 0.5) > icon; panel > label; a sibling panel outside.
    RectTransform* panel = Element("panel", {0, 0, 500, 500});
    panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Img("panelBg", 0.1f, panel, 0.8f);
    Image* card = Img("card", 0.2f, panel);
    card->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Img("icon", 0.3f, card->rectTransform(), 0.6f);
    Text* label = Element("label", {0, 0, 100, 40}, panel)->gameObject()->AddComponent<Text>();
    label->SetText("12");
    label->color = {1, 1, 1, 0.5f};
    Img("outside", 0.4f, nullptr);

    const std::map<float, float> a = Alphas();
    // Own alpha times every group above: the background gets 0.8 * 0.5 = 0.4, the card 1 * 0.5 *
    // 0.5 = 0.25 and the icon 0.6 * 0.25 = 0.15.
    EXPECT_FLOAT_EQ(a.at(0.1f), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(a.at(0.2f), 0.25f);
    EXPECT_FLOAT_EQ(a.at(0.3f), 0.6f * 0.25f);
    EXPECT_FLOAT_EQ(a.at(0.4f), 1.0f) << "a sibling outside the group is untouched";
    int texts = 0;
    for (const DrawCommand& c : Draw())
        if (c.kind == DrawCommand::Kind::Text) {
            ++texts;
            EXPECT_FLOAT_EQ(c.text.color.a, 0.25f) << "texts fade too";
        }
    // Guards the loop above, which would pass without checking anything if the label were not
    // drawn.
    EXPECT_EQ(texts, 1);

    // The object's own group counts too: 0.5 on the card times 0.5 on the panel.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(card->gameObject()), 0.25f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel->gameObject()), 0.5f);
}

TEST_F(CanvasGroupTest, ZeroAlphaRemovesTheSubtreeFromDrawing) {
    RectTransform* panel = Element("panel", {0, 0, 500, 500});
    CanvasGroup* g = panel->gameObject()->AddComponent<CanvasGroup>();
    Img("bg", 0.1f, panel);
    Image* deep = Img("deep", 0.2f, Element("row", {0, 0, 10, 10}, panel));
    deep->gameObject()->AddComponent<CanvasGroup>()->alpha = 1;  // a group inside cannot bring it back
    Img("outside", 0.4f, nullptr);

    g->alpha = 0;
    std::map<float, float> a = Alphas();
    // Counts entries instead of reading an alpha, because the images must be absent, not drawn
    // with alpha 0.
    EXPECT_EQ(a.count(0.1f), 0u);
    EXPECT_EQ(a.count(0.2f), 0u);
    EXPECT_EQ(a.count(0.4f), 1u);

    // Fading back in draws them again.
    g->alpha = 0.3f;
    a = Alphas();
    EXPECT_FLOAT_EQ(a.at(0.1f), 0.3f);
    // The inner group's alpha of 1 leaves the outer 0.3 unchanged.
    EXPECT_FLOAT_EQ(a.at(0.2f), 0.3f);
}

TEST_F(CanvasGroupTest, ADisabledGroupDoesNotFade) {
    RectTransform* panel = Element("panel", {0, 0, 500, 500});
    CanvasGroup* g = panel->gameObject()->AddComponent<CanvasGroup>();
    g->alpha = 0.2f;
    Img("bg", 0.1f, panel);
    // The alpha stays at 0.2, so a result of 1 shows that the whole group is skipped.
    g->SetEnabled(false);
    EXPECT_FLOAT_EQ(Alphas().at(0.1f), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(panel->gameObject()), 1.0f);
}

TEST_F(CanvasGroupTest, AGroupOnTheCanvasFadesEverything) {
    canvas->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Img("a", 0.1f, nullptr);
    // One image is placed without a panel and one inside a panel, so the fade is seen at two
    // depths.
    Img("b", 0.2f, Element("panel", {0, 0, 10, 10}));
    const std::map<float, float> a = Alphas();
    EXPECT_FLOAT_EQ(a.at(0.1f), 0.5f);
    EXPECT_FLOAT_EQ(a.at(0.2f), 0.5f);
}

}  // namespace
