// The gallery: which slots the player's progress unlocks, what a locked and
// an unlocked slot shows, the live pictures, the thrown enemies, the cards
// and the hint.
#include <gtest/gtest.h>

#include "menus/Description_Script.h"
#include "menus/MainMenuFixture.h"
#include "menus/Unit_Data_Script.h"
#include "objects/EnemyPool.h"
#include "platform/render/Camera.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"

namespace {

// Opens the gallery scene with a chosen progress. gallery() dereferences the object it finds, so
// it may only be called while the gallery scene is loaded.
class Gallery : public MainMenuTest {
protected:
    Unit_Data_Script& gallery() const { return *SceneManager::Get().FindObjectOfType<Unit_Data_Script>(); }
    // Progress is set before the scene loads, so the slots are built from it. One frame has run by
    // the time this returns, which the tests that check right after Open rely on.
    void Open(int level, int score = 1000) {
        Points_Manager::SkillPointLevel = level;
        Points_Manager::TotalSCORE = score;
        Screen::SetSize(1280, 720);
        Scenes::RegisterAll();
        SceneManager::Get().LoadSceneNow(Scenes::Gallery);
        ASSERT_NE(SceneManager::Get().FindObjectOfType<Unit_Data_Script>(), nullptr);
        Frames(1);
    }
    // Counts the pool's list of enemies in use, so enemies waiting in the pool are left out.
    int EnemiesOut(EnemyScript::EnemyType t) const {
        return static_cast<int>(EnemyPool::UsedList(static_cast<int>(t)).size());
    }
};

// One progress state and the slots it should unlock. The letters of `open` stand in slot order, so
// the string needs one letter for each unit that BuildUnits returns.
struct UnlockCase {
    const char* name;
    int level, score;
    float maxTime;
    const char* open;  // one letter per slot: x unlocked, . locked
};

class GalleryUnlocks : public Gallery, public ::testing::WithParamInterface<UnlockCase> {};

// Calls BuildUnits directly, without a scene, because the unlock rules depend on the static
// progress values set here. Joining the flags into one string makes a failure show the whole
// pattern at once.
TEST_P(GalleryUnlocks, FollowTheProgress) {
    const UnlockCase& c = GetParam();
    Points_Manager::SkillPointLevel = c.level;
    Points_Manager::TotalSCORE = c.score;
    Points_Manager::MaxTotalTime = c.maxTime;
    const std::vector<Unit_Data_Script::UnitS> units = Unit_Data_Script::BuildUnits();
    ASSERT_EQ(units.size(), 13u);
    std::string got;
    for (const auto& u : units) got += u.Enable ? 'x' : '.';
    EXPECT_EQ(got, c.open);
}

// The second and third cases differ only in maxTime: 61 instead of 0 opens slots 1 and 3 on top of
// slot 0. By level, 3 opens the first three slots, 5 the first five, 14 all but the last, and 15
// the last one too.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryUnlocks,
                         ::testing::Values(UnlockCase{"NewPlayer", 0, 0, 0, "............."},
                                           UnlockCase{"FirstPoints", 0, 10, 0, "x............"},
                                           UnlockCase{"LongRunOpensMinesAndBombs", 0, 10, 61, "xx.x........."},
                                           UnlockCase{"Level3", 3, 500, 0, "xxx.........."},
                                           UnlockCase{"Level5", 5, 500, 0, "xxxxx........"},
                                           UnlockCase{"Level14", 14, 500, 0, "xxxxxxxxxxxx."},
                                           UnlockCase{"Level15", 15, 500, 0, "xxxxxxxxxxxxx"}));

