/*
 * Builds and destroys engines and checks which one the static accessors reach at each point.
 * Constructing an Engine makes it current and destroying it brings the previous one back, so block
 * scope sets the order and the inner engine has to end first. At shutdown, objects must go before
 * the systems they use.
 */
#include <gtest/gtest.h>

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "support/BrokenContracts.h"

namespace {

// Reads the engine's shared objects while its object goes away.
class Leaver : public Component {
public:
    // Points outside the component, which is gone by the time the test looks. It must be set
    // before the object is destroyed, since OnDestroy writes through it without a null check.
    bool* destroyed = nullptr;
    int bodiesSeen = -1;
    size_t spritesSeen = 0;
    void OnDestroy() override {
        *destroyed = true;
        bodiesSeen = Physics2D::Get().bodyCount();
        spritesSeen = SpriteRenderer::all().size();
        // Only the act of calling matters here: a system that is already gone would report a
        // broken contract.
        static_cast<void>(Camera::allCameras());
        static_cast<void>(EventSystem::currentSelected());
        static_cast<void>(Time::time() + Input::GetAxis("x"));
    }
};

TEST(EngineContext, EndingDestroysTheObjectsWhileWhatTheyUseIsStillThere) {
    // Declared outside the block so that it is still collecting while the engine is destroyed.
    const BrokenContracts broken;
    bool destroyed = false;
    {
        Engine engine;
        GameObject* g = SceneManager::Get().CreateGameObject("leaver");
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>();
        g->AddComponent<SpriteRenderer>();
        g->AddComponent<Camera>();
        g->AddComponent<Leaver>()->destroyed = &destroyed;
        engine.RunFrame(1.0f / 60.0f);
        ASSERT_EQ(Physics2D::Get().bodyCount(), 2) << "the ground and the ball";
    }
    EXPECT_TRUE(destroyed);
    // front() is evaluated only if the check fails, and then the list has an entry.
    EXPECT_TRUE(broken.messages().empty()) << broken.messages().front();
    EXPECT_FALSE(Current<SceneManager>::bound()) << "nothing of the engine is left running";
    EXPECT_FALSE(Current<Physics2D>::bound());
}

TEST(EngineContext, ASecondEngineRunsOnItsOwnAndHandsTheFirstBack) {
    Engine first(7);
    SceneManager& firstScenes = SceneManager::Get();
    firstScenes.CreateGameObject("kept");
    Time::SetTimeScale(0.5f);
    // A separate generator supplies the expected value, so nothing is drawn from the first
    // engine's own.
    const uint32_t firstDraw = Random(7).NextU32();
    {
        Engine second(7);
        EXPECT_EQ(Engine::instance(), &second);
        EXPECT_NE(&SceneManager::Get(), &firstScenes);
        EXPECT_EQ(SceneManager::Get().objectCount(), 0u);
        EXPECT_EQ(Time::timeScale(), 1.0f) << "a fresh clock";
        EXPECT_EQ(Random::Global().NextU32(), firstDraw) << "its own generator, seeded with its seed";
    }
    EXPECT_EQ(Engine::instance(), &first);
    EXPECT_EQ(&SceneManager::Get(), &firstScenes);
    EXPECT_NE(SceneManager::Get().Find("kept"), nullptr);
    EXPECT_EQ(Time::timeScale(), 0.5f);
}

TEST(EngineContext, WithNoEngineRunningAnEngineObjectBreaksAContract) {
    // An engine left running would answer the clock call below, and no contract would break.
    ASSERT_EQ(Engine::instance(), nullptr);
    const BrokenContracts broken;
    EXPECT_EQ(Time::timeScale(), 1.0f) << "a standby clock answers";
    ASSERT_EQ(broken.count(), 1u);
}

}  // namespace
