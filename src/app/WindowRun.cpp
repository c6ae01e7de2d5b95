#include "app/WindowRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/LatencyProbe.h"
#include "audio/GameSounds.h"
#include "ingame_ui/In_Game_Menu_Script.h"
#include "menus/Main_Menu_Script.h"
#include "menus/Settings_Script.h"
#include "menus/Statistics_menu_script.h"
#include "objects/PlayerScript.h"
#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/scene/SceneManager.h"
#include "scenes/GameScene.h"
#include "platform/render/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameLoop.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlServices.h"
#include "platform/services/Png.h"
#include "platform/services/ScreenCapture.h"
#include "powerups/PowerUp_Manager.h"
#include "progress/BestRuns.h"
#include "scenes/Replay.h"
#include "scenes/ReplayFolder.h"
#include "world/WORLD.h"

namespace {
void PrintSummary(const RunSummary& s) {
    std::puts(s.ToJson().c_str());
    std::fflush(stdout);
}

// Frame times in whole steps of 10 microseconds (a replay keeps them in a byte or two).
float ReplayFrameTime(float dt) { return static_cast<float>(std::round(static_cast<double>(dt) * 1e5) / 1e5); }

// The backend and a session that plays until told to stop, joined together.
// A window or an off-screen picture differ only in how frames are driven.
struct Play {
    SdlBackend backend;
    std::unique_ptr<HeadlessSession> session;

    bool Start(const RunOptions& o, const WindowOptions& w, bool offscreen) {
        SdlBackend::Options b;
        b.width = o.width;
        b.height = o.height;
        b.fullscreen = w.fullscreen;
        b.offscreen = offscreen;
        b.title = "TORIM";
        std::string error;
        if (!backend.Init(b, error)) {
            std::fprintf(stderr, "torim: %s\n", error.c_str());
            return false;
        }
        backend.SetPlayers(o.players);
        // A replay's input is the recorded one: the window's keys steer nobody, its focus pauses nothing.
        if (!o.replay) backend.SetPlayerAxes({PlayerScript::AxesOf(0), PlayerScript::AxesOf(1)});
        backend.SetFocusToEngine(!o.replay);
        SdlServices::Install();
        ScreenCapture::SetHandler([this](int& cw, int& ch, std::vector<uint8_t>& rgb) { return backend.Capture(cw, ch, rgb); });
        // The music and effects are made in the background: the first frame does not wait.
        if (!offscreen && Audio::Get().SetDevice(std::make_unique<SdlAudioDevice>())) GameSounds::Prepare();
        RunOptions ro = o;
        // The caller decides when to stop (a runner's replay stops where its runner did).
        if (!o.replay || o.personDriven) ro.seconds = 1e12;
        session = std::make_unique<HeadlessSession>(ro);
        session->engine().SetBackend(&backend);
        // A person playing in a window expects the progress to be kept.
        if (!offscreen && !session->folderInUse().empty()) {
            std::fprintf(stderr, "torim: %s; close the other game first\n", session->folderInUse().c_str());
            return false;
        }
        return true;
    }
    ~Play() {
        Audio::Get().SetDevice(nullptr);
        SdlServices::Uninstall();
        ScreenCapture::SetHandler(nullptr);
        if (session) session->engine().SetBackend(nullptr);
    }
};

// Ends the run the way the last lost life does.
void EndRun() {
    for (PlayerScript* p : WORLD::PlayersS)
        if (p && p->gameObject()->activeSelf()) p->LastLive();
    if (WORLD::instance && !WORLD::IsGameOver) WORLD::instance->GameOver();
}

// Puts the menu on the screen `state`, by the paths the game takes there.
void ShowState(MenuState state) {
    using S = In_Game_Menu_Script::InGameUIStates;
    In_Game_Menu_Script* m = In_Game_Menu_Script::instance;
    if (!m || state == MenuState::Play) return;
    if (state == MenuState::Pause) {
        if (!WORLD::IsPause && !WORLD::IsGameOver) m->Pause();
        return;
    }
    if (!WORLD::IsGameOver) {
        EndRun();
        if (m->UIState == S::Game) m->ShowGameOverMenu();
        if (state == MenuState::Revive) m->ShowReviveMenu();
    }
    // A screen a frame, as taps would go.
    if (state == MenuState::Statistics && m->UIState != S::Statistics) m->Continue();
    // Once it is up, a tap shows its end: the picture is of the finished count.
    else if (state == MenuState::Statistics && m->StatisticsMenuUI)
        if (auto* stats = m->StatisticsMenuUI->GetComponent<Statistics_menu_script>(); stats && !stats->Finished())
            stats->SkipToEnd();
    // The challenge screen is shown even when the run brought no news.
    if (state == MenuState::Challenges && m->UIState != S::Challenges) m->ShowChallenges();
    // By the statistics screen, whose skill-point dots stay over the upgrades.
    if (state == MenuState::Upgrades && m->UIState != S::PowerUPS) {
        if (m->UIState != S::Statistics) m->ShowStatistics();
        m->ShowPowerUps();
    }
    // The final screen too: the statistics screen has put the game-over screen away.
    if (state == MenuState::Final && m->UIState != S::Final) {
        if (m->UIState != S::Statistics) m->ShowStatistics();
        m->ShowFinalMenu();
    }
}
}  // namespace

