#pragma once
#include "menus/FadingPanel.h"
#include "platform/core/ClassState.h"

// The box that asks, at a good moment after a run, for a rating in the app
// store; its answer is kept under "RateState".
class RateBox_script : public FadingPanel {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        bool IsRightTimeToShowRateBox = false;  // the in-game menu shows the box instead of restarting
        int RateState = 0;  // 0 never answered, 1 or 100 rated, 2..99 "later" until that skill level
        bool AlreadyLoadRateState = false;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& IsRightTimeToShowRateBox = state_.value.IsRightTimeToShowRateBox;
    static inline int& RateState = state_.value.RateState;

    // Decided when the statistics screen opens: a long, clean run of a
    // practised player that went well.
    static bool GetRightTimeToShowRateBox();
    // Part of the progress reset: the box's progress ("RateState") starts over.
    static void ResetRate();
    // The player rates: the new state is stored and the store page opens.
    static void DoRate(int toRate);
    void OnEnable() override;
    // The box's rate button: never asked again.
    void Rate() {
        DoRate(1);
        Close();
    }
    // Asks again 5 skill levels on the first time, 15 after that.
    void Later();

private:
    void Close() {
        IsRightTimeToShowRateBox = false;
        PleaseFadeOutAndClose();
    }
};
