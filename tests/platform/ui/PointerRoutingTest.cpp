/*
 * Checks which UI object hears a finger's down, up and click. Squares with an Image give the
 * pointer something to hit, and small handler components on them write what they hear into the
 * shared journal, which the tests compare as a whole, so order and unexpected extra events count
 * too. A press picks the topmost graphic under the finger and goes to the nearest handler from
 * there up the parents. That target keeps the finger until it is lifted, while a click also
 * depends on where the release lands and on whether the finger dragged.
 */
#include <string>
#include <vector>

#include "UIFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NonDrawingGraphic.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/PointerTrigger.h"

namespace {

// Shared by the handlers of this file. The fixture empties it before each test, and a test with
// several steps clears it in between.
std::vector<std::string> journal;

// Writes "<event> <object>" for every pointer event it hears.
class Recorder : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
public:
    void OnPointerDown(PointerEventData& e) override { Log("down", e); }
    void OnPointerUp(PointerEventData& e) override { Log("up", e); }
    void OnPointerClick(PointerEventData& e) override { Log("click", e); }

private:
    void Log(const char* what, const PointerEventData& e) {
        // The id is added only when it is not 0: the default pointer gives "down panel", finger 1
        // gives "down left #1".
        journal.push_back(std::string(what) + " " + name() + (e.pointerId ? " #" + std::to_string(e.pointerId) : ""));
    }
};

// Has no down or up handler, so a press can find it only through its click handler.
class ClickOnly : public Component, public PointerClickHandler {
public:
    void OnPointerClick(PointerEventData&) override { journal.push_back("click " + name()); }
};

// A card that can be both tapped and dragged.
class DraggableCard : public Component, public PointerClickHandler, public DragHandler {
public:
    void OnPointerClick(PointerEventData&) override { journal.push_back("click " + name()); }
    // Counts calls, not distance, so a test can tell how many moves were treated as dragging.
    void OnDrag(PointerEventData&) override { ++drags; }
    int drags = 0;
};

class PointerRoutingTest : public UITest {
protected:
    // GoogleTest builds a new fixture object for each test, so nothing written by an earlier test
    // is left over.
    PointerRoutingTest() { journal.clear(); }
    // A 200 x 200 square with an image, its lower-left corner at `at`.
    RectTransform* Square(const std::string& name, Vector2 at, RectTransform* parent = nullptr) {
        RectTransform* rt = Element(name, {at.x, at.y, 200, 200}, parent);
        rt->gameObject()->AddComponent<Image>();
        return rt;
    }
    using Log = std::vector<std::string>;
};

TEST_F(PointerRoutingTest, EventsGoToTheNearestHandlerUpTheParents) {
    RectTransform* panel = Square("panel", {100, 100});
    panel->gameObject()->AddComponent<Recorder>();
    RectTransform* icon = Element("icon", {50, 50, 50, 50}, panel);
    icon->gameObject()->AddComponent<Image>();  // hit, but has no handler itself

    // The icon's corner is at 100 + 50 = 150, so it covers 150 to 200 on both axes and this point
    // lies on the icon as well as on the panel.
    Tap({175, 175});
    EXPECT_EQ(journal, (Log{"down panel", "up panel", "click panel"}));

    journal.clear();
    // Now both objects have a Recorder. The panel must drop out of the journal, since an event is
    // not passed on after a handler has taken it.
    icon->gameObject()->AddComponent<Recorder>();
    Tap({175, 175});
    EXPECT_EQ(journal, (Log{"down icon", "up icon", "click icon"})) << "the nearest handler takes it alone";
}

TEST_F(PointerRoutingTest, AClickNeedsTheReleaseOverTheSameTarget) {
    Square("a", {0, 0})->gameObject()->AddComponent<Recorder>();
    Square("b", {400, 0})->gameObject()->AddComponent<Recorder>();
    Down({100, 100});
    Move({500, 100});
    // The up still goes to a, where the press began, although the finger is over b. This way a
    // pressed object learns that it was let go.
    Up({500, 100});
    EXPECT_EQ(journal, (Log{"down a", "up a"})) << "released over b: a lets go, nobody is clicked";

    journal.clear();
    Down({100, 100});
    Up({1500, 900});  // off the UI
    EXPECT_EQ(journal, (Log{"down a", "up a"}));
}

TEST_F(PointerRoutingTest, AClickHandlerAloneIsThePressTarget) {
    Square("button", {0, 0})->gameObject()->AddComponent<ClickOnly>();
    Tap({100, 100});
    EXPECT_EQ(journal, (Log{"click button"}));
}

