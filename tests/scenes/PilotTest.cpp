/*
 * Drives a pilot by hand, one Steer before each frame, and reads the stick it sets through the
 * input axes. The path pilot must head for each dot in turn until the path is completed; the dodge
 * pilot must take no notice of it. The fixture supplies a quiet run and a path with a fixed number
 * of dots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "interiors/PPath_script.h"
#include "objects/PlayerScript.h"
#include "platform/input/Input.h"
#include "progress/Points_Manager.h"
#include "scenes/Pilot.h"
#include "support/InteriorFixture.h"

namespace {

class PathPilot : public InteriorTest {
protected:
    void SetUp() override { StartQuietRun(); }
    // A path of five dots, so that its line bends and order matters.
    PPath_script* Path(Vector2 at) {
        Points_Manager::SkillPointLevel = 24;
        // The number of dots varies from one path to the next, so paths are drawn until one has
        // five. The arena is cleared before each try to make room, and after 200 tries the test
        // fails with a message and gets null.
        for (int k = 0; k < 200; ++k) {
            ClearArena();
            auto* p = Take<PPath_script>(IT::PPath, at);
            if (p && p->TotalElements == 5) return p;
        }
        ADD_FAILURE() << "no path of 5 dots";
        return nullptr;
    }
    // Reads the axes of the first ball, where the pilot's steering arrives.
    static Vector2 Stick() {
        const StickAxes a = PlayerScript::AxesOf(0);
        return {Input::GetAxis(a.horizontal), Input::GetAxis(a.vertical)};
    }
};

TEST_F(PathPilot, MakesForTheNextDotEachTimeAndCompletesThePath) {
    PPath_script* path = Path(ballPos() + Vector2{3, 1});
    ASSERT_NE(path, nullptr);
    Pilot pilot(Pilot::Kind::Path, 1);
    std::vector<int> touched;
    for (int f = 0; f < 60 * 10 && world().PathsCompleted == 0; ++f) {
        // Noted before the frame, because a touch during it moves WaitFor on.
        const int next = path->WaitFor;
        pilot.Steer();
        if (next < static_cast<int>(path->MyTail.size())) {
            const Vector2 to = path->MyTail[static_cast<size_t>(next)]->transform()->position().xy() - ballPos();
            // Very close to the dot the direction swings too much to compare. Further out, a dot
            // product above 0.99 allows about 8 degrees.
            if (to.magnitude() > 0.3f) {
                ASSERT_GT(Vector2::Dot(Stick().normalized(), to.normalized()), 0.99f) << "toward dot " << next;
            }
        }
        Frames(1);
        // The touch that completes the path is left out, so five dots give the four entries 0 to
        // 3.
        if (world().PathsCompleted == 0 && path->WaitFor != next) touched.push_back(next);
    }
    EXPECT_EQ(world().PathsCompleted, 1);
    EXPECT_EQ(touched, (std::vector<int>{0, 1, 2, 3})) << "the last touch ends the path";
}

TEST_F(PathPilot, TheDodgePilotLeavesThePathAlone) {
    PPath_script* path = Path(ballPos() + Vector2{3, 1});
    ASSERT_NE(path, nullptr);
    Pilot pilot(Pilot::Kind::Dodge, 1);
    for (int f = 0; f < 60 * 3; ++f) {
        pilot.Steer();
        const Vector2 to = path->MyTail[0]->transform()->position().xy() - ballPos();
        // The stick is not normalized here, so a small deflection passes in any direction; only a
        // firm push toward the first dot fails.
        ASSERT_LT(Vector2::Dot(Stick(), to.normalized()), 0.5f) << "it only wanders";
        Frames(1);
    }
}

}  // namespace
