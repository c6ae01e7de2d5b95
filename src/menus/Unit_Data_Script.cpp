/*
 * Runs the gallery, a strip of slots that each show an enemy or a boss through a camera of its
 * own. Start registers the cameras, works out which units are unlocked and switches the slots to
 * match. Update then switches slots as their pictures enter and leave the screen, glides the
 * strip, throws enemies past their cameras and times the tap hint. One slot index runs through
 * Units and the arrays of pictures, cameras, buttons and descriptions, so their order must agree.
 * NumInMass is a different index, into DoEnemy or the bosses.
 */
#include "menus/Unit_Data_Script.h"

#include <cmath>

#include "bosses/Boss_Script.h"
#include "menus/Description_Script.h"
#include "interiors/InteriorPool.h"
#include "objects/EnemyPool.h"
#include "platform/core/Log.h"
#include "platform/core/Smoothing.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/services/Analytics.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"
#include "world/SceneNumbers.h"
#include "world/WORLD.h"

namespace {
void Show(GameObject* g, bool on) {
    // Acts only on a change, so repeated calls do not set off the object's enable and disable
    // callbacks again.
    if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

std::vector<Unit_Data_Script::UnitS> Unit_Data_Script::BuildUnits() {
    const int L = Points_Manager::SkillPointLevel;
    using T = UnitType;
    // The order here is the slot order, and Enable means unlocked. The level tests are strict: L >
    // 2 opens the first boss at level 3. Update also relies on slots 0 and 3 holding enemies 0 and
    // 2.
    return {
        {T::Enemy, 0, Points_Manager::TotalSCORE > 0},
        {T::Enemy, 1, WORLD::EnemyMineCondition()},
        {T::Boss, 0, L > 2},
        {T::Enemy, 2, WORLD::BombEnemyCondition()},
        {T::Boss, 1, L > 4},
        {T::Enemy, 3, L > 5},
        {T::Boss, 2, L > 6},
        {T::Enemy, 4, L > 7},
        {T::Boss, 3, L > 8},
        {T::Boss, 4, L > 10},
        {T::Boss, 5, L > 12},
        {T::Enemy, 5, L > 13},
        {T::Boss, 6, L > 14},
    };
}

void Unit_Data_Script::ResetTapForDescription() {
    // Start looks at TapForDescriptionFromSave as well as the stored value, so both are cleared;
    // either one left set would bring back the long wait for the hint.
    AlreadyTapForDescription = false;
    TapForDescriptionFromSave = false;
    KeyValueStore::Global().SetInt(WORLD::MyPP::TapForDescription, 0);
}

// ---- creation ----------------------------------------------------------------------------

void Unit_Data_Script::Start() {
    Resolution = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Screen::SetTargetFrameRate(60);
    if (!ScreenVisitGallery) {
        ScreenVisitGallery = true;
        Analytics::ScreenVisit("Gallery");
    }
    // The world's cameras until now belonged to another scene; the screen
    // bounds are measured with the gallery's main camera.
    WORLD::MyCameras.clear();
    WORLD::MyCamerasTransform.clear();
    SetScreenBounds();
    if (ScrollView) ScrollView->SetNormalizedPosition({0.05f, 0});
    WORLD::MyCameras = Cameras;
    WORLD::MyCamerasTransform.clear();
    // A missing camera keeps its place as null, so this list has the same indices as Cameras.
    for (Camera* c : Cameras) WORLD::MyCamerasTransform.push_back(c ? c->transform() : nullptr);
    Bosses_Script.clear();
    // Null entries stay here too, because NumInMass indexes this list.
    for (GameObject* b : Bosses) Bosses_Script.push_back(b ? b->GetComponent<Boss_Script>() : nullptr);

    Units = BuildUnits();
    DoEnemy.fill(true);
    for (size_t i = 0; i < Units.size() && i < Empty_und.size(); ++i) {
        const bool on = Units[i].Enable;
        // The placeholder shows exactly when the unit is locked, the opposite of the picture and
        // camera that SwitchSlot handles.
        Show(Empty_und[i], !on);
        SwitchSlot(i, on);
    }

    if (TapForDescriptionFromSave || KeyValueStore::Global().GetInt(WORLD::MyPP::TapForDescription, 0) == 1) {
        TapForDescriptionFromSave = true;
        // A player who has opened a description before knows the gesture, so the hint holds back
        // for a random time of 5 to 20 seconds.
        TimeToTapForDescription = static_cast<float>(WORLD::RandRange(5, 20));
    }
    if (!AlreadyTapForDescription && TapForDescriptionText) TapForDescriptionText->SetAlpha(0);

    int unlocked = 0;
    for (size_t i = 0; i < Units.size(); ++i) {
        unlocked += Units[i].Enable ? 1 : 0;
        if (i < Units_DescriptionsButtons.size() && Units_DescriptionsButtons[i])
            Units_DescriptionsButtons[i]->interactable = Units[i].Enable;
    }
    // With a single unit unlocked the hint moves one slot left of its layout place, so that it
    // does not point at a locked one.
    if (unlocked == 1 && Tap_For_Description) Tap_For_Description->anchoredPosition.x -= SlotSpacing;

    // A missing specimen is only logged; the rest of the gallery is set up all the same.
    for (const InteriorSpecimen& s : Interiors)
        if (!InteriorPool::Get(s.type, s.at, 0, 1, -1)) Debug::LogWarning("Gallery: no specimen in the pool");

    // From skill level 14 nine RR burst outward from slot 11's camera.
    if (Points_Manager::SkillPointLevel >= 14 && Cameras.size() > 11 && Cameras[11]) {
        const Vector3 c = Cameras[11]->transform()->position();
        for (int m = 0; m < 3; ++m)
            for (int a = -1; a <= 1; ++a) {
                // The nine stand in a 3 by 3 grid, one unit apart, around the camera's centre.
                const Vector2 at{c.x + static_cast<float>(m - 1), c.y + static_cast<float>(a)};
                const Vector2 away = at - c.xy();
                // The middle one (m = 1, a = 0) has no direction; the test avoids dividing by zero
                // and leaves it without a push. The one at m = 2, a = 0 gets (1, 0), a push of
                // 5000 to the right.
                const Vector2 dir = away.magnitude() > 0 ? away / away.magnitude() : Vector2{};
                EnemyPool::Get(static_cast<int>(EnemyScript::EnemyType::RR), at, 0, dir * 5000.0f);
            }
    }
}

void Unit_Data_Script::OnDestroy() {
    // The slot cameras go with the scene: nobody may look through them after.
    if (WORLD::MyCameras == Cameras) {
        // Cleared only while the list is still the gallery's own, so cameras that another scene
        // has registered in the meantime stay.
        WORLD::MyCameras.clear();
        WORLD::MyCamerasTransform.clear();
    }
}

// The pictures' screen rectangle with half a slot's room on each side.
void Unit_Data_Script::SetScreenBounds() {
    WORLD::GetWorldScreenWH(WORLD::WScreenWidth, WORLD::WScreenHeight);
    float d = 0;
    // The distance on screen between two neighbouring pictures; it stays 0 with fewer than two.
    if (RawImagesTransform.size() > 1 && RawImagesTransform[0] && RawImagesTransform[1])
        d = RawImagesTransform[1]->ScreenRect().center().x - RawImagesTransform[0]->ScreenRect().center().x;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // With a width of 1000 and a spacing of 300 this runs from -150 to 1150. Update tests a
    // picture's centre, so a picture up to one spacing wide is fully out of sight before its slot
    // goes off.
    ScreenBounds = Rect{-d / 2, 0, w + d, h};
}

void Unit_Data_Script::SwitchSlot(size_t i, bool on) {
    if (i < Slots) slotsOn_[i] = on;
    if (i < RawImages.size()) Show(RawImages[i], on);
    if (i < Cameras.size() && Cameras[i]) Show(Cameras[i]->gameObject(), on);
    // A slot without a unit still has its picture and camera switched; only the unit's own part is
    // left out.
    if (i >= Units.size()) return;
    const UnitS& u = Units[i];
    if (u.Type == UnitType::Enemy) {
        // An enemy has no object of its own here: the flag lets Update throw it or not.
        if (u.NumInMass >= 0 && u.NumInMass < EnemyFlags) DoEnemy[static_cast<size_t>(u.NumInMass)] = on;
    } else if (u.NumInMass >= 0 && static_cast<size_t>(u.NumInMass) < Bosses_Script.size()) {
        // Only the script is switched; the boss's object stays active.
        if (Boss_Script* b = Bosses_Script[static_cast<size_t>(u.NumInMass)]) b->SetEnabled(on);
    }
}

// ---- each frame ----------------------------------------------------------------------------

void Unit_Data_Script::Update() {
    // The boss objects wait for the first Update. By then Start has set which boss scripts are
    // enabled, so a locked boss does not wake with its script running.
    if (!Init) {
        Init = true;
        for (GameObject* b : Bosses)
            if (b && !b->activeSelf()) b->SetActive(true);
    }
    // A back press that something else has already used must not leave the gallery as well.
    if (!EventSystem::BackTaken() &&
        (Input::GetButtonDown(7) || Input::GetButtonDown(9) || Input::GetKeyDown(KeyCode::Escape)))
        GoToMain_Menu();
    ++WORLD::FrameCount;

    for (size_t i = 0; i < Units.size() && i < RawImagesTransform.size(); ++i) {
        // Locked slots are passed over, so scrolling cannot switch them on.
        if (!Units[i].Enable || !RawImagesTransform[i]) continue;
        const bool inside = ScreenBounds.Contains(RawImagesTransform[i]->ScreenRect().center());
        if (inside != slotsOn_[i]) SwitchSlot(i, inside);
    }

    const float dt = Time::deltaTime();
    if (ScrollView && ScrollAnimation) {
        Vector2 p = ScrollView->normalizedPosition();
        p = Smoothing::SmoothDamp(p, TargetPos, SVelocity, 0.1f, dt);
        // Damping never quite arrives, so the last thousandth is jumped and the glide ends. Only x
        // is compared, because the strip runs sideways and the target's y is 0.
        if (std::fabs(p.x - TargetPos.x) < 0.001f) {
            p = TargetPos;
            ScrollAnimation = false;
        }
        ScrollView->SetNormalizedPosition(p);
    }

    if (ScrollView) {
        const Vector2 now = ScrollView->normalizedPosition();
        // The limit is on the squared distance, so a move of more than 0.000001 of the strip
        // counts as scrolling.
        if ((now - ScrollViewNormalizedPositionOld).sqrMagnitude() > 1e-12f) {
            ScrollViewNormalizedPositionOld = now;
            if (!ChangeButtonsEnable) {
                ChangeButtonsEnable = true;
                // While the strip moves, a press is part of a drag and should open nothing. The
                // buttons return in the first frame without movement, and the flag keeps each
                // switch to one call.
                SetButtons(false);
            }
        } else if (ChangeButtonsEnable) {
            ChangeButtonsEnable = false;
            SetButtons(true);
        }
    }

    const Vector2 res{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    if (res.x != Resolution.x || res.y != Resolution.y) {
        Resolution = res;
        // The bounds are in screen pixels, so a new window size or a rotation makes the old ones
        // useless.
        SetScreenBounds();
    }

    if (Units.size() > 3 && Cameras.size() > 3) {
        // The flags go by NumInMass and not by slot, hence DoEnemy[2] for slot 3 below. While a
        // slot is off its countdown stands still and resumes where it stopped.
        if (Units[0].Enable && DoEnemy[0])
            BasicEnemyTime = ThrowThisEnemy(EnemyScript::EnemyType::Box, TimeToBasicEnemy, BasicEnemyTime, ThrowForce, Cameras[0]);
        if (Units[3].Enable && DoEnemy[2])
            BombEnemyTime = ThrowThisEnemy(EnemyScript::EnemyType::Bomb, TimeToBombEnemy, BombEnemyTime, ThrowForce, Cameras[3]);
    }

    if (!Units.empty() && Units[0].Enable && !AlreadyTapForDescription && TimeToTapForDescription > -1) {
        // The clock runs on below zero to fade the hint in: at -0.25 s the alpha is 0.3125, from
        // -0.5 s on it is the full 0.625, and after -1 s the clock stops.
        if (TimeToTapForDescription < 0 && TapForDescriptionText)
            TapForDescriptionText->SetAlpha(0.625f * Mathf::Clamp01(-2 * TimeToTapForDescription));
        TimeToTapForDescription -= dt;
    }
    KeepSelectionInView();
}

void Unit_Data_Script::SetButtons(bool on) {
    // Turning the buttons on again must not open locked units, so Enable has the last word.
    for (size_t i = 0; i < Units_DescriptionsButtons.size() && i < Units.size(); ++i)
        if (Button* b = Units_DescriptionsButtons[i]) b->interactable = on && Units[i].Enable;
}

// The keys move between the slots' buttons; the strip follows the selection.
void Unit_Data_Script::KeepSelectionInView() {
    const Selectable* s = EventSystem::currentSelected();
    // Only a change of selection starts a glide. Without this the strip would be pulled back every
    // frame and could not be dragged away from the selected slot.
    if (s == lastSelected_ || !ScrollView || !s) {
        lastSelected_ = s;
        return;
    }
    lastSelected_ = s;
    for (size_t i = 0; i < Units_DescriptionsButtons.size(); ++i) {
        if (Units_DescriptionsButtons[i] != s) continue;
        ScrollAnimation = true;
        // Spreads the slots evenly over 0..1: of 13 slots, index 6 lands at 0.5. A single slot
        // gives 0 and avoids dividing by zero.
        TargetPos = {Slots > 1 ? static_cast<float>(i) / static_cast<float>(Slots - 1) : 0, 0};
        // Speed left over from an earlier glide would carry the strip off toward the old target.
        SVelocity = {};
    }
}

float Unit_Data_Script::ThrowThisEnemy(EnemyScript::EnemyType type, float interval, float countdown, float force,
                                       const Camera* camera) {
    if (countdown <= 0 && camera) {
        const float a = WORLD::RandRange(-360.0f, 360.0f) * Mathf::Deg2Rad;
        const Vector2 c = camera->transform()->position().xy();
        // Starts at a random point on a circle of radius 4 around the camera's centre.
        const Vector2 at{c.x + 4 * std::cos(a), c.y + 4 * std::sin(a)};
        const Vector2 toward = c - at;
        const float len = toward.magnitude();
        // Dividing by the length makes the push equally strong from every angle, so the enemy
        // crosses the picture's middle at the same force each time.
        EnemyPool::Get(static_cast<int>(type), at, 0, len > 0 ? toward * (force / len) : Vector2{});
        // The next wait is random between half the interval and all of it: 3 to 6 s for an
        // interval of 6.
        countdown = WORLD::RandRange(interval / 2, interval);
    }
    // The caller has to store the result, as the countdown is kept nowhere else.
    return countdown - Time::deltaTime();
}

// ---- the player's taps ---------------------------------------------------------------------

void Unit_Data_Script::ShowUnitsDescriptions(int) {
    if (Tap_For_Description) Tap_For_Description->gameObject()->SetActive(false);
    AlreadyTapForDescription = true;
    // The tap is stored only once the third slot, the first boss, is unlocked; before that, the
    // saved value stays as it was.
    if (Units.size() > 2 && Units[2].Enable) KeyValueStore::Global().SetInt(WORLD::MyPP::TapForDescription, 1);
    // One tap turns over every unlocked unit's description, whichever slot was tapped, so the
    // argument is not used.
    for (size_t i = 0; i < Units.size() && i < Units_Descriptions.size(); ++i) {
        Description_Script* d = Units_Descriptions[i];
        if (!Units[i].Enable || !d) continue;
        // A description on its way out counts as hidden, so a tap during its closing brings it
        // back.
        const bool showing = d->gameObject()->activeSelf() && !d->closing();
        if (showing)
            d->Hide();
        else
            d->Show();
    }
}

void Unit_Data_Script::OnScrollChanged() {
    if (Units.empty() || !Units[0].Enable || !Tap_For_Description) return;
    const float x = Tap_For_Description->ScreenRect().center().x;
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    float step = 0;
    // Keeps the hint within a centred band as wide as the screen is high: on 1600 by 900 that is x
    // from 350 to 1250. Outside it the hint moves one slot back toward the middle.
    if (x < (w - h) / 2) step = SlotSpacing;
    else if (x > (w + h) / 2) step = -SlotSpacing;
    else return;
    const float ax = Tap_For_Description->anchoredPosition.x;
    // Turns the new place into a slot index: with FirstSlotX 100, SlotSpacing 300 and ax 400, a
    // step right gives (700 - 100) / 300 = 2. The move is made only if that slot exists and is
    // unlocked.
    const int target = static_cast<int>(std::trunc((ax + step - FirstSlotX) / SlotSpacing));
    if (target >= 0 && target < static_cast<int>(Units.size()) && Units[static_cast<size_t>(target)].Enable)
        Tap_For_Description->anchoredPosition.x = ax + step;
}

void Unit_Data_Script::GoToMain_Menu() { SceneManager::Get().LoadScene(SceneNumbers::MainMenu); }