TEST_F(PointerRoutingTest, ADragIsNoClick) {
    DraggableCard* card = Square("card", {0, 0})->gameObject()->AddComponent<DraggableCard>();
    Down({100, 100});
    Move({104, 100});  // within the drag threshold
    Up({104, 100});
    EXPECT_EQ(journal, (Log{"click card"}));
    EXPECT_EQ(card->drags, 0);

    journal.clear();
    Down({100, 100});
    // 50 pixels is past the threshold, so this move and the one back each count as a drag. The
    // release is at the starting point, so only the drag in between can suppress the click.
    Move({150, 100});
    Move({100, 100});  // back where it started
    Up({100, 100});
    EXPECT_EQ(card->drags, 2);
    EXPECT_TRUE(journal.empty()) << "once dragged, the release is not a tap";
}

TEST_F(PointerRoutingTest, ATriggerBindsPressAndReleaseToFunctions) {
    // Press and hold on a card inside a panel that records everything.
    RectTransform* panel = Square("panel", {0, 0});
    panel->gameObject()->AddComponent<Recorder>();
    RectTransform* card = Element("card", {50, 50, 100, 100}, panel);
    card->gameObject()->AddComponent<Image>();
    // The trigger makes the card the nearest handler, which keeps the press from climbing to the
    // panel's Recorder.
    PointerTrigger* t = card->gameObject()->AddComponent<PointerTrigger>();
    bool held = false;
    t->onDown = [&](const PointerEventData&) { held = true; };
    t->onUp = [&](const PointerEventData& e) {
        held = false;
        journal.push_back("released at " + std::to_string(static_cast<int>(e.position.x)));
    };
    Down({100, 100});
    EXPECT_TRUE(held);
    // 300 is outside both the card, which ends at 150, and the panel, which ends at 200.
    Move({300, 100});
    EXPECT_TRUE(held) << "holding on while the finger wanders off";
    // The release is delivered to the pressed card but carries the position where the finger was
    // lifted, hence 300 in the journal.
    Up({300, 100});
    EXPECT_FALSE(held);
    EXPECT_EQ(journal, (Log{"released at 300"})) << "the panel above hears nothing";
}

