/*
 * Builds the gallery's object tree in code and wires it to one Unit_Data_Script, which is returned
 * to the caller. Each slot gets a camera picture, a placeholder, a tap area and a description
 * card, all laid in a scrolling strip. The script reaches them through parallel lists indexed by
 * slot, and scrolling, taps and the way back call into it.
 */
#include "menus/GalleryTemplates.h"

#include "menus/Description_Script.h"
#include "menus/MenuLayout.h"
#include "menus/Unit_Data_Script.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CameraView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "world/WORLD.h"

namespace GalleryTemplates {

namespace {
using namespace MenuLayout;
using L = Locally_Manager::LType;
using Case = Locally_Text_Script::CaseType;

constexpr float kPicture = 400;  // a slot's picture, square
constexpr float kStripHeight = 980;

Description_Script* Card(RectTransform* slot, int unit) {
    // The offset is -320: half the picture, 200, and 120 more, which brings the card under the
    // picture.
    RectTransform* card = Node("Description", slot, At({0.5f, 0.5f}, {0, -kPicture / 2 - 120}, {kPicture, 210}));
    card->gameObject()->AddComponent<CanvasGroup>();
    Image* bg = card->gameObject()->AddComponent<Image>();
    bg->color = WithAlpha(Color::White(), 0.08f);
    bg->raycastTarget = false;
    auto* d = card->gameObject()->AddComponent<Description_Script>();
    // The number is cast unchecked, so the caller must pass a value that UnitType has.
    d->Unit = static_cast<Description_Script::UnitType>(unit);
    d->NameText = Label("Name", card, At({0.5f, 1}, {0, -40}, {kPicture - 20, 60}), "", 44);
    d->TypeText = Label("Type", card, At({0.5f, 1}, {0, -95}, {kPicture - 20, 44}), "", 30, WithAlpha(Color::White(), 0.8f));
    d->LivesText = Label("Lives", card, At({0.5f, 1}, {0, -137}, {kPicture - 20, 44}), "", 30, WithAlpha(Color::White(), 0.8f));
    d->MassText = Label("Mass", card, At({0.5f, 1}, {0, -179}, {kPicture - 20, 44}), "", 30, WithAlpha(Color::White(), 0.8f));
    return d;
}
}  // namespace

Unit_Data_Script* Gallery(const std::vector<Camera*>& cameras, const std::vector<int>& units) {
    SceneManager& sm = SceneManager::Get();
    // Paired with EndBuild at the end; an early return added in between would have to close the
    // build too.
    sm.BeginBuild();
    Canvas* canvas = MenuCanvas("Gallery", 10);
    RectTransform* root = canvas->GetComponent<RectTransform>();
    RectTransform* screen = Fill("GalleryScreen", root);
    auto* u = screen->gameObject()->AddComponent<Unit_Data_Script>();

    // The strip: a sideways scrolling row as wide as the screen.
    RectTransform* strip = Node("ScrollView", screen, At({0.5f, 0.5f}, {0, -20}, {0, kStripHeight}));
    // Replaces the point anchor with one that stretches across the parent, so the width of 0 given
    // above means exactly the parent's width.
    strip->SetAnchors({0, 0.5f}, {1, 0.5f});
    strip->gameObject()->AddComponent<NonDrawingGraphic>();
    ScrollRect* scroll = strip->gameObject()->AddComponent<ScrollRect>();
    // The first and last slot centres both lie FirstSlotX from an end of the row; thirteen slots
    // have twelve gaps between them.
    const float width = 2 * Unit_Data_Script::FirstSlotX + Unit_Data_Script::SlotSpacing * (Unit_Data_Script::Slots - 1);
    // Anchor and pivot are both at the left edge, so the row extends to the right from the strip's
    // left side.
    RectTransform* content = Node("Content", strip, At({0, 0.5f}, {0, 0}, {width, kStripHeight}, {0, 0.5f}));
    scroll->content = content;
    scroll->onValueChanged = [u](Vector2) { u->OnScrollChanged(); };
    u->ScrollView = scroll;

    // Each pass adds exactly one entry to each of the script's lists, null or not, so index i
    // means the same slot in all of them. Skipping an entry would shift the slots after it.
    for (int i = 0; i < Unit_Data_Script::Slots; ++i) {
        const float x = Unit_Data_Script::FirstSlotX + Unit_Data_Script::SlotSpacing * static_cast<float>(i);
        RectTransform* slot = Node("Slot " + std::to_string(i), content, At({0, 0.5f}, {x, 120}, {kPicture, kPicture}));
        RectTransform* picture = Node("RawImage", slot, At({0.5f, 0.5f}, {0, 0}, {kPicture, kPicture}));
        CameraView* view = picture->gameObject()->AddComponent<CameraView>();
        // A list shorter than the slots is allowed: the slots left over get no camera.
        view->source = i < static_cast<int>(cameras.size()) ? cameras[static_cast<size_t>(i)] : nullptr;
        // The picture itself is the camera's; the UI only frames it.
        Outline(picture, WithAlpha(Color::White(), 0.25f), 4);
        u->Cameras.push_back(view->source.get());
        u->RawImages.push_back(picture->gameObject());
        u->RawImagesTransform.push_back(picture);

        RectTransform* empty = Node("Empty_und", slot, At({0.5f, 0.5f}, {0, 0}, {kPicture, kPicture}));
        Image* emptyBg = empty->gameObject()->AddComponent<Image>();
        emptyBg->color = WithAlpha(Color::White(), 0.05f);
        // Neither the placeholder's background nor the card's takes pointer hits, which leaves
        // them to the tap area and the strip.
        emptyBg->raycastTarget = false;
        Outline(empty, WithAlpha(Color::White(), 0.12f), 4);
        Image* lock = Shape("Lock", empty, At({0.5f, 0.5f}, {0, 30}, {90, 90}), SpriteShape::Ring, WithAlpha(Color::White(), 0.2f));
        lock->ringThickness = 0.25f;
        Shape("LockBody", empty, At({0.5f, 0.5f}, {0, -20}, {130, 100}), SpriteShape::Square, WithAlpha(Color::White(), 0.2f));
        u->Empty_und.push_back(empty->gameObject());

        // Made after the picture and the placeholder, so it lies over both and one button serves
        // the slot whichever of them is showing.
        RectTransform* tap = Node("Tap", slot, At({0.5f, 0.5f}, {0, 0}, {kPicture, kPicture}));
        tap->gameObject()->AddComponent<NonDrawingGraphic>();
        Button* button = tap->gameObject()->AddComponent<Button>();
        // The index is captured by value, as each button must keep its own slot number after the
        // loop moves on.
        button->onClick = [u, i] { u->ShowUnitsDescriptions(i); };
        u->Units_DescriptionsButtons.push_back(button);

        // A slot with no entry in units gets unit 0.
        u->Units_Descriptions.push_back(Card(slot, i < static_cast<int>(units.size()) ? units[static_cast<size_t>(i)] : 0));
    }

    // Over slot 1; with only the first slot open it moves to that one.
    u->Tap_For_Description = Node("Tap_For_Description", content,
                                  At({0, 0.5f}, {Unit_Data_Script::FirstSlotX + Unit_Data_Script::SlotSpacing, -150},
                                     {kPicture, 70}));
    u->TapForDescriptionText = u->Tap_For_Description->gameObject()->AddComponent<Text>();
    u->TapForDescriptionText->SetText(Row(L::TapForDescription));
    u->TapForDescriptionText->fontSize = 36;
    // The hint is made after the slots and so lies over them; it must not catch the pointer meant
    // for what is below.
    u->TapForDescriptionText->raycastTarget = false;

    Label("Title", screen, At({0.5f, 1}, {0, -40}, {900, 90}, {0.5f, 1}), Row(L::Gallery), 60);
    Button* back = MakeTextButton("Back", screen, At({0, 1}, {40, -40}, {260, 90}, {0, 1}), Row(L::back, Case::UPPER),
                                  kFaintWhite, [u] { u->GoToMain_Menu(); }, 38)
                       .button;
    // Given the same action as the button's click, so both ways out of the gallery end in
    // GoToMain_Menu.
    Navigable(screen, back, [u] { u->GoToMain_Menu(); });
    sm.EndBuild();
    return u;
}

}  // namespace GalleryTemplates
