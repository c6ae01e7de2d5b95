/*
 * Replaces the platform's vibration handler with one that records strength and length, then checks
 * what the manager sends for a stored setting and for a slider change. The stored setting has to
 * be written before the run starts. The static handler must be removed after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/services/Vibration.h"
#include "platform/storage/KeyValueStore.h"
#include "powerups/Vibration_Manager.h"
#include "support/GameFixture.h"

namespace {

class VibrationTest : public GameTest {
protected:
    void SetUp() override {
        // The handler captures this test object, so it must not stay installed once the object is
        // gone; TearDown clears it.
        Vibration::SetHandler([this](float s, float d) { got_.push_back({s, d}); });
    }
    void TearDown() override { Vibration::SetHandler(nullptr); }
    struct Rumble {
        float strength, seconds;
    };
    std::vector<Rumble> got_;
};

struct SettingCase {
    float stored, multiplier;
};
class VibrationSetting : public VibrationTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(VibrationSetting, ScalesTheRumbleAndOffMeansNone) {
    KeyValueStore::Global().SetFloat("Vibration", GetParam().stored);
    StartRun();
    Frames(1);
    EXPECT_FLOAT_EQ(Vibration_Manager::VibrationMultiplier(), GetParam().multiplier);
    Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Hi);
    Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Low);
    // Requests are counted even when the setting is off, so the count shows the calls were made
    // and the empty list that they were held back.
    EXPECT_EQ(Vibration_Manager::Requests, 2);
    if (GetParam().multiplier == 0) {
        EXPECT_TRUE(got_.empty());
        return;
    }
    ASSERT_EQ(got_.size(), 2u);
    EXPECT_FLOAT_EQ(got_[0].strength, GetParam().multiplier);
    EXPECT_GT(got_[0].seconds, got_[1].seconds);
    EXPECT_LT(got_[1].strength, got_[0].strength);
}

// Values are held to 0..1: 7 becomes 1 and -2 becomes 0. NaN fails every comparison and needs its
// own way to 0.
INSTANTIATE_TEST_SUITE_P(Rumble, VibrationSetting,
                         ::testing::Values(SettingCase{0, 0}, SettingCase{0.5f, 0.5f}, SettingCase{1, 1},
                                           SettingCase{7, 1}, SettingCase{-2, 0},
                                           SettingCase{std::numeric_limits<float>::quiet_NaN(), 0}));

TEST_F(VibrationTest, TheSliderChangesTheStrengthAtOnce) {
    Vibration_Manager::ChangeVibrationMultiplier(0.25f);
    Vibration_Manager::DoVibrate(Vibration_Manager::VibrateType::Hi);
    ASSERT_EQ(got_.size(), 1u);
    EXPECT_FLOAT_EQ(got_[0].strength, 0.25f);
}

}  // namespace
