/*
 * Lays out buttons and a slider on a test canvas and moves the selection among them through
 * EventSystem's static calls: SetSelected chooses a control, Navigate steps to a neighbour or lets
 * the control use the move itself, and Submit clicks. The selection lives in EventSystem rather
 * than in the test, and the UITest constructor resets it, so a test that needs a starting point
 * selects one first. Clicks are collected as text in one string, which shows both their order and
 * their number.
 */
#include <string>

#include "UIFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace {

class SelectionTest : public UITest {
protected:
    // A 100 x 100 button centred on `c`.
    Button* MakeButton(const std::string& name, Vector2 c, RectTransform* parent = nullptr) {
        // Element wants the bottom-left corner, so the centre is moved by half the size: a centre
        // of {200, 200} gives the rect {150, 150, 100, 100}. With a parent given, `c` counts from
        // that parent's corner.
        RectTransform* rt = Element(name, {c.x - 50, c.y - 50, 100, 100}, parent);
        rt->gameObject()->AddComponent<Image>();
        Button* b = rt->gameObject()->AddComponent<Button>();
        // The name is captured by value because the callback runs long after this call has
        // returned. The trailing space keeps repeated clicks apart, so two clicks on "play" would
        // read "play play ".
        b->onClick = [this, name] { clicked += name + " "; };
        return b;
    }
    std::string clicked;
};

