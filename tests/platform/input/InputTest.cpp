/*
 * Checks axes, buttons and keys as a component sees them while whole engine frames run. Input
 * arrives from sources the engine polls, from a backend's event poll or from direct calls between
 * frames, and a press must look the same by each way. Watcher components record what Update reads,
 * so a test can compare a whole history with an expected list. The state belongs to the running
 * engine: a second one starts empty, and the first one's values return when it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "platform/input/Input.h"
#include "support/EngineFixture.h"

namespace {

using InputTest = EngineTest;

TEST_F(InputTest, AnAxisNobodySetReadsZero) {
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.0f);
    Input::SetAxis("VerticalPL0", 0.7f);
    // Frames pass between the write and the reads to show that an axis keeps its value without
    // being written again.
    Frames(2);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.0f);
    EXPECT_EQ(Input::GetAxis(""), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("VerticalPL0"), 0.7f);
}

struct AxisCase {
    float in, out;
};

// EngineTest is already a test fixture, so the parameter comes from WithParamInterface;
// TestWithParam would add a second Test base.
class AxisClamp : public EngineTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(AxisClamp, ReadsWithinMinusOneToOne) {
    Input::SetAxis("HorizontalPL0", GetParam().in);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), GetParam().out) << GetParam().in;
}

// NaN compares false with both bounds and would slip through a plain clamp, so it has a row of its
// own and must read 0.
INSTANTIATE_TEST_SUITE_P(Table, AxisClamp,
                         ::testing::Values(AxisCase{0.25f, 0.25f}, AxisCase{-0.5f, -0.5f}, AxisCase{1, 1},
                                           AxisCase{-1, -1}, AxisCase{2, 1}, AxisCase{-3, -1},
                                           AxisCase{std::numeric_limits<float>::infinity(), 1},
                                           AxisCase{-std::numeric_limits<float>::infinity(), -1},
                                           AxisCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST_F(InputTest, AxesOfSeveralSourcesAddUpWithinRange) {
    // The last argument tells sources apart, and each keeps its own value: 0.8 + 0.7 = 1.5 reads
    // as 1.
    Input::SetAxis("HorizontalPL0", 0.8f, 1);
    Input::SetAxis("HorizontalPL0", 0.7f, 2);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 1.0f);
    // Replaces source 2's 0.7, giving 0.8 - 0.2 = 0.6. A stored total, already clamped to 1, could
    // not give that.
    Input::SetAxis("HorizontalPL0", -0.2f, 2);
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalPL0"), 0.6f);
    // Each source is held to the range before they add up: one pushed past
    // it does not outweigh another pushing the other way.
    Input::SetAxis("HorizontalPL0", 3, 1);
    // 3 is held to 1, so the sum is 1 - 1 = 0. Clamping only the sum would read 3 - 1 = 2 as 1.
    Input::SetAxis("HorizontalPL0", -1, 2);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.0f);
}

// Writes input the way a window system does: while the frame polls events.
class EventBackend : public EngineBackend {
public:
    std::function<void()> onPoll;
    void PollEvents() override {
        // Calling an empty std::function throws, and onPoll is empty until a test sets it.
        if (onPoll) onPoll();
    }
};

// What the game saw of button 0 and the space key in each frame.
class PadWatcher : public Component {
public:
    std::vector<int> held, down, keyDown;
    void Update() override {
        // One entry is added per Update, so the index in each list is the frame number.
        held.push_back(Input::GetButton(0));
        down.push_back(Input::GetButtonDown(0));
        keyDown.push_back(Input::GetKeyDown(KeyCode::Space));
    }
};

enum class Press { BySource, ByEvent, BetweenFrames };

class ButtonDown : public EngineTest, public ::testing::WithParamInterface<Press> {
protected:
    EventBackend backend;
};

TEST_P(ButtonDown, TrueOnlyInTheFrameOfThePress) {
    // Held during frames 2 to 4 and 7 to 8 (counted from 0).
    auto heldIn = [](int frame) { return (frame >= 2 && frame <= 4) || (frame >= 7 && frame <= 8); };
    auto* watch = Make("watch")->AddComponent<PadWatcher>();
    // Captured by reference and also used as the loop counter below, so write sees the number of
    // the frame being run.
    int frame = 0;
    auto write = [&] {
        Input::SetButton(0, heldIn(frame));
        Input::SetKey(KeyCode::Space, heldIn(frame));
    };
    switch (GetParam()) {
        case Press::BySource: Input::AddSource(write); break;
        case Press::ByEvent:
            backend.onPoll = write;
            engine.SetBackend(&backend);
            break;
        case Press::BetweenFrames: break;
    }
    // Writes from a source or an event happen inside Frames(1), the others just before it. The
    // expected lists are the same for all three.
    for (frame = 0; frame < 11; ++frame) {
        if (GetParam() == Press::BetweenFrames) write();
        Frames(1);
    }
    // The backend belongs to the derived fixture and is destroyed before the engine in the base,
    // so the engine has to let go of it here.
    engine.SetBackend(nullptr);
    EXPECT_EQ(watch->held, (std::vector<int>{0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0}));
    // Held in frames 2 to 4 and 7 to 8 gives presses at 2 and 7 only; the release at 5 makes the
    // second one possible.
    EXPECT_EQ(watch->down, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(watch->keyDown, (std::vector<int>{0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0}));
}

std::string PressName(const ::testing::TestParamInfo<Press>& info) {
    // Indexed by the enumerator's value, so the order has to follow Press.
    static const char* const names[] = {"BySource", "ByEvent", "BetweenFrames"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Ways, ButtonDown, ::testing::Values(Press::BySource, Press::ByEvent, Press::BetweenFrames),
                         PressName);

// A quick tap: down and up again within one poll of the window's events.
TEST_F(InputTest, ATapReleasedWithinOnePollStillCountsAsAPress) {
    EventBackend backend;
    int frame = 0;
    backend.onPoll = [&] {
        // Both changes fall in the poll of frame 1, so no Update ever sees the key held. Comparing
        // the held state of one frame with the next would miss the tap, so the press has to be
        // remembered by itself.
        if (frame != 1) return;
        Input::SetKey(KeyCode::Space, true);
        Input::SetKey(KeyCode::Space, false);
        Input::SetButton(0, true);
        Input::SetButton(0, false);
    };
    engine.SetBackend(&backend);
    auto* watch = Make("watch")->AddComponent<PadWatcher>();
    for (frame = 0; frame < 4; ++frame) Frames(1);
    // The backend is a local that ends before the fixture's engine does.
    engine.SetBackend(nullptr);
    EXPECT_EQ(watch->keyDown, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(watch->down, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(watch->held, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(InputTest, ButtonsOutOfRangeReadUp) {
    // The writes come first, so a false reading shows that they were refused and not just that
    // nothing was pressed.
    Input::SetButton(-1, true);
    Input::SetButton(10, true);
    Frames(1);
    EXPECT_FALSE(Input::GetButton(-1));
    EXPECT_FALSE(Input::GetButton(10));
    EXPECT_FALSE(Input::GetButtonDown(10));
}

// Reads an axis in Update, to see what the sources wrote before it.
class AxisWatcher : public Component {
public:
    std::vector<float> seen;
    void Update() override { seen.push_back(Input::GetAxis("HorizontalPL0")); }
};

TEST_F(InputTest, SourcesArePolledEveryFrameBeforeTheGameRuns) {
    std::vector<int> order;
    int frame = 0;
    // The returned id is what RemoveSource takes later.
    const int first = Input::AddSource([&] {
        order.push_back(1);
        // The value changes with each frame, so a poll that came after Update would show up as a
        // list lagging one frame behind.
        Input::SetAxis("HorizontalPL0", 0.1f * static_cast<float>(frame));
    });
    Input::AddSource([&] { order.push_back(2); });
    auto* watch = Make("watch")->AddComponent<AxisWatcher>();
    for (frame = 0; frame < 4; ++frame) Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
    ASSERT_EQ(watch->seen.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(watch->seen[static_cast<size_t>(i)], 0.1f * static_cast<float>(i)) << i;

    // Removing one source must leave the other running, and the axis value it wrote last, 0.1 * 3,
    // stays.
    Input::RemoveSource(first);
    order.clear();
    Frames(3);
    EXPECT_EQ(order, (std::vector<int>{2, 2, 2}));
    EXPECT_FLOAT_EQ(Input::GetAxis("HorizontalPL0"), 0.3f) << "the last value stays until written again";
}

TEST_F(InputTest, AFreshEngineForgetsInputAndSources) {
    int polls = 0;
    Input::AddSource([&] { ++polls; });
    Input::SetAxis("HorizontalPL0", 1);
    Input::SetButton(3, true);
    // Becomes the current engine while the fixture's own is still alive, so the static calls below
    // reach this one.
    Engine fresh;
    fresh.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(polls, 0);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.0f);
    EXPECT_FALSE(Input::GetButton(3));
}

// A kept axis remembers where its values live; that must not outlast the
// input state it was found in, nor stand for an axis nobody had written yet.
TEST_F(InputTest, AKeptAxisFollowsTheInputStateItIsUsedIn) {
    // Nothing has written the axis yet. The failed lookup must not be remembered, or the write
    // that follows would stay invisible to kept.
    const InputAxis kept("HorizontalPL0");
    EXPECT_EQ(Input::GetAxis(kept), 0.0f);
    Input::SetAxis("HorizontalPL0", 0.5f);
    EXPECT_EQ(Input::GetAxis(kept), 0.5f) << "an axis written after a read that found none";
    // Added to the 0.5 of the default source, this gives 0.25, so writing through a kept axis
    // respects sources too.
    Input::SetAxis(kept, -0.25f, 2);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.25f);

    // Clears the values of both sources; a leftover -0.25 would turn the 0.75 written next into
    // 0.5.
    Input::Reset();
    EXPECT_EQ(Input::GetAxis(kept), 0.0f) << "values of the state before the reset";
    Input::SetAxis(kept, 0.75f);
    EXPECT_EQ(Input::GetAxis("HorizontalPL0"), 0.75f);
    {
        Engine fresh;
        EXPECT_EQ(Input::GetAxis(kept), 0.0f) << "values of the other engine";
        // This write must land in the fresh engine alone, since the first one is expected to
        // answer 0.75 again afterwards.
        Input::SetAxis(kept, -1);
        EXPECT_EQ(Input::GetAxis("HorizontalPL0"), -1.0f);
    }
    EXPECT_EQ(Input::GetAxis(kept), 0.75f) << "back in the first engine, its own values";
    // A copy reaches the same values as the original, so a write through one is read through the
    // other.
    const InputAxis copy = kept;
    Input::SetAxis(copy, 0.125f);
    EXPECT_EQ(Input::GetAxis(kept), 0.125f);
}

}  // namespace
