#pragma once
#include "platform/core/ClassState.h"

// The rumble of hits and refusals, on whatever the backend can shake (a game
// pad); nothing where there is none. Scaled by the "Vibration" setting, 0..1.
class Vibration_Manager {
public:
    enum class VibrateType { Low = 0, Hi = 1 };
    static void DoVibrate(VibrateType s);
    // The settings slider sets the strength at once; until then it is the
    // stored option, read once.
    static void ChangeVibrationMultiplier(float m);
    static float VibrationMultiplier();
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int Requests = 0;  // vibrations asked for since the process began
        float Multiplier = -1;  // 0..1; below 0: not read from the store yet
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline int& Requests = state_.value.Requests;
};
