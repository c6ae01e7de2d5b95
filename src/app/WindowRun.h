#pragma once
#include <string>

#include "scenes/HeadlessRun.h"

// A screen of the in-game menu a picture can show.
enum class MenuState { Play, Pause, GameOver, Revive, Statistics, Challenges, Upgrades, Final };
// "pause", "gameover", "revive", "statistics", "challenges", "upgrades" or "final"; false for anything else.
bool ParseMenuState(const std::string& name, MenuState& out);

// A screen outside the run a picture can show.
enum class PictureScene { Run, Menu, Settings, Gallery, Photo, Tutorial, Training };

struct WindowOptions {
    bool fullscreen = false;
    std::string screenshot;  // with a file: render off screen and write a PNG
    int frames = 120;        // frames to play before the picture
    // After the frames, the menu is put into this screen and its animations
    // run for StateFrames more frames (3 s: the game-over screen's continue
    // text has faded in) before the picture.
    MenuState state = MenuState::Play;
    static constexpr int StateFrames = 180;
    PictureScene scene = PictureScene::Run;  // --scene
    int page = 0;                            // --page: the settings page, 0..4
    // --powerup: a PowerUp_Manager::PowerUPType the first ball starts half a
    // second before the picture (a shield to look at); -1: none.
    int powerup = -1;
    static constexpr int PowerUpLeadFrames = 30;
};

// --scene menu|settings|gallery|photo, --page N and --powerup NAME; false with a message.
bool ParseWindowOption(int argc, char** argv, int& i, WindowOptions& w, std::string& error);

// Opens the window and plays until it is closed; returns the exit code.
int RunWindow(const RunOptions& o, const WindowOptions& w);
// Plays the replay in `o.replay` in the window (pause, step, 1x/2x/4x, a bar);
// returns the exit code: 1 when it did not play as recorded.
int RunReplayWindow(const RunOptions& o, const WindowOptions& w);
// Opens the window on a run and measures, in its loop, the frames from input
// events of each device to the first drawn frame that shows them; prints a
// JSON line. 0 when the aim is met (LatencyProbe).
int MeasureLatency(const RunOptions& o, const WindowOptions& w);
// Plays `w.frames` frames off screen (then the screen of `w.state`) and
// writes the last one as a PNG.
int RunScreenshot(const RunOptions& o, const WindowOptions& w);
