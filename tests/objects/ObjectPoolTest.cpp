// The lists both pools are built on, with a piece that records what the pool does to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "objects/ObjectPool.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace {

// ObjectPool is a template and uses a piece through these four methods by name, so no common pool
// interface is needed. The counters tell how often the pool called, and the two callbacks let a
// test act on the pool in the middle of its own pass.
struct Piece : Component {
    bool asked = false;
    int updates = 0, sleeps = 0;
    std::function<void(Piece&)> onUpdate, onSleep;
    bool MustBeReturnedToPool() const { return asked; }
    void ForgetReturnRequest() { asked = false; }
    void MyUpdate() {
        ++updates;
        if (onUpdate) onUpdate(*this);
    }
    void Sleep() {
        ++sleeps;
        gameObject()->SetActive(false);
        // Runs after the object is switched off, while the pool is still busy with its return
        // pass.
        if (onSleep) onSleep(*this);
    }
};

using Pool = ObjectPool<Piece, 2>;

// As the game's pools ask for a piece: its flag, and a note to the pool.
void Ask(Pool& pool, Piece* piece) {
    piece->asked = true;
    pool.NoteAsked();
}

GameObject* MakePiece() {
    GameObject* g = SceneManager::Get().CreateGameObject("piece");
    g->AddComponent<Piece>();
    return g;
}

class ObjectPoolTest : public EngineTest {
protected:
    Pool pool;
    int broken = 0;
    // Returns how many pieces were made and counts the pool's reports of a broken template in
    // `broken`.
    int Fill(int kind, const Template& t, int count) {
        return pool.Fill(kind, t, count, [this] { ++broken; });
    }
};

TEST_F(ObjectPoolTest, FillMakesSleepingPiecesThatOutliveTheScene) {
    ASSERT_EQ(Fill(0, MakePiece, 3), 3);
    EXPECT_EQ(broken, 0);
    ASSERT_EQ(pool.FreeList(0).size(), 3u);
    for (const Piece* p : pool.FreeList(0)) {
        EXPECT_FALSE(p->gameObject()->activeSelf());
        EXPECT_TRUE(p->gameObject()->dontDestroyOnLoad);
    }
    // Free pieces over all pieces of the kind: 3 of 3 here. Kind 1 would be 0 over 0, and must
    // give 0 rather than a NaN.
    EXPECT_FLOAT_EQ(pool.FreeShare(0), 1);
    EXPECT_FLOAT_EQ(pool.FreeShare(1), 0) << "a kind with no pieces has no free share";
    EXPECT_EQ(Fill(1, nullptr, 4), 0) << "no template, no pieces";
    // A missing template is not reported as a broken one.
    EXPECT_EQ(broken, 0);
}

TEST_F(ObjectPoolTest, ATemplateWithoutThePieceIsReportedOnceAndLeavesNothing) {
    std::vector<GameObject*> built;
    const Template plain = [&] {
        // Keeps a record of each object built, which shows that Fill stopped after one although
        // five were asked for.
        built.push_back(SceneManager::Get().CreateGameObject("plain"));
        return built.back();
    };
    const size_t before = SceneManager::Get().objectCount();
    EXPECT_EQ(Fill(0, plain, 5), 0);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(built.size(), 1u) << "no more are made after the first broken one";
    EXPECT_TRUE(pool.FreeList(0).empty());
    // The destroyed object is counted as gone after a frame has passed.
    Frames(1);
    EXPECT_EQ(SceneManager::Get().objectCount(), before) << "the broken object is destroyed";
}