// With no level and no score each slot keeps its placeholder, and its picture, camera and button
// stay off. The 120 frames leave time for a thrown box to show up if a locked slot were active
// after all.
TEST_F(Gallery, ANewPlayerSeesOnlyPlaceholders) {
    Open(0, 0);
    Frames(120);
    Unit_Data_Script& g = gallery();
    for (int i = 0; i < Unit_Data_Script::Slots; ++i) {
        EXPECT_TRUE(g.Empty_und[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(g.RawImages[static_cast<size_t>(i)]->activeSelf()) << i;
        EXPECT_FALSE(g.Cameras[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
        EXPECT_FALSE(g.Units_DescriptionsButtons[static_cast<size_t>(i)]->interactable) << i;
    }
    EXPECT_EQ(EnemiesOut(EnemyScript::EnemyType::Box), 0);
    EXPECT_FLOAT_EQ(g.TapForDescriptionText->color.a, 0);
}

TEST_F(Gallery, EachPictureIsItsSlotCamerasLiveView) {
    Open(24);
    Frames(30);  // the opening scroll settles
    Unit_Data_Script& g = gallery();
    int shown = 0;
    for (int i = 0; i < Unit_Data_Script::Slots; ++i) {
        const Camera* cam = g.Cameras[static_cast<size_t>(i)];
        const Rect r = g.RawImagesTransform[static_cast<size_t>(i)]->ScreenRect();
        // Only the centre of the picture decides: a slot whose centre lies outside ScreenBounds is
        // expected to have its camera off, even if an edge is still inside.
        const bool near = g.ScreenBounds.Contains(r.center());
        EXPECT_EQ(cam->gameObject()->activeSelf(), near) << i;
        if (!near) continue;
        ++shown;
        // The camera draws into exactly the picture's rectangle.
        const Rect px = cam->pixelRect();
        EXPECT_NEAR(px.x, r.x, 0.5f) << i;
        EXPECT_NEAR(px.y, r.y, 0.5f) << i;
        EXPECT_NEAR(px.width, r.width, 0.5f) << i;
    }
    // These bounds keep the loop from passing emptily. If no camera ran, or all of them did, the
    // comparison with `near` alone could still hold.
    EXPECT_GE(shown, 3);
    EXPECT_LT(shown, Unit_Data_Script::Slots) << "slots far off the screen do not render";
    // The first slot's camera watches boxes thrown at it.
    Frames(60);
    EXPECT_GT(EnemiesOut(EnemyScript::EnemyType::Box), 0);
}

// Level 0 with 10 points unlocks slot 0 and nothing else, as in the FirstPoints case, so the hint
// has just one place to point at.
TEST_F(Gallery, WithOnlyTheFirstSlotTheHintMovesOverIt) {
    Open(0, 10);
    EXPECT_FLOAT_EQ(gallery().Tap_For_Description->anchoredPosition.x, Unit_Data_Script::FirstSlotX);
    // It fades in after two seconds.
    Frames(150);
    EXPECT_GT(gallery().TapForDescriptionText->color.a, 0.5f);
}

// Tapping a single button acts on all unlocked slots: the cards of slots 0, 1 and 2 open together
// while the locked ones stay closed, and a second tap on the same button closes them.
TEST_F(Gallery, ATapOpensEveryUnlockedCardAndASecondClosesThem) {
    Open(3, 500);  // slots 0, 1 and 2
    Frames(30);
    Unit_Data_Script& g = gallery();
    Tap(g.Units_DescriptionsButtons[0]->gameObject());
    Frames(30);
    for (int i = 0; i < Unit_Data_Script::Slots; ++i)
        EXPECT_EQ(g.Units_Descriptions[static_cast<size_t>(i)]->gameObject()->activeSelf(), i < 3) << i;
    EXPECT_EQ(g.Units_Descriptions[1]->NameText->text(), "Mine");
    EXPECT_EQ(g.Units_Descriptions[1]->TypeText->text(), "Type: Environment");
    EXPECT_EQ(g.Units_Descriptions[2]->LivesText->text(), "Health: 5");
    // The tap is remembered twice, in the static flag for this run and in the key-value store for
    // later ones.
    EXPECT_TRUE(Unit_Data_Script::AlreadyTapForDescription);
    EXPECT_EQ(KeyValueStore::Global().GetInt("TapForDescription", 0), 1);
    Tap(g.Units_DescriptionsButtons[0]->gameObject());
    Frames(30);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(g.Units_Descriptions[static_cast<size_t>(i)]->gameObject()->activeSelf()) << i;
}

TEST_F(Gallery, ScrollingSwitchesTheTapsOffUntilTheStripStops) {
    Open(10);
    Frames(30);
    Unit_Data_Script& g = gallery();
    ASSERT_TRUE(g.Units_DescriptionsButtons[1]->interactable);
    // Moving the strip from code counts as scrolling. The next frame switches the buttons off, and
    // two frames without further movement bring them back.
    g.ScrollView->SetHorizontalNormalizedPosition(0.5f);
    Frames(1);
    EXPECT_FALSE(g.Units_DescriptionsButtons[1]->interactable);
    Frames(2);
    EXPECT_TRUE(g.Units_DescriptionsButtons[1]->interactable);
    // Coming to rest must not enable every button. Slot 12 is the one still locked at level 14 in
    // the cases above, so at level 10 it has to stay off.
    EXPECT_FALSE(g.Units_DescriptionsButtons[12]->interactable) << "a locked slot stays off";
}

// Checked straight after Open, which has run a single frame, so the enemies must come out at once
// and not one by one over time. The pool size caps the count below the number asked for.
TEST_F(Gallery, FromLevelFourteenNineRRBurstFromTheirSlot) {
    Open(14);
    // The pool holds eight RR: all of them are out.
    EXPECT_EQ(EnemiesOut(EnemyScript::EnemyType::RR), 8);
}

TEST_F(Gallery, ASavedTapDelaysTheHint) {
    // The saved value has to be in the store before Open, since the scene picks it up while
    // starting.
    KeyValueStore::Global().SetInt("TapForDescription", 1);
    Open(5);
    EXPECT_GE(gallery().TimeToTapForDescription, 4.9f);
    EXPECT_LE(gallery().TimeToTapForDescription, 20.0f);
    EXPECT_TRUE(Unit_Data_Script::TapForDescriptionFromSave);
    Unit_Data_Script::ResetTapForDescription();
    EXPECT_FALSE(Unit_Data_Script::TapForDescriptionFromSave);
    // The default of -1 tells a written 0 from a missing key, so this proves that the reset saves
    // its result.
    EXPECT_EQ(KeyValueStore::Global().GetInt("TapForDescription", -1), 0);
}

// Covers both ways out, going back into the gallery through the menu in between. main() and
// gallery() look their objects up on each call, which matters here because every scene change
// replaces them.
TEST_F(Gallery, EscapeAndTheBackButtonReturnToTheMenu) {
    Open(5);
    PressKey(KeyCode::Escape);
    Frames(1);
    EXPECT_EQ(scene(), Scenes::MainMenu);
    main()->ShowUnitDataScreen();
    Frames(2);
    EXPECT_EQ(scene(), Scenes::Gallery);
    Tap(Child(gallery().gameObject(), "Back"));
    Frames(1);
    EXPECT_EQ(scene(), Scenes::MainMenu);
}

}  // namespace
