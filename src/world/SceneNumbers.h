#pragma once

// The game's scenes by the number they are loaded with: the three of the
// game's flow, and the tutorial scene (a run's set-up with a world that only
// moves the cameras).
struct SceneNumbers {
    static constexpr int MainMenu = 0, Game = 1, Gallery = 2, Tutorial = 3, Training = 4;
};
