#include <gtest/gtest.h>

#include "locale/Text_Combiner.h"
#include "platform/render/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace {

class TextCombiner : public ::testing::Test {
protected:
    TextCombiner() { Screen::SetSize(1280, 720); }
    Engine engine;

    static RectTransform* Element(const std::string& name, RectTransform* parent, Vector2 at, Vector2 size = {200, 60}) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return rt;
    }
    // Everything that decides how the element looks on the screen.
    struct Look {
        Rect rect;  // pixels, axis-aligned
        float rotation, scale;
    };
    static Look LookOf(const RectTransform* rt) { return {rt->ScreenRect(), rt->WorldRotation(), rt->WorldScale()}; }
    static void ExpectSameLook(const RectTransform* rt, const Look& was, const char* what) {
        const Look now = LookOf(rt);
        EXPECT_NEAR(now.rect.x, was.rect.x, 1e-2f) << what;
        EXPECT_NEAR(now.rect.y, was.rect.y, 1e-2f) << what;
        EXPECT_NEAR(now.rect.width, was.rect.width, 1e-2f) << what;
        EXPECT_NEAR(now.rect.height, was.rect.height, 1e-2f) << what;
        EXPECT_NEAR(now.rotation, was.rotation, 1e-3f) << what;
        EXPECT_NEAR(now.scale, was.scale, 1e-5f) << what;
    }
};

// Gathered in array order under the container, each looking as it did:
// from under a panel that is moved, scaled and turned, stretched across its
// parent, or anchored to a corner, into a container that is itself
// stretched, off-centre, scaled and turned.
TEST_F(TextCombiner, GathersTheTextsInOrderLookingAsBefore) {
    Canvas* canvas = Canvas::Create("Canvas");
    RectTransform* root = canvas->GetComponent<RectTransform>();
    RectTransform* other = Element("Other", root, {300, -150}, {600, 400});
    other->transform()->SetLocalScale({1.5f, 1.5f, 1});
    other->transform()->SetLocalRotation(30);
    other->transform()->SetLocalPosition({20, -10, 0});  // an animation's offset
    RectTransform* title = Element("Title", other, {-120, 90});
    RectTransform* hint = Element("Hint", root, {250, -120});
    hint->SetAnchors({0, 1}, {0, 1});
    hint->pivot = {0, 1};
    RectTransform* footer = Element("Footer", other, {10, 30}, {-40, 40});
    footer->SetAnchors({0, 0}, {1, 0});
    const Look titleWas = LookOf(title), hintWas = LookOf(hint), footerWas = LookOf(footer);

    SceneManager& sm = SceneManager::Get();
    sm.BeginBuild();
    RectTransform* panel = Element("Panel", root, {-200, 100}, {-400, -300});
    panel->SetAnchors({0, 0}, {1, 1});
    panel->transform()->SetLocalScale({0.8f, 0.8f, 1});
    panel->transform()->SetLocalRotation(-10);
    auto* combiner = panel->gameObject()->AddComponent<Text_Combiner>();
    combiner->AllTextChildrens = {hint, title, footer};
    sm.EndBuild();

    ASSERT_EQ(panel->transform()->childCount(), 3);
    EXPECT_EQ(panel->transform()->GetChild(0), hint->transform());
    EXPECT_EQ(panel->transform()->GetChild(1), title->transform());
    EXPECT_EQ(panel->transform()->GetChild(2), footer->transform());
    EXPECT_EQ(other->transform()->childCount(), 0);
    ExpectSameLook(hint, hintWas, "Hint");
    ExpectSameLook(title, titleWas, "Title");
    ExpectSameLook(footer, footerWas, "Footer");
    EXPECT_EQ(title->transform()->localPosition().x, 0.0f);  // the layout places it, not the transform
    EXPECT_EQ(title->transform()->localPosition().y, 0.0f);

    // From now on they move with the container.
    const float x = title->ScreenRect().center().x;
    panel->anchoredPosition += Vector2{50, 0};
    EXPECT_GT(title->ScreenRect().center().x, x + 10);
}

// Only the first enable gathers; an element taken elsewhere afterwards stays
// there, and one destroyed before the gathering is skipped.
TEST_F(TextCombiner, GathersOnceAndSkipsDestroyedTexts) {
    RectTransform* kept = Element("Kept", nullptr, {10, 20});
    RectTransform* gone = Element("Gone", nullptr, {30, 40});
    RectTransform* panel = Element("Panel", nullptr, {0, 0});
    panel->gameObject()->SetActive(false);
    auto* combiner = panel->gameObject()->AddComponent<Text_Combiner>();
    combiner->AllTextChildrens = {gone, kept};
    Destroy(gone->gameObject());
    engine.RunFrame(1.0f / 60.0f);

    panel->gameObject()->SetActive(true);
    ASSERT_EQ(panel->transform()->childCount(), 1);
    EXPECT_EQ(panel->transform()->GetChild(0), kept->transform());

    kept->transform()->SetParent(nullptr, false);
    panel->gameObject()->SetActive(false);
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(panel->transform()->childCount(), 0);
    EXPECT_EQ(kept->transform()->parent(), nullptr);
}

}  // namespace
