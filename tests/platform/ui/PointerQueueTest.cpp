/*
 * Checks how pointer events are handed over between frames: Push queues an event, the next frame
 * publishes the queue through Input::PointerEvents(), and the sources added with Input::AddSource
 * run once that list is in place.
 */
#include <vector>

#include "UIFixture.h"

namespace {

class PointerQueueTest : public UITest {
protected:
    static std::vector<int> Ids() {
        std::vector<int> out;
        for (const PointerEvent& e : Input::PointerEvents()) out.push_back(e.id);
        return out;
    }
};

TEST_F(PointerQueueTest, EventsPushedBeforeAFrameBelongToThatFrameOnly) {
    std::vector<std::vector<int>> seen;
    // Records one list per frame, so the second, empty entry proves that old events are gone.
    Input::AddSource([&] { seen.push_back(Ids()); });
    Push(PointerEvent::Down, {1, 1}, 3);
    Push(PointerEvent::Move, {2, 2}, 1);
    Push(PointerEvent::Up, {3, 3}, 3);
    EXPECT_TRUE(Input::PointerEvents().empty()) << "not before the frame begins";
    Frames(1);
    ASSERT_EQ(Input::PointerEvents().size(), 3u);
    EXPECT_EQ(Input::PointerEvents()[2].type, PointerEvent::Up);
    EXPECT_EQ(Input::PointerEvents()[1].position, (Vector2{2, 2}));
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{3, 1, 3}, {}})) << "sources see the frame's events, in order";
}

TEST_F(PointerQueueTest, AnEventPushedDuringAFrameWaitsForTheNext) {
    bool pushed = false;
    Input::AddSource([&pushed] {
        // The source runs after this frame's list is fixed, so id 7 shows up in the second frame.
        // The flag keeps it from being pushed again.
        if (!pushed) Push(PointerEvent::Down, {5, 5}, 7);
        pushed = true;
    });
    Frames(1);
    EXPECT_TRUE(Ids().empty());
    Frames(1);
    EXPECT_EQ(Ids(), (std::vector<int>{7}));
}

TEST_F(PointerQueueTest, TheFrameCounterNeverRestarts) {
    Frames(1);
    const uint64_t before = Input::PointerFrame();
    // A counter that restarted could repeat a number that was already seen.
    Input::Reset();
    Input::BeginFrame();
    EXPECT_EQ(Input::PointerFrame(), before + 1);
}

}  // namespace
