/*
 * Checks that asking for a scene only marks a load as pending, and that the swap comes once, after
 * the frame's late updates. The fixture registers a menu and a game scene whose builders count
 * their runs, and starts in the menu. Test objects carry a component that runs given callbacks
 * inside the frame, so requests and some checks happen mid-frame and the rest after it. A second
 * test follows kept objects through two loads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/scene/SceneManager.h"
#include "support/BrokenContracts.h"
#include "support/EngineFixture.h"

namespace {

// The exchange empties the slot before the call, so an update callback runs once even if later
// frames reach the same component. onDestroy is not cleared that way.
class Hook : public Component {
public:
    std::function<void()> onUpdate, onLateUpdate;
    std::function<void()> onDestroy;
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)();
    }
    void LateUpdate() override {
        if (onLateUpdate) std::exchange(onLateUpdate, nullptr)();
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy();
    }
};

// Counters that outlive the engine, which destroys what is left at the end.
struct Counters {
    int menuBuilds = 0, gameBuilds = 0;
    int keeperDestroyed = 0, loserDestroyed = 0;
};

// Bases are destroyed in reverse order: EngineTest goes first, then Counters, so an onDestroy
// callback run while the engine shuts down still has live counters to add to. Swapping the two
// bases would break that.
class SceneLoad : public Counters, public EngineTest {
protected:
    void SetUp() override {
        SceneManager& sm = SceneManager::Get();
        sm.RegisterScene(0, "Menu", [this] {
            ++menuBuilds;
            SceneManager::Get().CreateGameObject("menuThing");
        });
        sm.RegisterScene(1, "Game", [this] {
            ++gameBuilds;
            GameObject* g = SceneManager::Get().CreateGameObject("gameThing");
            SceneManager::Get().CreateGameObject("gameChild", g->transform());
        });
        // This builds the menu at once, which counts as a build; the reset below leaves the tests
        // with their own builds alone. sceneLoads() is not reset, so a test compares it with an
        // earlier reading.
        sm.LoadSceneNow(0);
        menuBuilds = 0;
    }
};

using Request = std::variant<int, std::string>;
struct LoadCase {
    const char* what;
    std::vector<Request> requests;  // all asked for in one frame
    int expectIndex;
    int expectMenuBuilds, expectGameBuilds;
    size_t expectBroken = 0;  // an unknown scene breaks a contract, then is ignored
};

class SceneLoadRequests : public SceneLoad, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(SceneLoadRequests, LoadHappensOnceAtTheEndOfTheFrame) {
    const LoadCase& c = GetParam();
    const BrokenContracts broken;
    SceneManager& sm = SceneManager::Get();
    const int loadsBefore = sm.sceneLoads();
    bool lateChecked = false;
    Hook* hook = Make("hook")->AddComponent<Hook>();
    hook->onUpdate = [&] {
        for (const Request& r : c.requests) {
            if (std::holds_alternative<int>(r))
                sm.LoadScene(std::get<int>(r));
            else
                sm.LoadScene(std::get<std::string>(r));
        }
        // Still pending after {1, 7, "Nope"}: the two unknown scenes do not cancel the valid
        // request before them.
        EXPECT_TRUE(sm.loadPending());
    };
    hook->onLateUpdate = [&] {
        lateChecked = true;
        EXPECT_EQ(sm.activeSceneIndex(), 0) << "the old scene runs to the end of the frame";
        EXPECT_NE(sm.Find("menuThing"), nullptr);
        EXPECT_EQ(menuBuilds + gameBuilds, 0);
    };
    Frames(1);
    // Without this, a late hook that never ran would let its checks pass unseen.
    ASSERT_TRUE(lateChecked);
    EXPECT_FALSE(sm.loadPending());
    EXPECT_EQ(sm.activeSceneIndex(), c.expectIndex);
    // One load however many requests: {1, "Menu"} ends with menuBuilds 1 and gameBuilds 0, so the
    // overtaken request builds nothing.
    EXPECT_EQ(sm.sceneLoads(), loadsBefore + 1);
    EXPECT_EQ(menuBuilds, c.expectMenuBuilds);
    EXPECT_EQ(gameBuilds, c.expectGameBuilds);
    EXPECT_EQ(broken.count(), c.expectBroken);
    EXPECT_EQ(sm.Find("hook"), nullptr) << "the old scene's objects are gone";
    EXPECT_EQ(sm.Find("menuThing") != nullptr, c.expectIndex == 0);
    EXPECT_EQ(sm.Find("gameThing") != nullptr, c.expectIndex == 1);
    Frames(2);
    EXPECT_EQ(sm.sceneLoads(), loadsBefore + 1) << "a load is not repeated";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneLoadRequests,
    ::testing::Values(LoadCase{"ByIndex", {1}, 1, 0, 1},                                  //
                      LoadCase{"ByName", {std::string("Game")}, 1, 0, 1},                 //
                      LoadCase{"SameTwice", {1, 1}, 1, 0, 1},                             //
                      LoadCase{"NameThenIndex", {std::string("Game"), 1}, 1, 0, 1},       //
                      LoadCase{"LaterWins", {1, std::string("Menu")}, 0, 1, 0},           //
                      LoadCase{"ReloadCurrent", {std::string("Menu")}, 0, 1, 0},          //
                      LoadCase{"UnknownIgnored", {1, 7, std::string("Nope")}, 1, 0, 1, 2}),  //
    [](const auto& tp) { return std::string(tp.param.what); });

TEST_F(SceneLoad, KeptObjectsSurviveALoadWithTheirChildren) {
    SceneManager& sm = SceneManager::Get();
    GameObject* keeper = Make("keeper");
    // The flag is set on the parent alone; keptChild has to survive through it.
    keeper->dontDestroyOnLoad = true;
    GameObject* kept = Make("keptChild", {}, keeper->transform());
    GameObject* loser = Make("loser");
    // Both kept objects share one counter, so 0 means neither was destroyed. The callbacks reach
    // the counters through the fixture, not through locals, since they may run after the test body
    // has returned.
    keeper->AddComponent<Hook>()->onDestroy = [&] { ++keeperDestroyed; };
    kept->AddComponent<Hook>()->onDestroy = [&] { ++keeperDestroyed; };
    loser->AddComponent<Hook>()->onDestroy = [&] { ++loserDestroyed; };
    // After the load loser is a dangling pointer, while its handle reads as null.
    const Handle<GameObject> hk(keeper), hc(kept), hl(loser);

    sm.LoadScene("Game");
    Frames(1);
    EXPECT_EQ(sm.activeSceneName(), "Game");
    EXPECT_EQ(hk.get(), keeper);
    EXPECT_EQ(hc.get(), kept);
    EXPECT_EQ(kept->transform()->parent(), keeper->transform());
    EXPECT_EQ(hl.get(), nullptr);
    EXPECT_EQ(keeperDestroyed, 0);
    EXPECT_EQ(loserDestroyed, 1);

    sm.LoadScene(0);
    Frames(1);
    EXPECT_EQ(sm.activeSceneName(), "Menu");
    EXPECT_EQ(hk.get(), keeper) << "kept through every load";
    EXPECT_EQ(sm.Find("gameThing"), nullptr);
    EXPECT_EQ(sm.Find("gameChild"), nullptr);
}

}  // namespace
