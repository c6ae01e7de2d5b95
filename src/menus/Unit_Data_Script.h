#pragma once
#include "platform/core/ClassState.h"
#include "platform/scene/Component.h"

// The gallery's strip of slots (scene 2).
class Unit_Data_Script : public Component {
private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        bool AlreadyTapForDescription = false;    // tapped for descriptions since the app was launched
        bool TapForDescriptionFromSave = false;   // the store says the player did so before
        bool ScreenVisitGallery = false;          // the visit has been reported
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& AlreadyTapForDescription = state_.value.AlreadyTapForDescription;
    static inline bool& TapForDescriptionFromSave = state_.value.TapForDescriptionFromSave;
    static inline bool& ScreenVisitGallery = state_.value.ScreenVisitGallery;

    // Part of the progress reset: the hint comes early again.
    static void ResetTapForDescription();
};
