#include "bosses/HazardTemplates.h"

#include <cmath>

#include "bosses/odds_script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

namespace HazardTemplates {

GameObject* PlayerOdds() {
    GameObject* root = SceneManager::Get().CreateGameObject("Player_odds");
    root->AddComponent<odds_group>();
    for (int k = 0; k < 8; ++k) {
        GameObject* piece = SceneManager::Get().CreateGameObject("odd", root->transform());
        piece->SetLayer(WORLD::Layers::Player);
        const float a = static_cast<float>(k) * 45.0f * Mathf::Deg2Rad;
        piece->transform()->SetLocalPosition({0.12f * std::cos(a), 0.12f * std::sin(a), 0});
        auto* rb = piece->AddComponent<Rigidbody2D>();
        rb->mass = 2;
        rb->linearDrag = 3;
        rb->angularDrag = 1;
        auto* col = piece->AddComponent<BoxCollider2D>();
        col->size = {0.12f, 0.12f};
        auto* s = piece->AddComponent<SpriteRenderer>();
        s->shape = SpriteShape::Square;
        s->size = {0.12f, 0.12f};
        s->color = WORLD::PlayerColor;
        piece->AddComponent<odds_script>();
    }
    return root;
}

}  // namespace HazardTemplates
