/*
 * Plays keys and stick movements into two navigation scopes and checks which control ends up
 * selected and which callbacks ran. The fixture opens a menu of three stacked buttons and keeps a
 * two-button box closed; tests open and close them by switching their objects active. Clicks and
 * the menu's cancel append words to a shared log, so its text shows both what ran and in what
 * order. Input takes effect when a frame runs, so changes are followed by frames before the
 * selection is read.
 */
#include <string>

#include "UIFixture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationScope.h"

namespace {

// A menu of three rows and a box that can open over it, each its own scope.
class NavigationScopeTest : public UITest {
protected:
    NavigationScopeTest() {
        menu = Element("menu", {0, 0, 1920, 1080});
        // The centres lie at heights 800, 600 and 400, so moving down goes from row0 to row1 to
        // row2.
        for (int i = 0; i < 3; ++i) rows[i] = MakeButton("row" + std::to_string(i), {960, 800.0f - 200.0f * static_cast<float>(i)}, menu);
        menuScope = menu->gameObject()->AddComponent<NavigationScope>();
        menuScope->firstSelected = rows[0];
        menuScope->onCancel = [this] { log += "menu-back "; };
        menuScope->axes = {{"HorizontalPL0", "VerticalPL0"}};

        box = Element("box", {0, 0, 1920, 1080});
        no = MakeButton("no", {760, 540}, box);
        yes = MakeButton("yes", {1160, 540}, box);
        auto* s = box->gameObject()->AddComponent<NavigationScope>();
        s->firstSelected = no;
        // Cancelling closes the box without writing to the log, so any log text after Escape must
        // come from the menu.
        s->onCancel = [this] { box->gameObject()->SetActive(false); };
        // Closed before any frame runs, so tests start with the menu as the one open scope.
        box->gameObject()->SetActive(false);
    }
    // Takes the centre of the button: {960, 800} becomes a 300 by 100 rectangle with its corner at
    // {810, 750}. The name is captured by value because the click handler outlives this call.
    Button* MakeButton(const std::string& name, Vector2 c, RectTransform* parent) {
        RectTransform* rt = Element(name, {c.x - 150, c.y - 50, 300, 100}, parent);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        b->onClick = [this, name] { log += name + " "; };
        return b;
    }
    // One frame with the key held and one with it released, so that pressing the same key again
    // counts as a new press.
    void Key(KeyCode k) {
        Input::SetKey(k, true);
        Frames(1);
        Input::SetKey(k, false);
        Frames(1);
    }
    std::string Selected() const {
        Selectable* s = EventSystem::currentSelected();
        return s ? s->gameObject()->name : "none";
    }

    RectTransform *menu = nullptr, *box = nullptr;
    Button* rows[3] = {};
    Button *no = nullptr, *yes = nullptr;
    NavigationScope* menuScope = nullptr;
    std::string log;
};

TEST_F(NavigationScopeTest, ArrowsAndWasdMoveTheSelectionAndEnterOrSpacePressIt) {
    Frames(1);
    EXPECT_EQ(Selected(), "row0") << "an open menu's selection starts on its first control";
    Key(KeyCode::Down);
    EXPECT_EQ(Selected(), "row1");
    Key(KeyCode::S);
    EXPECT_EQ(Selected(), "row2");
    Key(KeyCode::W);
    EXPECT_EQ(Selected(), "row1");
    // Both keys must press row1, and neither may move the selection, hence the same word twice in
    // the log.
    Key(KeyCode::Return);
    Key(KeyCode::Space);
    EXPECT_EQ(log, "row1 row1 ");
}

TEST_F(NavigationScopeTest, AStickMovesOncePerPush) {
    Frames(1);
    Input::SetAxis("VerticalPL0", -1);
    // Three frames with the stick held tell one move per push from one move per frame, which would
    // run on past row1.
    Frames(3);
    EXPECT_EQ(Selected(), "row1") << "held down, it moves one row";
    // The stick has to be seen at rest for a frame before the second push can count.
    Input::SetAxis("VerticalPL0", 0);
    Frames(1);
    Input::SetAxis("VerticalPL0", -1);
    Frames(1);
    EXPECT_EQ(Selected(), "row2");
}

TEST_F(NavigationScopeTest, ABoxOverTheMenuKeepsTheKeysAndGivesTheSelectionBack) {
    Key(KeyCode::Down);
    // Leaves the first row on purpose: otherwise the final return to row1 could not be told from a
    // fresh start on row0.
    ASSERT_EQ(Selected(), "row1");
    box->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Selected(), "no") << "the box takes the selection, on its first answer";
    // The two answers sit side by side at height 540, so up and down have no target inside the
    // box.
    Key(KeyCode::Down);
    Key(KeyCode::Up);
    EXPECT_EQ(Selected(), "no") << "the rows under the box cannot be reached";
    Key(KeyCode::Right);
    EXPECT_EQ(Selected(), "yes");
    Key(KeyCode::Escape);
    EXPECT_FALSE(box->gameObject()->activeSelf());
    EXPECT_EQ(log, "") << "going back from the box is the box's alone";
    EXPECT_EQ(Selected(), "row1") << "back where it was in the menu";
    // With the box closed, the same key now reaches the menu's own cancel.
    Key(KeyCode::Escape);
    EXPECT_EQ(log, "menu-back ");
}

TEST_F(NavigationScopeTest, AMenuOpenedAgainStartsOnItsFirstControl) {
    // Moves off row0 first, so that ending on it shows a reset and not a selection that never
    // changed.
    Key(KeyCode::Down);
    menu->gameObject()->SetActive(false);
    Frames(1);
    menu->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_EQ(Selected(), "row0");
}

TEST_F(NavigationScopeTest, WithoutAnOpenScopeTheKeysAreTheGames) {
    // The box is already closed by the fixture, so this leaves no scope open.
    menu->gameObject()->SetActive(false);
    // Cleared by hand so that Return has no selected button to press.
    EventSystem::SetSelected(nullptr);
    Key(KeyCode::Down);
    Key(KeyCode::Return);
    Key(KeyCode::Escape);
    EXPECT_EQ(Selected(), "none");
    EXPECT_EQ(log, "");
    EXPECT_FALSE(EventSystem::SubmitTaken());
}

}  // namespace