namespace {
// Opens the screen a picture of `w.scene` shows, once its scene is running.
void ShowPictureScene(const WindowOptions& w) {
    if (w.scene == PictureScene::Settings) {
        Main_Menu_Script* menu = SceneManager::Get().FindObjectOfType<Main_Menu_Script>();
        if (!menu) return;
        menu->ShowSettingsScreen();
        if (Settings_Script* s = menu->Settings) {
            using Show = void (Settings_Script::*)();
            static const Show pages[Settings_Script::PageCount] = {&Settings_Script::ShowSettings, &Settings_Script::ShowLang,
                                                                   &Settings_Script::ShowStats, &Settings_Script::ShowRate,
                                                                   &Settings_Script::ShowCredits};
            (s->*pages[w.page])();
        }
    }
}
}  // namespace

namespace {
// Pauses the run and opens photo mode from the pause menu, as a player would.
void ShowPhotoMode() {
    In_Game_Menu_Script* m = In_Game_Menu_Script::instance;
    if (!m || WORLD::IsGameOver) return;
    if (!WORLD::IsPause) m->Pause();
    m->GoToPhotoMod();
}
}  // namespace

bool ParseWindowOption(int argc, char** argv, int& i, WindowOptions& w, std::string& error) {
    const std::string a = argv[i];
    if (i + 1 >= argc) {
        error = a + " needs a value";
        return false;
    }
    const std::string v = argv[++i];
    if (a == "--powerup") {
        for (int k = 0; k < PowerUp_Manager::PowerUPType_Length; ++k)
            if (v == PowerUp_Manager::KindName(static_cast<PowerUp_Manager::PowerUPType>(k))) w.powerup = k;
        if (w.powerup < 0) return (error = "--powerup takes Exp, Time, Freeze, Field, TurnToEnemy or HoloShield"), false;
        return true;
    }
    if (a == "--scene") {
        if (v == "menu") w.scene = PictureScene::Menu;
        else if (v == "settings") w.scene = PictureScene::Settings;
        else if (v == "gallery") w.scene = PictureScene::Gallery;
        else if (v == "photo") w.scene = PictureScene::Photo;
        else if (v == "tutorial") w.scene = PictureScene::Tutorial;
        else if (v == "training") w.scene = PictureScene::Training;
        else return (error = "--scene takes menu, settings, gallery, photo, tutorial or training"), false;
        return true;
    }
    if (v.size() != 1 || v[0] < '0' || v[0] > '4') return (error = "--page takes a settings page from 0 to 4"), false;
    w.page = v[0] - '0';
    return true;
}

bool ParseMenuState(const std::string& name, MenuState& out) {
    if (name == "pause") out = MenuState::Pause;
    else if (name == "gameover") out = MenuState::GameOver;
    else if (name == "revive") out = MenuState::Revive;
    else if (name == "statistics") out = MenuState::Statistics;
    else if (name == "challenges") out = MenuState::Challenges;
    else if (name == "upgrades") out = MenuState::Upgrades;
    else if (name == "final") out = MenuState::Final;
    else return false;
    return true;
}

