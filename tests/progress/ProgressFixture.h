#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/storage/KeyValueStore.h"
#include "scenes/GameScene.h"
#include "world/WORLD.h"

// A fresh process as far as the progress is concerned: every class-wide
// value forgotten, an empty in-memory store, usage events kept in memory and
// the debug log captured.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest() {
        Debug::SetEcho(false);
        Debug::SetCapture(true);
        Debug::ClearCaptured();
        ResetAllClassState();
        KeyValueStore::Global().Open("");
        Analytics::Open({});
    }
    ~ProgressTest() override {
        ResetAllClassState();
        KeyValueStore::Global().Close();
        Debug::SetCapture(false);
    }
    static KeyValueStore& store() { return KeyValueStore::Global(); }

    Engine engine;  // draws go through the running engine's generator
    static bool Logged(const std::string& text) { return Debug::Captured().find(text) != std::string::npos; }
    // Usage events of `kind` ("level_start", "custom", "screen") reported since the fixture began.
    static int Events(const std::string& kind) {
        int n = 0;
        for (const std::string& line : Analytics::Recorded())
            if (line.find("\"event\":\"" + kind + "\"") != std::string::npos) ++n;
        return n;
    }
};
