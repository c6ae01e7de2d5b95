#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"

// A fresh engine per test: objects, physics, time, input and the random seed
// all start anew, so tests never see each other's leftovers.
class EngineTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;  // the headless frame time

    explicit EngineTest(uint64_t seed = 1);

    // A root object (or a child of `parent`) at world position `pos`.
    GameObject* Make(const std::string& name, Vector2 pos = {}, Transform* parent = nullptr);
    // Runs `n` whole frames of `dt` seconds.
    void Frames(int n, float dt = kFrame);
    // Runs frames of 1/60 s until `n` more physics steps have happened.
    void Steps(int n);
    int stepCount() const;

    Engine engine;
};