int RunWindow(const RunOptions& o, const WindowOptions& w) {
    // Every session in a window is recorded: into the data folder's replays/ unless named.
    RunOptions ro = o;
    ro.personDriven = true;
    if (ro.record.empty() && o.scene != Scenes::Training) ro.record = ReplayFolder::NewFile(o.dataDir);
    // Shared with the frames: in a browser page they go on after this returns.
    auto play = std::make_shared<Play>();
    if (!play->Start(ro, w, false)) return 1;
    const bool ownFolder = o.record.empty();
    if (ReplayRecorder* r = play->session->recorder(); r && ownFolder) {
        std::vector<std::string> keep = BestRuns::Replays();
        keep.push_back(r->path());
        ReplayFolder::Prune(std::filesystem::path(r->path()).parent_path(), keep);
    }
    play->session->WatchRuns(PrintSummary);
    // A person plays until the window closes.
    FrameLoop::Run([play, ownFolder] {
        if (play->backend.quitRequested() || Application::quitRequested()) {
            play->session->FinishRuns();
            // A visit to the title that played no run takes no place among the latest replays.
            if (ReplayRecorder* r = play->session->recorder(); r && ownFolder && play->session->runsNoted() == 0) r->Discard();
            return false;
        }
        const float dt = play->backend.WaitForNextFrame(FrameLoop::HostPaces() ? 0 : Screen::targetFrameRate());
        // A long stall (a dragged window) is not a long frame of play.
        play->session->StepFrame(ReplayFrameTime(std::min(dt, 0.1f)));
        return true;
    });
    return 0;
}

int MeasureLatency(const RunOptions& ro, const WindowOptions& w) {
    RunOptions o = ro;
    // A measurement is no game of the player's: a still ball nothing ends,
    // and nothing kept unless told where.
    o.scene = Scenes::Game;
    o.pilot = Pilot::Kind::None;
    o.invincible = true;
    if (o.dataDir.empty()) o.dataDir = kMemoryStore;
    Play play;
    if (!play.Start(o, w, false)) return 1;
    LatencyProbe probe(play.backend, o.seed);
    probe.Begin();
    while (!probe.done() && !play.backend.quitRequested() && !Application::quitRequested()) {
        const float dt = play.backend.WaitForNextFrame(Screen::targetFrameRate());
        play.session->StepFrame(std::min(dt, 0.1f));
        probe.AfterFrame(Screen::targetFrameRate());
    }
    std::printf("%s\n", probe.ToJson(Screen::targetFrameRate()).c_str());
    return probe.metAim() ? 0 : 1;
}

int RunScreenshot(const RunOptions& ro, const WindowOptions& w) {
    RunOptions o = ro;
    if (w.scene == PictureScene::Menu || w.scene == PictureScene::Settings) o.scene = Scenes::MainMenu;
    if (w.scene == PictureScene::Gallery) o.scene = Scenes::Gallery;
    if (w.scene == PictureScene::Tutorial) o.scene = Scenes::Tutorial;
    if (w.scene == PictureScene::Training) o.scene = Scenes::Training;
    Play play;
    // A picture is no game of the player's: it keeps nothing unless told where.
    RunOptions picture = o;
    if (picture.dataDir.empty()) picture.dataDir = kMemoryStore;
    if (!play.Start(picture, w, true)) return 1;
    SdlBackend& backend = play.backend;
    HeadlessSession& session = *play.session;
    bool written = false;
    const bool photo = w.scene == PictureScene::Photo;
    const int total = w.frames + (w.state == MenuState::Play && !photo ? 0 : WindowOptions::StateFrames);
    for (int f = 0; f < total; ++f) {
        if (f >= w.frames && f < w.frames + 3) ShowState(w.state);
        if (f == 1) ShowPictureScene(w);
        if (photo && f == w.frames) ShowPhotoMode();
        if (w.powerup >= 0 && f == std::max(0, w.frames - WindowOptions::PowerUpLeadFrames) && !WORLD::PlayersS.empty() &&
            WORLD::PlayersS[0]) {
            PlayerScript* ball = WORLD::PlayersS[0];
            ball->PowerUp(static_cast<PowerUp_Manager::PowerUPType>(w.powerup), ball->transform()->position().xy());
        }
        if (f == total - 1)
            session.engine().WaitForEndOfFrame([&] {
                int width = 0, height = 0;
                std::vector<uint8_t> rgb;
                std::string err;
                if (!backend.Capture(width, height, rgb))
                    err = "the frame could not be read back";
                else if (Png::WriteRgb(w.screenshot, width, height, rgb, &err))
                    written = true;
                if (!written) std::fprintf(stderr, "torim: %s\n", err.c_str());
            });
        session.StepFrame();
    }
    if (!written) return 1;
    std::printf("%s\n", session.Summary().ToJson().c_str());
    return 0;
}

