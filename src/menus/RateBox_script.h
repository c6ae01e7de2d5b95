#pragma once
#include "menus/FadingPanel.h"

// The box that asks, at a good moment after a run, for a rating in the app
// store. When that moment comes and where the rating goes arrive with the
// box proper: until then the moment never comes, and the box's two buttons
// only close it.
class RateBox_script : public FadingPanel {
public:
    static inline bool IsRightTimeToShowRateBox = false;  // the in-game menu shows the box instead of restarting

    // Decided when the statistics screen opens.
    static bool GetRightTimeToShowRateBox() { return IsRightTimeToShowRateBox = false; }
    void Rate() { Close(); }
    void Later() { Close(); }

private:
    void Close() {
        IsRightTimeToShowRateBox = false;
        PleaseFadeOutAndClose();
    }
};
