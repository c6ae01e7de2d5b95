#pragma once
#include "progress/Challenges_Manager.h"

// The challenge state tests set directly: completion counts and the skip timer.
struct ChallengesTestAccess {
    static int (&Counts())[Challenges_Manager::TotalChallenges] { return Challenges_Manager::AllChallenges; }
    static float& TimeToSkip() { return Challenges_Manager::TimeToSkip; }
};