namespace {
// A replay in the window: the recorded frames at their recorded pace (or two
// or four times it), paused and stepped from the keys or a pad, with a bar
// at the bottom saying so. The viewer's keys reach the viewer only: each
// frame the recorded input takes their place before the game reads any.
struct ReplayViewer {
    SdlBackend& backend;
    HeadlessSession& session;
    bool paused = false, step = false, quit = false, ended = false;
    int speed = 1;

    void ReadControls() {
        if (Input::GetKeyDown(KeyCode::Space) || Input::GetButtonDown(0)) paused = !paused;
        if (Input::GetKeyDown(KeyCode::Right) || Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown(2))
            paused = step = true;
        if (Input::GetKeyDown(KeyCode::Up) || Input::GetKeyDown(KeyCode::Plus)) speed = std::min(4, speed * 2);
        if (Input::GetKeyDown(KeyCode::Down) || Input::GetKeyDown(KeyCode::Minus)) speed = std::max(1, speed / 2);
        if (Input::GetButtonDown(3)) speed = speed == 4 ? 1 : speed * 2;
        if (Input::GetKeyDown(KeyCode::Escape) || Input::GetButtonDown(7) || backend.quitRequested() ||
            Application::quitRequested())
            quit = true;
    }
    // The window stays alive while no frame is played: its events, the frozen picture.
    void Idle() {
        backend.WaitForNextFrame(30);
        backend.PollEvents();
        ReadControls();
        Input::EndFrame();  // the viewer's presses are read; the next frame's are the recorded ones
        backend.Draw();
        backend.Present();
    }
    void BeforeFrame() {
        while (paused && !step && !quit) Idle();
        step = false;
        if (quit) {
            session.StopReplay();
            return;
        }
        const float dt = session.player()->lastDt();
        const int fps = static_cast<int>(std::lround(static_cast<float>(speed) / std::max(dt, 1e-3f)));
        backend.WaitForNextFrame(std::clamp(fps, 1, 480));
    }
    void Bar(DrawList& list) const {
        const float w = static_cast<float>(Screen::width()), h = 34;
        DrawCommand back;
        back.shape.center = {w * 0.5f, h * 0.5f};
        back.shape.size = {w, h};
        back.shape.color = Color(0, 0, 0, 0.6f);
        list.push_back(back);
        const ReplayPlayer& p = *session.player();
        const auto clock = [](double s) {
            const int t = static_cast<int>(s);
            return std::to_string(t / 60) + ":" + (t % 60 < 10 ? "0" : "") + std::to_string(t % 60);
        };
        std::string state = ended ? "END" : paused ? "PAUSED" : "PLAYING " + std::to_string(speed) + "x";
        if (p.divergedAt() > 0) state += "  (not as recorded from second " + std::to_string(p.divergedAt()) + ")";
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text.text = "REPLAY  " + state + "   " + clock(p.clock()) + " / " + clock(p.length()) +
                         "      Space/A pause   Right/X step   +/-/Y speed   Esc quit";
        text.text.box = {12, 0, w - 24, h};
        text.text.pixelSize = 18;
        text.text.align = 0;
        list.push_back(text);
    }
};
}  // namespace

int RunReplayWindow(const RunOptions& o, const WindowOptions& w) {
    Play play;
    if (!play.Start(o, w, false)) return 1;
    ReplayViewer viewer{play.backend, *play.session};
    play.session->player()->beforeApply = [&viewer] { viewer.ReadControls(); };
    play.session->SetBeforeFrame([&viewer] { viewer.BeforeFrame(); });
    play.backend.SetOverlay([&viewer](DrawList& list) { viewer.Bar(list); });
    const ReplayCheck check = Replay::Play(*play.session, o, PrintSummary);
    const bool closedEarly = viewer.quit;
    viewer.ended = true;
    play.session->SetBeforeFrame(nullptr);
    // The last picture stays until the viewer closes it.
    while (!viewer.quit) viewer.Idle();
    if (!closedEarly && !check.exact()) {
        std::fprintf(stderr, "torim: %s\n", check.Report().c_str());
        return 1;
    }
    return 0;
}