TEST_F(ObjectPoolTest, APieceThatAsksToGoBackStaysUsedUntilThePassIsOver) {
    Fill(0, MakePiece, 3);
    Piece* a = pool.TakeFree(0);
    ASSERT_NE(a, nullptr);
    Piece* woken = nullptr;
    a->onUpdate = [&](Piece& self) {
        Ask(pool, &self);
        // Taking a piece here makes the used list grow while the pool is walking it, so the pass
        // must cope with that and still reach the new piece at the end.
        if (!woken) woken = pool.TakeFree(0);  // as a structure wakes its elements
    };
    pool.UpdateUsed();
    ASSERT_NE(woken, nullptr);
    EXPECT_EQ(woken->updates, 1) << "a piece woken during the pass is updated in it";
    // Both are still listed as used: asking changes nothing in the lists until ReturnMarked.
    EXPECT_EQ(pool.UsedList(0).size(), 2u);
    EXPECT_EQ(a->sleeps, 0);

    pool.ReturnMarked();
    EXPECT_EQ(a->sleeps, 1);
    EXPECT_FALSE(a->MustBeReturnedToPool());
    EXPECT_EQ(pool.UsedList(0), std::vector<Piece*>{woken});
    EXPECT_EQ(pool.FreeList(0).back(), a);
    // Three pieces in all, of which the woken one is still out.
    EXPECT_FLOAT_EQ(pool.FreeShare(0), 2.0f / 3.0f);
}

