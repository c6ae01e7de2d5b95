#pragma once

// The game's three scenes by the number they are loaded with.
struct SceneNumbers {
    static constexpr int MainMenu = 0, Game = 1, Gallery = 2;
};
