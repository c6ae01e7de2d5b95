/*
 * Checks the arithmetic and the change tracking of a Transform hierarchy. The first tests build
 * small parent and child trees with Make, write local or world poses and compare positions,
 * angles, scales and point conversions with values worked out by hand. The later ones cover the
 * version counters: they read the counters, do one write, read again and compare which transforms
 * report a change. A last test gathers one transform's versions over a series of writes and
 * requires them to be distinct.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "support/EngineFixture.h"

namespace {

::testing::AssertionResult Near(Vector3 got, Vector3 want, float eps = 1e-4f) {
    // The tolerance applies to each axis separately, not to the distance. A NaN in any component
    // makes its comparison false, so it ends in the failure branch.
    if (std::fabs(got.x - want.x) <= eps && std::fabs(got.y - want.y) <= eps && std::fabs(got.z - want.z) <= eps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

::testing::AssertionResult SameAngle(float a, float b) {
    // Remainder brings the difference into -180 to 180, so angles that are whole turns apart count
    // as equal: 330 and -30 differ by 360, which leaves 0.
    const float d = std::remainder(a - b, 360.0f);
    if (std::fabs(d) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " and " << b << " differ by " << d << " degrees";
}

// One parent and child pair with the child's expected world pose. The rows are
// aggregate-initialized, so their values must follow the order of these fields.
struct PoseCase {
    const char* what;
    Vector3 parentPos;
    float parentRot;
    Vector3 parentScale;
    Vector3 childLocal;
    float childRot;
    Vector3 childScale;
    // Worked out by hand: scale, then rotate, then move, parent last.
    Vector3 expectWorld;
    // Compared modulo 360, so a row may give any equivalent angle.
    float expectRot;
    Vector3 expectLossy;
};

// EngineTest already brings the gtest Test base, so only the parameter interface is mixed in;
// TestWithParam would add a second Test base.
class TransformPose : public EngineTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(TransformPose, ChildWorldPose) {
    const PoseCase& c = GetParam();
    GameObject* parent = Make("parent");
    parent->transform()->SetLocalPosition(c.parentPos);
    parent->transform()->SetLocalRotation(c.parentRot);
    parent->transform()->SetLocalScale(c.parentScale);
    // The child is attached first and posed afterwards, so the three setters below write values
    // relative to a parent that is already moved, turned and scaled.
    GameObject* child = Make("child", {}, parent->transform());
    Transform* t = child->transform();
    t->SetLocalPosition(c.childLocal);
    t->SetLocalRotation(c.childRot);
    t->SetLocalScale(c.childScale);

    EXPECT_TRUE(Near(t->position(), c.expectWorld));
    EXPECT_TRUE(SameAngle(t->rotation(), c.expectRot));
    EXPECT_TRUE(Near(t->lossyScale(), c.expectLossy));
    // The child's local position is a point in the parent's space, so converting it through the
    // parent must land on the child's world position.
    EXPECT_TRUE(Near(parent->transform()->TransformPoint(c.childLocal), c.expectWorld));
    // The axes are unit vectors turned by the world angle: up is (0, 1) turned, giving (-sin,
    // cos), and right is (1, 0) turned, giving (cos, sin). The parent's scale or mirroring must
    // not show in them.
    const float er = c.expectRot * Mathf::Deg2Rad;
    EXPECT_TRUE(Near(t->up(), {-std::sin(er), std::cos(er), 0}));
    EXPECT_TRUE(Near(t->right(), {std::cos(er), std::sin(er), 0}));

    // Writing the world pose back gives the same local pose.
    t->SetPosition(c.expectWorld);
    t->SetRotation(c.expectRot);
    // Both setters have to undo the parent's move, turn and scale. In ScaledTurnedMoved, world
    // (-2, 4) less (1, 2) is (-3, 2), turned back (2, 3), and divided by the scale (1, 1).
    EXPECT_TRUE(Near(t->localPosition(), c.childLocal));
    EXPECT_TRUE(SameAngle(t->localRotation(), c.childRot));
}

// Angles add along the chain, also below a mirrored parent, and the expected lossy scale is the
// product per axis: (2, 3) times (0.5, 2) gives (1, 6). In PastAFullTurn 300 + 100 is 400, the
// same as 40. The field what becomes part of the test name, so it must be unique and hold no
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformPose,
    ::testing::Values(
        PoseCase{"Moved", {1, 2, 0}, 0, {1, 1, 1}, {3, -1, 0}, 0, {1, 1, 1}, {4, 1, 0}, 0, {1, 1, 1}},
        PoseCase{"Turned", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, 30, {1, 1, 1}, {0, 1, 0}, 120, {1, 1, 1}},
        // (1, 1) scaled to (2, 3), turned a quarter to (-3, 2), moved by (1, 2).
        PoseCase{"ScaledTurnedMoved", {1, 2, 0}, 90, {2, 3, 1}, {1, 1, 0}, -45, {0.5f, 2, 1}, {-2, 4, 0}, 45,
                 {1, 6, 1}},
        // (2, 0) turned by 180 and mirrored in x: (2, 0) -> (-2, 0) -> (2, 0), then moved.
        PoseCase{"MirroredHalfTurn", {-5, 5, 0}, 180, {-1, 1, 1}, {2, 0, 0}, 0, {1, 1, 1}, {-3, 5, 0}, 180,
                 {-1, 1, 1}},
        PoseCase{"PastAFullTurn", {0, 0, 0}, 300, {1, 1, 1}, {0, 2, 0}, 100, {1, 1, 1}, {1.7320508f, 1, 0}, 40,
                 {1, 1, 1}}),
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(EngineTest, InverseTransformPointFollowsEachNewTurn) {
    Transform* t = Make("turned")->transform();
    // Going into local space applies the opposite turn. For a turn of 90 the world point (0, 1) is
    // turned by -90 and becomes (1, 0).
    const struct {
        float turn;
        Vector3 local;  // of the world point (0, 1)
    } cases[] = {{90, {1, 0, 0}}, {180, {0, -1, 0}}, {-90, {-1, 0, 0}}, {0, {0, 1, 0}}};
    // The same transform is turned again and queried after each turn, so an inverse remembered
    // from the previous turn would give the wrong point.
    for (const auto& c : cases) {
        t->SetLocalRotation(c.turn);
        EXPECT_TRUE(Near(t->InverseTransformPoint({0, 1, 0}), c.local)) << c.turn;
    }
}

TEST_F(EngineTest, TransformPointRoundTripsThroughTwoLevels) {
    GameObject* a = Make("a", {2, -3});
    a->transform()->SetLocalRotation(37);
    // Uneven scales on both levels, combined with turns, make the order of the steps matter. No
    // scale is zero, so the inverse exists.
    a->transform()->SetLocalScale({1.5f, 0.5f, 1});
    GameObject* b = Make("b", {}, a->transform());
    b->transform()->SetLocalPosition({-1, 4, 0});
    b->transform()->SetLocalRotation(-112);
    b->transform()->SetLocalScale({2, 3, 1});
    const Transform* t = b->transform();
    for (Vector3 p : {Vector3{0, 0}, Vector3{1, 0}, Vector3{0.25f, -7}, Vector3{-3.5f, 2.5f}, Vector3{100, 50}}) {
        EXPECT_TRUE(Near(t->InverseTransformPoint(t->TransformPoint(p)), p)) << "local " << p.x << ", " << p.y;
        // The opposite order starts from a world point and gets a wider tolerance, 2e-4 instead of
        // the default 1e-4.
        EXPECT_TRUE(Near(t->TransformPoint(t->InverseTransformPoint(p)), p, 2e-4f)) << "world " << p.x << ", " << p.y;
    }
    // The origin of b is b's world position.
    EXPECT_TRUE(Near(t->TransformPoint({0, 0, 0}), t->position()));
    // A point one unit along b's x is 2 * 1.5-ish away: scale applies before the turns.
    const Vector3 along = t->TransformPoint({1, 0, 0}) - t->position();
    // By hand: (1, 0) scaled by b is (2, 0), turned by -112 about (-0.75, -1.85), scaled by a
    // about (-1.12, -0.93). The turn by 37 keeps that length of about 1.46, so the bound is a
    // loose one.
    EXPECT_GT(along.magnitude(), 0.5f);
}

TEST_F(EngineTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject* parent = Make("parent", {4, 1});
    parent->transform()->SetLocalRotation(90);
    parent->transform()->SetLocalScale({2, 2, 1});

    GameObject* kept = Make("kept", {5, 5});
    kept->transform()->SetRotation(10);
    // With true the world pose stays and the local one is recomputed. With false, further down,
    // the local values stay and the object jumps in the world.
    kept->transform()->SetParent(parent->transform(), true);
    EXPECT_TRUE(Near(kept->transform()->position(), {5, 5, 0}));
    EXPECT_TRUE(SameAngle(kept->transform()->rotation(), 10));
    EXPECT_TRUE(Near(kept->transform()->lossyScale(), {1, 1, 1}));
    // World (5, 5) less the parent's (4, 1) is (1, 4), turned by -90 it is (4, -1), and halved for
    // the scale of 2 it is (2, -0.5).
    EXPECT_TRUE(Near(kept->transform()->localPosition(), {2, -0.5f, 0}));
    EXPECT_EQ(parent->transform()->childCount(), 1);
    EXPECT_EQ(parent->transform()->Find("kept"), kept->transform());

    GameObject* local = Make("local", {1, 0});
    local->transform()->SetParent(parent->transform(), false);
    EXPECT_TRUE(Near(local->transform()->localPosition(), {1, 0, 0}));
    // Local (1, 0) scales to (2, 0), turns to (0, 2) and moves by (4, 1) to (4, 3).
    EXPECT_TRUE(Near(local->transform()->position(), {4, 3, 0}));

    // Leaving the parent keeps the world pose again.
    kept->transform()->SetParent(nullptr);
    EXPECT_TRUE(Near(kept->transform()->position(), {5, 5, 0}));
    EXPECT_TRUE(SameAngle(kept->transform()->rotation(), 10));
    // The one child left is "local"; "kept" must be gone from the parent's list.
    EXPECT_EQ(parent->transform()->childCount(), 1);
}

TEST_F(EngineTest, EulerZIsTheTurnInZeroTo360) {
    GameObject* g = Make("g");
    for (auto [set, want] : {std::pair{-30.0f, 330.0f}, {390.0f, 30.0f}, {-720.0f, 0.0f}, {359.5f, 359.5f}}) {
        g->transform()->SetRotation(set);
        const float z = g->transform()->eulerZ();
        EXPECT_GE(z, 0.0f);
        // The upper end is excluded, so whole turns such as -720 must come out as 0 and not as
        // 360.
        EXPECT_LT(z, 360.0f);
        EXPECT_NEAR(z, want, 1e-3f) << set;
    }
}

TEST_F(EngineTest, MovingAParentMovesItsChildren) {
    GameObject* parent = Make("parent", {0, 0});
    GameObject* child = Make("child", {1, 0}, parent->transform());
    // Read before the parent is touched, so the comparison at the end covers only the two writes
    // to the parent.
    const uint32_t v = child->transform()->version();
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetRotation(90);
    // The child's local (1, 0) turns by 90 to (0, 1) and is carried along to (10, 1).
    EXPECT_TRUE(Near(child->transform()->position(), {10, 1, 0}));
    EXPECT_NE(child->transform()->version(), v) << "a child's pose changed with its parent's";
}


// A tree of root, body (under root), part (under body) and a sibling of the
// body; each write is checked for whose version and layout version it changes.
struct VersionCase {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture. It runs twice per
    // case, so a write expected to show must be relative: setting a fixed value would change
    // nothing the second time.
    void (*write)(Transform* root, Transform* body, Transform* part, Transform* sibling);
    // Which of root, body, part, sibling see a change of version / of layout version.
    bool version[4];
    // Kept apart from version because the two can differ: the physics rows change the part's
    // version and no layout version.
    bool layout[4];
};

// gtest finds this by argument lookup and prints the readable name in place of the struct's raw
// bytes.
void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.what; }

class TransformVersions : public EngineTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TransformVersions, ChangeExactlyWhereTheWriteReaches) {
    const VersionCase& c = GetParam();
    GameObject* root = Make("root", {1, 1});
    GameObject* body = Make("body", {2, 0}, root->transform());
    GameObject* part = Make("part", {0, 1}, body->transform());
    GameObject* sibling = Make("sibling", {-2, 0}, root->transform());
    // The order here must match both the parameters of write and the columns of the expected
    // arrays.
    Transform* all[4] = {root->transform(), body->transform(), part->transform(), sibling->transform()};
    // Twice over: a second write must show again, and once seen a version stays put.
    for (int round = 0; round < 2; ++round) {
        uint32_t v[4], l[4];
        for (int i = 0; i < 4; ++i) v[i] = all[i]->version(), l[i] = all[i]->layoutVersion();
        c.write(all[0], all[1], all[2], all[3]);
        for (int i = 0; i < 4; ++i) {
            // Compares "did it change" with "should it change", so a missing change fails as well
            // as an unwanted one.
            EXPECT_EQ(all[i]->version() != v[i], c.version[i]) << c.what << ": version of " << all[i]->name();
            EXPECT_EQ(all[i]->layoutVersion() != l[i], c.layout[i]) << c.what << ": layout of " << all[i]->name();
        }
        // Taken afresh after the write; reading a version twice in a row must not move it.
        for (int i = 0; i < 4; ++i) v[i] = all[i]->version(), l[i] = all[i]->layoutVersion();
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(all[i]->version(), v[i]) << c.what << ": nothing written, yet " << all[i]->name() << " changed";
            EXPECT_EQ(all[i]->layoutVersion(), l[i]) << c.what;
        }
    }
}

// Columns are root, body, part, sibling. An ordinary write reaches the written transform and
// everything below it, so turning the body leaves root and sibling alone.
INSTANTIATE_TEST_SUITE_P(
    Writes, TransformVersions,
    ::testing::Values(
        VersionCase{"root moved",
                    [](Transform* r, Transform*, Transform*, Transform*) { r->Translate({1, 0, 0}); },
                    {true, true, true, true}, {true, true, true, true}},
        VersionCase{"body turned",
                    [](Transform*, Transform* b, Transform*, Transform*) { b->SetRotation(b->rotation() + 5); },
                    {false, true, true, false}, {false, true, true, false}},
        VersionCase{"part scaled",
                    [](Transform*, Transform*, Transform* p, Transform*) { p->SetLocalScale(p->localScale() * 2); },
                    {false, false, true, false}, {false, false, true, false}},
        VersionCase{"the same position written again",
                    [](Transform*, Transform* b, Transform*, Transform*) { b->SetLocalPosition(b->localPosition()); },
                    {false, false, false, false}, {false, false, false, false}},
        VersionCase{"physics moved the body",
                    [](Transform*, Transform* b, Transform*, Transform*) {
                        // For a physics write the body's own version is expected to stay and only
                        // the part below it to change.
                        const Vector3 p = b->position();
                        b->SetPoseFromPhysics({p.x + 1, p.y}, b->rotation() + 3);
                    },
                    {false, false, true, false}, {false, false, false, false}},
        VersionCase{"physics kept the body's pose",
                    [](Transform*, Transform* b, Transform*, Transform*) { b->TouchChildrenPose(); },
                    {false, false, true, false}, {false, false, false, false}},
        VersionCase{"part moved under the sibling and back",
                    [](Transform*, Transform* b, Transform* p, Transform* s) {
                        // Both calls keep the world pose, so the part ends up where it began, yet
                        // the change of parent must still show.
                        p->SetParent(s);
                        p->SetParent(b);
                    },
                    {false, false, true, false}, {false, false, true, false}},
        VersionCase{"body moved to the top and back",
                    [](Transform* r, Transform* b, Transform*, Transform*) {
                        // The part goes along with the body through both moves, so its versions
                        // must change too.
                        b->SetParent(nullptr);
                        b->SetParent(r);
                    },
                    {false, true, true, false}, {false, true, true, false}}));

// Where shapes sit on their bodies: a body at the root ("free", with a part)
// and one under a stretched holder ("held", with a part of its own).
struct PlacementCase {
    const char* what;
    // Called twice like the writes above, so changes are relative here as well.
    void (*write)(Transform* free, Transform* part, Transform* holder, Transform* held);
    // Whether the placement version changes for the part on the free body,
    // for the free body's own shape and for the held body's part.
    bool changes[3];
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class PlacementVersions : public EngineTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(PlacementVersions, ChangeExactlyWhenAShapeCanMoveOnItsBody) {
    const PlacementCase& c = GetParam();
    Transform* free = Make("free", {1, 1})->transform();
    Transform* part = Make("part", {0, 1}, free)->transform();
    Transform* holder = Make("holder", {-3, 0})->transform();
    // The uneven scale is what lets a turn of "held" shift its part: the part's offset (1, 0)
    // reaches the world as (2, 0), but after a quarter turn as (0, 1), so its distance from the
    // body drops from 2 to 1.
    holder->SetLocalScale({2, 1, 1});
    Transform* held = Make("held", {0, 2}, holder)->transform();
    Transform* heldPart = Make("heldPart", {1, 0}, held)->transform();
    auto versions = [&] {
        // Each version is asked for relative to the body that carries the shape, in the order of
        // the changes array. Passing free to itself covers a shape sitting directly on the body.
        return std::vector<uint32_t>{part->placementVersion(free), free->placementVersion(free),
                                     heldPart->placementVersion(held)};
    };
    for (int round = 0; round < 2; ++round) {
        const std::vector<uint32_t> before = versions();
        c.write(free, part, holder, held);
        const std::vector<uint32_t> after = versions();
        for (size_t i = 0; i < 3; ++i) EXPECT_EQ(after[i] != before[i], c.changes[i]) << c.what << ", shape " << i;
        EXPECT_EQ(versions(), after) << c.what << ": nothing written, yet a version moved";
    }
}

// Moving or turning a body at the root carries its shapes along rigidly, so nothing changes;
// scaling it does. For a body under a holder, any write to the holder or the body listed here
// counts, even a plain move of the holder.
INSTANTIATE_TEST_SUITE_P(
    Writes, PlacementVersions,
    ::testing::Values(
        PlacementCase{"free body moved", [](Transform* f, Transform*, Transform*, Transform*) { f->Translate({1, 0, 0}); },
                      {false, false, false}},
        PlacementCase{"free body turned",
                      [](Transform* f, Transform*, Transform*, Transform*) { f->SetRotation(f->rotation() + 5); },
                      {false, false, false}},
        PlacementCase{"free body scaled",
                      [](Transform* f, Transform*, Transform*, Transform*) { f->SetLocalScale(f->localScale() * 2); },
                      {true, true, false}},
        PlacementCase{"part slid on the body",
                      [](Transform*, Transform* p, Transform*, Transform*) { p->Translate({0.5f, 0, 0}); },
                      {true, false, false}},
        PlacementCase{"part scaled",
                      [](Transform*, Transform* p, Transform*, Transform*) { p->SetLocalScale(p->localScale() * 2); },
                      {true, false, false}},
        PlacementCase{"part moved under the holder and back",
                      [](Transform* f, Transform* p, Transform* h, Transform*) {
                          p->SetParent(h);
                          p->SetParent(f);
                      },
                      {true, false, false}},
        PlacementCase{"free body moved under the holder and back",
                      [](Transform* f, Transform*, Transform* h, Transform*) {
                          // The body is back at the top afterwards, but it was under the stretched
                          // holder in between, so its shape and its part must both report a
                          // change.
                          f->SetParent(h);
                          f->SetParent(nullptr);
                      },
                      {true, true, false}},
        PlacementCase{"physics moved the free body",
                      [](Transform* f, Transform*, Transform*, Transform*) {
                          const Vector3 p = f->position();
                          f->SetPoseFromPhysics({p.x + 1, p.y}, f->rotation() + 3);
                      },
                      {false, false, false}},
        // Under a stretched parent a body's turn skews its parts' places.
        PlacementCase{"held body turned",
                      [](Transform*, Transform*, Transform*, Transform* b) { b->SetRotation(b->rotation() + 5); },
                      {false, false, true}},
        PlacementCase{"holder moved",
                      [](Transform*, Transform*, Transform* h, Transform*) { h->Translate({0, 1, 0}); },
                      {false, false, true}}));

// Physics stamps a body's pose while a parent moved earlier: a child's version
// must not come back to a value it had before either write.
TEST_F(EngineTest, AVersionNeverComesBack) {
    GameObject* root = Make("root");
    GameObject* body = Make("body", {1, 0}, root->transform());
    GameObject* part = Make("part", {0, 1}, body->transform());
    // Starts with the version before any write, so a return to the initial value is caught too.
    std::vector<uint32_t> seen{part->transform()->version()};
    for (int i = 0; i < 5; ++i) {
        // Four writes of different kinds follow, with a read after each. Five rounds give 20
        // readings, 21 with the first.
        body->transform()->TouchChildrenPose();
        seen.push_back(part->transform()->version());
        root->transform()->Translate({0.5f, 0, 0});
        seen.push_back(part->transform()->version());
        // Leaving the body takes one ancestor out of the part's chain, so a version merely added
        // up from the ancestors' counters could fall back to an earlier value here.
        part->transform()->SetParent(root->transform());
        seen.push_back(part->transform()->version());
        part->transform()->SetParent(body->transform());
        seen.push_back(part->transform()->version());
    }
    std::vector<uint32_t> sorted = seen;
    std::sort(sorted.begin(), sorted.end());
    // adjacent_find only compares neighbours, so the sort is needed to bring equal versions
    // together. Finding none also proves that each write changed the version.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a version was seen twice";
}

}  // namespace