TEST_F(PointerRoutingTest, TheTopMostGraphicWins) {
    // Overlapping siblings: the later one is drawn on top.
    Square("first", {0, 0})->gameObject()->AddComponent<Recorder>();
    Square("second", {100, 100})->gameObject()->AddComponent<Recorder>();
    // A child is drawn over its parent.
    RectTransform* parent = Square("parent", {600, 0});
    parent->gameObject()->AddComponent<Recorder>();
    Square("child", {100, 0}, parent)->gameObject()->AddComponent<Recorder>();
    // A canvas with a higher sorting order is on top, whatever the creation order.
    Canvas* overlay = Canvas::Create("overlay", 10);
    Canvas* under = Canvas::Create("under", -10);
    // These three squares cover the same spot and are created from the top one down, so going by
    // creation order alone would pick "below".
    Square("over", {1200, 0}, overlay->GetComponent<RectTransform>())->gameObject()->AddComponent<Recorder>();
    Square("base", {1200, 0}, root())->gameObject()->AddComponent<Recorder>();
    Square("below", {1200, 0}, under->GetComponent<RectTransform>())->gameObject()->AddComponent<Recorder>();

    // "first" covers 0 to 200 and "second" 100 to 300, so (150, 150) is in the overlap. "child"
    // starts at x = 600 + 100 = 700: 750 lies on both it and its parent, 650 on the parent alone.
    const struct {
        Vector2 at;
        const char* want;
    } cases[] = {
        {{150, 150}, "second"}, {{50, 50}, "first"},  {{250, 250}, "second"},
        {{750, 100}, "child"},  {{650, 100}, "parent"}, {{1300, 100}, "over"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        journal.clear();
        Down(c.at);
        Up(c.at);
        EXPECT_EQ(journal, (Log{std::string("down ") + c.want, std::string("up ") + c.want,
                                std::string("click ") + c.want}));
    }
}

TEST_F(PointerRoutingTest, GroupsThatDoNotBlockAndNonTargetsLetThePointerThrough) {
    Square("below", {0, 0})->gameObject()->AddComponent<Recorder>();
    RectTransform* glass = Square("glass", {0, 0});
    glass->gameObject()->AddComponent<Recorder>();
    CanvasGroup* g = glass->gameObject()->AddComponent<CanvasGroup>();
    // All three squares cover the same place, and this one, as a child of the glass, is on top of
    // the others.
    RectTransform* inGlass = Square("inGlass", {0, 0}, glass);
    inGlass->gameObject()->AddComponent<Recorder>();

    g->blocksRaycasts = false;  // the whole subtree is transparent to the pointer
    Tap({100, 100});
    EXPECT_EQ(journal, (Log{"down below", "up below", "click below"}));

    g->blocksRaycasts = true;
    // Only the image is looked through. The tap then lands on the glass's own image, so the
    // Recorder on inGlass is never asked.
    inGlass->GetComponent<Image>()->raycastTarget = false;
    journal.clear();
    Tap({100, 100});
    EXPECT_EQ(journal, (Log{"down glass", "up glass", "click glass"})) << "a non-target image is looked through";

    // A fully transparent graphic still catches the pointer, like a tap area.
    g->alpha = 0;
    journal.clear();
    Tap({100, 100});
    EXPECT_EQ(journal, (Log{"down glass", "up glass", "click glass"}));
}

TEST_F(PointerRoutingTest, AnInvisibleTapAreaTakesTouches) {
    RectTransform* area = Element("tapArea", {0, 0, 1920, 1080});
    // Gives the area something to hit without adding anything to the draw list.
    area->gameObject()->AddComponent<NonDrawingGraphic>();
    area->gameObject()->AddComponent<Recorder>();
    EXPECT_TRUE(Draw().empty());
    Tap({960, 540});
    EXPECT_EQ(journal, (Log{"down tapArea", "up tapArea", "click tapArea"}));
}

TEST_F(PointerRoutingTest, APointerOnTheUIIsTakenUntilItGoesUp) {
    Square("panel", {0, 0});  // no handler at all: the panel still takes the finger
    Down({100, 100}, 3);
    // Fingers are tracked by id: this one misses the 200 x 200 panel and stays free while finger 3
    // is taken.
    Down({1000, 800}, 4);
    EXPECT_TRUE(EventSystem::PointerTaken(3));
    EXPECT_FALSE(EventSystem::PointerTaken(4)) << "went down on empty screen";
    Move({900, 900}, 3);
    EXPECT_TRUE(EventSystem::PointerTaken(3)) << "taken even after leaving the panel";
    Up({900, 900}, 3);
    EXPECT_FALSE(EventSystem::PointerTaken(3));
}

TEST_F(PointerRoutingTest, SeveralFingersPressSeveralTargets) {
    Square("left", {0, 0})->gameObject()->AddComponent<Recorder>();
    Square("right", {400, 0})->gameObject()->AddComponent<Recorder>();
    // Three events share one frame. Finger 2 goes down and up within it and still gets its click,
    // in the order pushed, while finger 1 stays pressed into a later frame.
    Push(PointerEvent::Down, {100, 100}, 1);
    Push(PointerEvent::Down, {500, 100}, 2);
    Push(PointerEvent::Up, {500, 100}, 2);
    Frames(1);
    Up({100, 100}, 1);
    EXPECT_EQ(journal, (Log{"down left #1", "down right #2", "up right #2", "click right #2", "up left #1",
                            "click left #1"}));
}

TEST_F(PointerRoutingTest, EachFramesEventsAreHandledOnce) {
    Square("button", {0, 0})->gameObject()->AddComponent<Recorder>();
    Push(PointerEvent::Down, {100, 100}, 0);
    Push(PointerEvent::Up, {100, 100}, 0);
    Frames(1);
    // The frame's events are still in the list at this point, so a second Update must recognise
    // that it has already handled them.
    EventSystem::Update();  // as if the loop called it as well
    Frames(1);
    EXPECT_EQ(journal, (Log{"down button", "up button", "click button"}));
}

TEST_F(PointerRoutingTest, InactiveAndDisabledElementsAreNotHit) {
    Square("below", {0, 0})->gameObject()->AddComponent<Recorder>();
    RectTransform* top = Square("top", {0, 0});
    top->gameObject()->AddComponent<Recorder>();
    // Only the image is disabled and the Recorder stays as it was, so the tap passes because there
    // is no graphic to hit.
    top->GetComponent<Image>()->SetEnabled(false);
    Tap({100, 100});
    // Enabled again so that the second tap tests the inactive object alone.
    top->GetComponent<Image>()->SetEnabled(true);
    top->gameObject()->SetActive(false);
    Tap({100, 100});
    EXPECT_EQ(journal, (Log{"down below", "up below", "click below", "down below", "up below", "click below"}));
}

}  // namespace
