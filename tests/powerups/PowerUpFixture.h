#pragma once
#include "objects/PlayerScript.h"
#include "powerups/Halo_Shield_Script.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/Points_Manager.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

// A quiet run with the first ball started, and short ways to hand it power-ups.
class PowerUpTest : public GameTest {
protected:
    using PT = PowerUp_Manager::PowerUPType;

    void SetUp() override {
        StartRun();
        Frames(1);  // the balls' and managers' start-up
    }
    PowerUp_Manager& manager(int i = 0) const { return *player(i).powerUpManager(); }
    Halo_Shield_Script& shield(int i = 0) const { return *manager(i).Halo_Shield; }
    static void SetLevel(PT type, int level) { Points_Manager::PowerUPsSkillPoints[static_cast<int>(type)] = level; }
    bool Pick(PT type, int i = 0) { return player(i).PowerUp(type, ballPos(i)); }
    float colliderRadius(int i = 0) const;
};
