#pragma once
#include "platform/core/ClassState.h"

// Device vibration, scaled by the "Vibration" setting.
class Vibration_Manager {
public:
    enum class Strength { Low, Hi };
    static void DoVibrate(Strength s);
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        int Requests = 0;  // vibrations asked for since the process began
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline int& Requests = state_.value.Requests;
};
