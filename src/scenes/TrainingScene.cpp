// The training scene: a run of the game whose first ball is driven by the
// network on trial, with the trainer and its panel (the network's inputs
// and outputs as bars, the trainer's counters as text).
#include "autopilot/MNN_Manager.h"
#include "autopilot/NN_Agent.h"
#include "menus/MenuLayout.h"
#include "objects/PlayerScript.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameScene.h"
#include "world/WORLD.h"

namespace Scenes {

namespace {
// Bars are 18 high in rows of 26, which leaves a gap of 8.
constexpr float kBarWidth = 312, kBarHeight = 18, kRow = 26;

// Makes a faint full-width track and a fill that starts at half of it, 156 of 312. Only the fill's
// rectangle is returned, as the part the trainer is given to work with.
RectTransform* Bar(const std::string& name, RectTransform* panel, float y, Color c) {
    using namespace MenuLayout;
    Shape(name + " track", panel, At({0, 1}, {24, y}, {kBarWidth, kBarHeight}, {0, 1}), SpriteShape::Square,
          WORLD::AlphaBgColor(c, 0.25f));
    Image* bar = Shape(name, panel, At({0, 1}, {24, y}, {kBarWidth / 2, kBarHeight}, {0, 1}), SpriteShape::Square, c);
    return bar->gameObject()->GetComponent<RectTransform>();
}
}  // namespace

// The game scene must be built first, since the ball is looked up in it by name. Without a
// "Player1" the trainer and panel are still made, but the trainer's agent is null.
void BuildTrainingScene() {
    using namespace MenuLayout;
    BuildGameScene();
    SceneManager& sm = SceneManager::Get();
    GameObject* ball = sm.Find("Player1");
    auto* agent = ball ? ball->AddComponent<NN_Agent>() : nullptr;
    if (agent) {
        agent->Player = ball->GetComponent<PlayerScript>();
        agent->SteerAxes = PlayerScript::AxesOf(0);
    }
    auto* trainer = sm.CreateGameObject("MNN_Manager")->AddComponent<MNN_Manager>();
    trainer->NNA = agent;

    Canvas* canvas = MenuCanvas("TrainingPanel", 20);
    RectTransform* root = canvas->gameObject()->GetComponent<RectTransform>();
    // The height is 10 * 26 + 220 = 480, a fixed size that does not follow the number of inputs.
    RectTransform* panel = Node("Panel", root, At({0, 1}, {16, -120}, {360, 10 * kRow + 220}, {0, 1}));
    Shape("Back", panel, At({0.5f, 0.5f}, {0, 0}, {360, 10 * kRow + 220}), SpriteShape::Square, WORLD::AlphaBgColor(WORLD::BgColor, 0.8f));
    float y = -16;
    // Added in index order, so entry i of InputsUI is the bar of input i; y grows more negative
    // down the panel.
    for (int i = 0; i < MNN_Manager::totalinput; ++i, y -= kRow) trainer->InputsUI.push_back(Bar("Input " + std::to_string(i), panel, y, WORLD::WallsColor));
    y -= 8;
    for (int j = 0; j < 2; ++j, y -= kRow) trainer->OutputsUI.push_back(Bar("Output " + std::to_string(j), panel, y, WORLD::PowerUpColor));
    y -= 8;
    // Addresses of the trainer's own pointers, so the loop below can fill each one; their order
    // here is the order down the panel.
    Text** labels[] = {&trainer->CurrentNetwork_text, &trainer->Population_text, &trainer->Fitnes_text,
                       &trainer->CurrentFitness_text, &trainer->MutationStrength_text};
    for (Text** l : labels) {
        *l = Label("Counter", panel, At({0, 1}, {24, y}, {320, 24}, {0, 1}), "", 20, Color::White(), Text::Align::Left);
        // Counters are spaced 30 apart, a little wider than the bars.
        y -= kRow + 4;
    }
}

}  // namespace Scenes
