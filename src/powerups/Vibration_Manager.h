#pragma once

// Device vibration, scaled by the "Vibration" setting.
class Vibration_Manager {
public:
    enum class Strength { Low, Hi };
    static void DoVibrate(Strength s);
    static inline int Requests = 0;  // vibrations asked for since the process began
};
