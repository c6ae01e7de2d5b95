#pragma once
#include "platform/scene/Component.h"

// The in-game interface. For now it holds the game-over screen's one duty:
// a second after the run ended, any key, pad button or tap restarts the game.
class In_Game_Menu_Script : public Component {
public:
    static inline In_Game_Menu_Script* instance = nullptr;
    static constexpr float RestartDelay = 1.0f;  // seconds after the game over, real time

    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Update() override;
    float timeSinceGameOver() const { return sinceGameOver_; }

private:
    float sinceGameOver_ = 0;
};
