/*
 * Assembles hazard and effect objects in code: each builder creates a root, adds sprites, a script
 * and any physics parts, hands the script its pieces and returns the root. Placing the result is
 * left to the caller, and movement and animation to the scripts. Sizes and scales set here have to
 * agree with the numbers those scripts work with.
 */
#include "bosses/HazardTemplates.h"

#include <cmath>

#include "bosses/Area_Indicator_Script.h"
#include "bosses/Explosion_Force_Script.h"
#include "bosses/deleted_data_lava_script.h"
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
        // Eight pieces stand on a circle of radius 0.12, one every 45 degrees: k = 2 gives 90
        // degrees and the local position (0, 0.12).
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

GameObject* Lava() {
    GameObject* root = SceneManager::Get().CreateGameObject("Lava");
    root->tag = "Lava";
    root->SetLayer(WORLD::Layers::Lava);
    // Moved by its transform; a kinematic body still meets every dynamic one.
    auto* rb = root->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    GameObject* body = SceneManager::Get().CreateGameObject("LavaBody", root->transform());
    // The collider sits on this child, so the child needs the tag and layer as well as the root.
    body->tag = "Lava";
    body->SetLayer(WORLD::Layers::Lava);
    // Centred on the root, the box reaches 4.5 units ahead of it along its up direction and 13 to
    // either side.
    const Vector2 size{26, 9};
    auto* col = body->AddComponent<BoxCollider2D>();
    col->size = size;
    col->isTrigger = true;
    auto* s = body->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Square;
    s->size = size;
    s->color = WORLD::EnemyColor;
    s->sortingLayer = SortingLayers::Effects_BG;
    auto* lava = root->AddComponent<deleted_data_lava_script>();
    lava->MyBody = body->transform();
    lava->MyBodySprites = {s};
    return root;
}

GameObject* Explosion() {
    GameObject* root = SceneManager::Get().CreateGameObject("Explosion");
    GameObject* ring = SceneManager::Get().CreateGameObject("Exp", root->transform());
    // The growth starts from scale zero, so nothing of the ring shows before the first FlashStep.
    ring->transform()->SetLocalScale({0, 0, 0});
    auto* s = ring->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Ring;
    s->size = {2.5f, 2.5f};  // at the full scale radius / 1.25 the ring's radius is the push radius
    s->ringThickness = 0.5f;
    s->color = WORLD::PowerUpColor;
    s->sortingLayer = SortingLayers::Effects_over_player;
    // FlashStep thins the ring only if the mask's parent is the ring. As a child the mask also has
    // a scale relative to the ring, so 0.5 means half the ring's size however far it has grown.
    GameObject* mask = SceneManager::Get().CreateGameObject("Mask", ring->transform());
    mask->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* e = root->AddComponent<Explosion_Force_Script>();
    e->My_Exp = ring->transform();
    e->My_Mask = mask->transform();
    e->MyBodySprites = {s};
    // The script's own default mask is 0; this one limits the push to the Enemy and Wall layers
    // and leaves the Player layer out.
    e->layerMask = WORLD::Mask({WORLD::Layers::Enemy, WORLD::Layers::Wall});
    return root;
}

GameObject* AreaIndicator() {
    GameObject* root = SceneManager::Get().CreateGameObject("Area_Indicator");
    SpriteRenderer* s = SpriteRenderer::Add(root, SpriteShape::Circle, {Area_Indicator_Script::ArtSize, Area_Indicator_Script::ArtSize},
                                            WORLD::BgColor, -400);
    s->sortingLayer = SortingLayers::Effects_BG;
    auto* a = root->AddComponent<Area_Indicator_Script>();
    a->MyBodySprites = {s};
    return root;
}

}  // namespace HazardTemplates
