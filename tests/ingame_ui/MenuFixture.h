#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "ingame_ui/In_Game_Menu_Script.h"
#include "ingame_ui/Revive_menu_script.h"
#include "objects/PlayerScript.h"
#include "platform/input/Input.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "support/GameFixture.h"
#include "world/WORLD.h"

inline void PrintTo(In_Game_Menu_Script::InGameUIStates s, std::ostream* os) {
    static const char* const names[] = {"Game", "Revive", "GameOver", "Challenges", "Statistics", "PowerUPS", "Pause", "Final"};
    const int i = static_cast<int>(s);
    *os << (i >= 0 && i < 8 ? names[i] : "?");
}

// Table cases print as their names.
template <class Case>
    requires requires(const Case& c) { c.name; }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// The UI object named `name` below `root`, or null.
inline GameObject* Child(GameObject* root, const std::string& name) {
    std::vector<RectTransform*> all;
    root->GetComponentsInChildren<RectTransform>(all);
    for (RectTransform* rt : all)
        if (rt->gameObject()->name == name) return rt->gameObject();
    return nullptr;
}

// One thing a keyboard or pad player does, for tables of cases: a key, a pad
// button, or the first pad's stick pushed all the way and let go.
struct PlayerPress {
    enum Kind { Key, PadButton, PadStick } kind = Key;
    KeyCode key = KeyCode::Return;
    int button = 0;
    Vector2 stick;
    static PlayerPress Of(KeyCode k) { return {Key, k, 0, {}}; }
    static PlayerPress Pad(int b) { return {PadButton, KeyCode::Return, b, {}}; }
    static PlayerPress Stick(Vector2 d) { return {PadStick, KeyCode::Return, 0, d}; }
};

// The game scene with its in-game menu, and the player's ways of talking to
// it: taps on the screen, game-pad buttons and keys, each held for a frame.
class MenuTest : public GameTest {
protected:
    using S = In_Game_Menu_Script::InGameUIStates;

    In_Game_Menu_Script& menu() const { return *In_Game_Menu_Script::instance; }
    Revive_menu_script& revive() const { return *menu().Revive_Menu; }
    int loads() const { return SceneManager::Get().sceneLoads(); }

    // The last life goes: the run ends and the game-over screen opens.
    void EndRun() {
        player(0).LastLive();
        ASSERT_TRUE(WORLD::IsGameOver);
        ASSERT_EQ(menu().UIState, S::GameOver);
    }
    // The world's revive decision fell for an offer.
    void OpenReviveOffer() {
        EndRun();
        Frames(1);
        menu().ShowReviveMenu();
        ASSERT_EQ(menu().UIState, S::Revive);
        Frames(1);
    }

    // A finger down and up on the middle of `g`'s rectangle.
    void Tap(const GameObject* g) {
        ASSERT_NE(g, nullptr);
        const RectTransform* rt = g->GetComponent<RectTransform>();
        ASSERT_NE(rt, nullptr) << g->name << " is not laid out";
        TapAt(rt->ScreenRect().center());
    }
    void TapAt(Vector2 pixels) {
        for (PointerEvent::Type type : {PointerEvent::Down, PointerEvent::Up}) {
            PointerEvent e;
            e.id = 1;
            e.position = pixels;
            e.type = type;
            Input::PushPointer(e);
            Frames(1);
        }
    }
    void PressButton(int b) {
        Input::SetButton(b, true);
        Frames(1);
        Input::SetButton(b, false);
        Frames(1);
    }
    void PressKey(KeyCode k) {
        Input::SetKey(k, true);
        Frames(1);
        Input::SetKey(k, false);
        Frames(1);
    }
    void PushStick(Vector2 d) {
        Input::SetAxis("HorizontalPL0", d.x);
        Input::SetAxis("VerticalPL0", d.y);
        Frames(1);
        Input::SetAxis("HorizontalPL0", 0);
        Input::SetAxis("VerticalPL0", 0);
        Frames(1);
    }
    void Do(const PlayerPress& p) {
        switch (p.kind) {
            case PlayerPress::Key: PressKey(p.key); break;
            case PlayerPress::PadButton: PressButton(p.button); break;
            case PlayerPress::PadStick: PushStick(p.stick); break;
        }
    }
    void Do(const std::vector<PlayerPress>& presses) {
        for (const PlayerPress& p : presses) Do(p);
    }
};