// However many ask and wherever they stand, the pieces that asked go back in
// their order and the rest keep theirs.
TEST_F(ObjectPoolTest, ThePiecesThatAskedGoBackInOrderWhereverTheyStand) {
    struct Case {
        const char* what;
        std::vector<size_t> asking;
    };
    const Case cases[] = {
        {"none", {}}, {"the first", {0}}, {"one in the middle", {2}}, {"the last", {4}},
        {"two apart", {1, 3}}, {"two side by side", {2, 3}}, {"all", {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        // A new pool for each case, so its lists hold nothing from the case before.
        Pool p;
        p.Fill(1, MakePiece, 5, [] {});
        std::vector<Piece*> used;
        // Takes all five, which empties the free list. What stands in it after the pass is then
        // exactly what went back, and in that order.
        for (int i = 0; i < 5; ++i) used.push_back(p.TakeFree(1));
        std::vector<Piece*> back, kept;
        for (size_t i = 0; i < used.size(); ++i) {
            const bool asks = std::find(c.asking.begin(), c.asking.end(), i) != c.asking.end();
            // With {1, 3}, pieces 1 and 3 should end up free, and 0, 2 and 4 stay used in that
            // order.
            if (asks) Ask(p, used[i]);
            (asks ? back : kept).push_back(used[i]);
        }
        p.ReturnMarked();
        EXPECT_EQ(p.UsedList(1), kept) << c.what;
        EXPECT_EQ(p.FreeList(1), back) << c.what;
        for (Piece* piece : used) {
            EXPECT_FALSE(piece->MustBeReturnedToPool()) << c.what;
            const bool wentBack = std::find(back.begin(), back.end(), piece) != back.end();
            EXPECT_EQ(piece->sleeps, wentBack ? 1 : 0) << c.what;
        }
    }
}

TEST_F(ObjectPoolTest, ANewSceneFilesEveryUsedPieceAsFreeAndClean) {
    Fill(0, MakePiece, 2);
    Fill(1, MakePiece, 2);
    Piece* a = pool.TakeFree(0);
    Piece* b = pool.TakeFree(1);
    Ask(pool, a);  // asked as the scene unloaded
    // Puts used pieces to sleep whether they asked or not; `b` did not. FreeAllUsed then files
    // them, and a request left from the old scene must be gone afterwards, or the piece would go
    // back as soon as it was handed out again.
    pool.SleepUsed();
    EXPECT_EQ(a->sleeps, 1);
    EXPECT_EQ(b->sleeps, 1);
    pool.FreeAllUsed();
    EXPECT_TRUE(pool.UsedList(0).empty());
    EXPECT_TRUE(pool.UsedList(1).empty());
    EXPECT_EQ(pool.FreeList(0).size(), 2u);
    EXPECT_EQ(pool.FreeList(1).size(), 2u);
    EXPECT_FALSE(a->MustBeReturnedToPool());
    EXPECT_EQ(pool.TakeFree(0), a) << "the last filed is handed out first";
}

// A piece asked for while a piece before it goes to sleep is not passed over
// for good: the next return pass takes it.
TEST_F(ObjectPoolTest, APieceAskedForDuringTheReturnPassGoesBackAtTheNext) {
    Fill(0, MakePiece, 3);
    Piece* first = pool.TakeFree(0);
    Piece* second = pool.TakeFree(0);
    Ask(pool, second);
    // The pass has already gone by `first` when `second` falls asleep. The note made here must
    // outlast the pass: a pool that cleared it at the end would find nothing to do at the next
    // one.
    second->onSleep = [&](Piece&) { Ask(pool, first); };
    pool.ReturnMarked();
    EXPECT_EQ(second->sleeps, 1);
    EXPECT_EQ(first->sleeps, 0) << "it stands before the one that asked for it";
    pool.ReturnMarked();
    EXPECT_EQ(first->sleeps, 1);
    EXPECT_TRUE(pool.UsedList(0).empty());
}

// A piece asked for while asleep goes back at the first pass after it is
// handed out again, as it would have had it been asked for then.
TEST_F(ObjectPoolTest, APieceAskedForWhileAsleepGoesBackOnceHandedOut) {
    Fill(0, MakePiece, 2);
    Piece* a = pool.TakeFree(0);
    Ask(pool, a);
    pool.ReturnMarked();
    ASSERT_EQ(a->sleeps, 1);
    Ask(pool, a);  // already asleep
    // This pass finds the request but no used piece that made it. The request must stay alive all
    // the same, as nobody asks again before the last pass.
    pool.ReturnMarked();
    EXPECT_EQ(a->sleeps, 1) << "a free piece is not put to sleep again";
    // Handing the piece out does not wipe its request, which is why the next pass takes it back at
    // once.
    ASSERT_EQ(pool.TakeFree(0), a);
    pool.ReturnMarked();
    EXPECT_EQ(a->sleeps, 2);
    EXPECT_TRUE(pool.UsedList(0).empty());
}

// ---- the pass reaches each object's own step ----------------------------------

struct SteppedPiece : Component {
    int baseSteps = 0;
    bool MustBeReturnedToPool() const { return false; }
    void ForgetReturnRequest() {}
    // Virtual, unlike the step of Piece, so the pool has to call it in a way that reaches the
    // override.
    virtual void MyUpdate() { ++baseSteps; }
    void Sleep() { gameObject()->SetActive(false); }
};

struct OwnStepPiece : SteppedPiece {
    int ownSteps = 0;
    // Does not call the base step, so the two counters show which version ran.
    void MyUpdate() override { ++ownSteps; }
};

template <class P>
GameObject* MakeStepped() {
    GameObject* g = SceneManager::Get().CreateGameObject("stepped");
    g->AddComponent<P>();
    return g;
}

class SteppedPoolTest : public EngineTest {};

TEST_F(SteppedPoolTest, AKindMixingPlainAndDerivedObjectsRunsEachOnesOwnStep) {
    ObjectPool<SteppedPiece, 2> pool;
    ASSERT_EQ(pool.Fill(0, MakeStepped<SteppedPiece>, 2, [] { FAIL(); }), 2);
    // Kind 1: a plain piece first, then one of a derived class.
    int made = 0;
    // The first call makes the plain piece and later calls the derived one. With the plain one in
    // front, a pool that settled on one step for the whole kind from its first piece would run the
    // wrong step for the second.
    const Template mixed = [&made] { return made++ == 0 ? MakeStepped<SteppedPiece>() : MakeStepped<OwnStepPiece>(); };
    ASSERT_EQ(pool.Fill(1, mixed, 2, [] { FAIL(); }), 2);
    // Both kinds are drained, since UpdateUsed reaches only pieces that are out.
    std::vector<SteppedPiece*> plain, ofKind1;
    while (SteppedPiece* p = pool.TakeFree(0)) plain.push_back(p);
    while (SteppedPiece* p = pool.TakeFree(1)) ofKind1.push_back(p);
    ASSERT_EQ(ofKind1.size(), 2u);

    pool.UpdateUsed();
    pool.UpdateUsed();
    for (const SteppedPiece* p : plain) EXPECT_EQ(p->baseSteps, 2);
    for (SteppedPiece* p : ofKind1) {
        // Pieces come out last filed first, so the class is asked of each object and not read from
        // its place in the list.
        if (auto* own = dynamic_cast<OwnStepPiece*>(p)) {
            EXPECT_EQ(own->ownSteps, 2);
            EXPECT_EQ(own->baseSteps, 0) << "the derived class's step, not the base's";
        } else {
            EXPECT_EQ(p->baseSteps, 2);
        }
    }
}

}  // namespace
