#include "menus/Statistics_menu_script.h"

#include "menus/MenuLayout.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
using TypeOfPoints = Points_Manager::TypeOfPoints;

// Each kind of points has its shape and colour in the game's art.
void KindIcon(TypeOfPoints kind, SpriteShape& shape, Color& color, float& turn) {
    turn = 0;
    switch (kind) {
        case TypeOfPoints::Time: shape = SpriteShape::Ring, color = WORLD::PlayerColor; break;
        case TypeOfPoints::Enemy_mine: shape = SpriteShape::Hexagon, color = WORLD::EnemyColor; break;
        case TypeOfPoints::PowerUPsHealth: shape = SpriteShape::Circle, color = WORLD::PowerUpColor; break;
        case TypeOfPoints::BOSS: shape = SpriteShape::Triangle, color = WORLD::EnemyColor; break;
        case TypeOfPoints::Challenges: shape = SpriteShape::Square, color = WORLD::WallsColor, turn = 45; break;
    }
}
}  // namespace

void Statistics_menu_script::OnEnable() {
    FadingPanel::OnEnable();
    using namespace MenuLayout;
    for (GameObject* g : lines_) Destroy(g);
    lines_.clear();
    constexpr float kStep = 84;
    const auto& arr = Points_Manager::MyPointsArr;
    const float top = kStep * (static_cast<float>(arr.size()) - 1) * 0.5f;
    for (size_t i = 0; Lines && i < arr.size(); ++i) {
        const float y = top - kStep * static_cast<float>(i);
        RectTransform* line = Node("Points " + std::to_string(i), Lines, At({0.5f, 0.5f}, {0, y}, {520, 72}));
        SpriteShape shape = SpriteShape::Circle;
        Color color = Color::White();
        float turn = 0;
        KindIcon(arr[i].Type, shape, color, turn);
        Image* icon = Shape("Icon", line, At({0, 0.5f}, {36, 0}, {44, 44}, {0.5f, 0.5f}), shape, color);
        icon->ringThickness = 0.3f;
        icon->transform()->SetLocalRotation(turn);
        std::string points = "+";
        points += Points_Manager::FormatPoints(arr[i].Points);
        Label("Points", line, At({0, 0.5f}, {100, 0}, {420, 72}, {0, 0.5f}), points, 52, Color::White(), Text::Align::Left);
        lines_.push_back(line->gameObject());
    }
    if (ScoreText) ScoreText->SetText(Points_Manager::FormatPoints(Points_Manager::TotalSCORE));
    if (ContinueText)
        ContinueText->SetText(Row(Points_Manager::HasNewSkillPoint && Points_Manager::MaySpendPoints()
                                      ? Locally_Manager::LType::next
                                      : Locally_Manager::LType::tap_to_continue));
}