TEST_F(SelectionTest, NavigationPicksTheNeighbourInThatDirection) {
    // The first index is the column and the second the row, with y growing upwards: grid[1][1] is
    // centred on (700, 500) and grid[1][2] on (700, 800), which is why Up raises the second index.
    Button* grid[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            grid[i][j] = MakeButton(std::to_string(i) + std::to_string(j), {400.0f + 300.0f * static_cast<float>(i), 200.0f + 300.0f * static_cast<float>(j)});

    const struct {
        int fromI, fromJ;
        MoveDirection d;
        int toI, toJ;
    } cases[] = {
        {1, 1, MoveDirection::Left, 0, 1}, {1, 1, MoveDirection::Right, 2, 1}, {1, 1, MoveDirection::Up, 1, 2},
        {1, 1, MoveDirection::Down, 1, 0}, {0, 0, MoveDirection::Right, 1, 0}, {0, 0, MoveDirection::Up, 0, 1},
        {2, 2, MoveDirection::Left, 1, 2}, {2, 2, MoveDirection::Down, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.fromI << c.fromJ << " to " << c.toI << c.toJ);
        // Selecting the start anew in every case keeps a wrong move in one case from spoiling the
        // next.
        EventSystem::SetSelected(grid[c.fromI][c.fromJ]);
        EXPECT_TRUE(EventSystem::Navigate(c.d));
        EXPECT_EQ(EventSystem::currentSelected(), grid[c.toI][c.toJ]);
    }

    // Nothing further that way: the selection stays.
    EventSystem::SetSelected(grid[0][1]);
    // grid[0][1] stands in the leftmost column at x 400, so no button lies further left. Navigate
    // reports this by returning false.
    EXPECT_FALSE(EventSystem::Navigate(MoveDirection::Left));
    EXPECT_EQ(EventSystem::currentSelected(), grid[0][1]);
}

TEST_F(SelectionTest, StraightAheadBeatsNearerButOffToTheSide) {
    Button* from = MakeButton("from", {100, 540});
    // The offset from the start is (200, 460), a distance of about 502, while "ahead" is 800 away.
    // A choice by plain distance would land here, so the direction has to count as well.
    MakeButton("aside", {300, 1000});  // nearer, but mostly up
    Button* ahead = MakeButton("ahead", {900, 540});
    EventSystem::SetSelected(from);
    EventSystem::Navigate(MoveDirection::Right);
    EXPECT_EQ(EventSystem::currentSelected(), ahead);
}

TEST_F(SelectionTest, ControlsThatCannotBeUsedAreSkipped) {
    Button* row[5];
    const char* names[] = {"b0", "b1", "b2", "b3", "b4"};
    for (int i = 0; i < 5; ++i) row[i] = MakeButton(names[i], {200.0f + 300.0f * static_cast<float>(i), 540});
    // Three different ways of being unusable stand between b0 and b4: the button's own flag, a
    // CanvasGroup above it, and an inactive object. One step to the right has to pass over all of
    // them.
    row[1]->interactable = false;
    RectTransform* locked = Element("locked", {0, 0, 1920, 1080});
    locked->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    // The group covers the whole canvas from the same corner, so the button's rect means the same
    // place under either parent and b2 stays in the row.
    row[2]->transform()->SetParent(locked->transform(), false);
    row[3]->gameObject()->SetActive(false);

    EventSystem::SetSelected(row[0]);
    EventSystem::Navigate(MoveDirection::Right);
    EXPECT_EQ(EventSystem::currentSelected(), row[4]);
}

TEST_F(SelectionTest, WithNothingSelectedAMoveSelectsTheFirstUsableControl) {
    Button* a = MakeButton("a", {200, 200});
    Button* b = MakeButton("b", {600, 200});
    a->interactable = false;
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
    // The direction plays no part in this first choice: b is the rightmost button, yet a move to
    // the left selects it, since a cannot be used.
    EXPECT_TRUE(EventSystem::Navigate(MoveDirection::Left));
    EXPECT_EQ(EventSystem::currentSelected(), b);
}

TEST_F(SelectionTest, SubmitClicksTheSelectedButton) {
    Button* play = MakeButton("play", {200, 200});
    MakeButton("quit", {600, 200});
    EXPECT_FALSE(EventSystem::Submit()) << "nothing selected";
    EventSystem::SetSelected(play);
    EXPECT_TRUE(EventSystem::Submit());
    EXPECT_EQ(clicked, "play ");

    // The button is locked after it was selected, so Submit has to check usability at the moment
    // of the click. A click that got through would make the string "play play ".
    play->interactable = false;
    EXPECT_FALSE(EventSystem::Submit());
    EXPECT_EQ(clicked, "play ");
}

TEST_F(SelectionTest, SelectingTellsTheOldAndTheNewControl) {
    Button* a = MakeButton("a", {200, 200});
    Button* b = MakeButton("b", {600, 200});
    std::string events;
    a->onSelect = [&] { events += "+a "; };
    a->onDeselect = [&] { events += "-a "; };
    b->onSelect = [&] { events += "+b "; };
    EventSystem::SetSelected(a);
    EventSystem::SetSelected(a);  // no change, no call
    // The old control hears of the change before the new one does, so the string must have "-a "
    // ahead of "+b ".
    EventSystem::Navigate(MoveDirection::Right);
    EXPECT_EQ(events, "+a -a +b ");
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
}

TEST_F(SelectionTest, ATapSelectsTheButton) {
    Button* a = MakeButton("a", {200, 200});
    Button* b = MakeButton("b", {600, 200});
    // Another button is selected beforehand, so the tap has to move the selection and not merely
    // fill an empty one.
    EventSystem::SetSelected(a);
    Tap({600, 200});
    EXPECT_EQ(EventSystem::currentSelected(), b);
    EXPECT_EQ(clicked, "b ");
}

TEST_F(SelectionTest, ASelectedSliderTakesLeftAndRightItself) {
    Button* above = MakeButton("above", {400, 800});
    // The slider spans x 200 to 600 and its centre is (400, 520), directly below the button at
    // (400, 800). That makes the button the plain target for Up.
    RectTransform* rt = Element("slider", {200, 500, 400, 40});
    rt->gameObject()->AddComponent<Image>();
    Slider* s = rt->gameObject()->AddComponent<Slider>();
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(5);
    EventSystem::SetSelected(s);

    // A move the slider uses itself also returns true, although the selection stays where it is.
    // With whole numbers one move is one unit: 5 goes to 6, then back over 5 to 4.
    EXPECT_TRUE(EventSystem::Navigate(MoveDirection::Right));
    EXPECT_FLOAT_EQ(s->value(), 6);
    EXPECT_TRUE(EventSystem::Navigate(MoveDirection::Left));
    EXPECT_TRUE(EventSystem::Navigate(MoveDirection::Left));
    EXPECT_FLOAT_EQ(s->value(), 4);
    EXPECT_EQ(EventSystem::currentSelected(), s);

    // Up means nothing to this slider, so the move goes on to the normal search for a neighbour.
    EventSystem::Navigate(MoveDirection::Up);
    EXPECT_EQ(EventSystem::currentSelected(), above);
}

TEST_F(SelectionTest, AnInactiveSelectionReadsAsNone) {
    Button* a = MakeButton("a", {200, 200});
    EventSystem::SetSelected(a);
    a->gameObject()->SetActive(false);
    // The button object still exists; it is its inactive state that makes the selection read as
    // null, and Submit then finds nothing to click.
    EXPECT_EQ(EventSystem::currentSelected(), nullptr);
    EXPECT_FALSE(EventSystem::Submit());
    EXPECT_EQ(clicked, "");
}

}  // namespace
