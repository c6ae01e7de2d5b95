#pragma once
#include "objects/PlayerScript.h"

// An allied ball that plays beside the player: it takes hits, picks up
// health and power-ups and can burst, but it moves only by what its
// autopilot writes into its inputs and never ends the run. Off screen it is
// out of play: lava and enemies reach it only while it is visible.
class Player_Clone_Script : public PlayerScript {
public:
    Player_Clone_Script() { Clone = true; }

    void FixedUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerStay2D(Collider2D* other) override;
    void OnDisable() override;
};
