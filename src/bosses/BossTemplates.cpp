#include "bosses/BossTemplates.h"

#include <iterator>
#include <string>

#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

namespace {
struct BossLook {
    const char* name;
    SpriteShape shape;
    float radius;  // world units, the boss size
    float mass;    // kg: heavy enough that the push of a mine barely moves it
};

constexpr BossLook kLooks[] = {
    {"Boss_Triangle", SpriteShape::Triangle, 1.0f, 200},
    {"Boss_Lazer", SpriteShape::Circle, 1.2f, 3000},
    {"Boss_Snake", SpriteShape::Circle, 1.2f, 150},
    {"Boss_BlackHole", SpriteShape::Ring, 1.2f, 2000},
    {"Boss_Cube", SpriteShape::Square, 1.8f, 2000},
    {"Boss_Cell", SpriteShape::Circle, 2.0f, 2000},
    {"Boss_SnowFlake", SpriteShape::Hexagon, 2.0f, 2000},
};
static_assert(std::size(kLooks) == Boss_Script::BossType_Length, "one look per boss type");
}  // namespace

namespace BossTemplates {

Lazer_Script* Lazer(Lazer_Script::LazerType type, float width, float length, Transform* parent, float angle) {
    SceneManager& sm = SceneManager::Get();
    GameObject* root = sm.CreateGameObject("Lazer", parent);
    root->tag = "Enemy";
    root->SetLayer(WORLD::Layers::Enemy);
    root->transform()->SetLocalRotation(angle);
    // The beam's pivot sits at the origin; the art and the harmful trigger sit
    // half a unit up on it, so that the pivot's scale y is the beam's length.
    GameObject* pivot = sm.CreateGameObject("LazerPivot", root->transform());
    pivot->SetLayer(WORLD::Layers::Enemy);
    GameObject* beam = sm.CreateGameObject("LazerBeam", pivot->transform());
    beam->tag = "Enemy";
    beam->SetLayer(WORLD::Layers::Enemy);
    beam->transform()->SetLocalPosition({0, 0.5f, 0});
    auto* col = beam->AddComponent<BoxCollider2D>();
    col->isTrigger = true;
    col->SetEnabled(false);
    auto* s = beam->AddComponent<SpriteRenderer>();
    s->shape = SpriteShape::Square;
    s->color = WORLD::EnemyColor;
    s->sortingLayer = SortingLayers::Effects_BG;
    auto* l = root->AddComponent<Lazer_Script>();
    l->TypeOfLazer = type;
    l->MyBody = pivot->transform();
    l->LTWidth = width;
    l->LLength = length;
    l->MyColliders = {col};
    l->MyBodySprites = {s};
    if (type == Lazer_Script::LazerType::statical) {
        GameObject* cap = sm.CreateGameObject("LazerCap", root->transform());
        cap->SetLayer(WORLD::Layers::Enemy);
        cap->transform()->SetLocalPosition({0, length, 0});
        cap->transform()->SetLocalScale({0, 0, 0});
        auto* cs = cap->AddComponent<SpriteRenderer>();
        cs->shape = SpriteShape::Circle;
        cs->color = WORLD::EnemyColor;
        cs->sortingLayer = SortingLayers::Effects_BG;
        l->MyPatch = cap->transform();
        l->MyBodySprites.push_back(cs);
    }
    pivot->transform()->SetLocalScale({0, 0, 0});
    root->SetActive(false);
    return l;
}

GameObject* Boss(Boss_Script::BossType type) {
    const int t = static_cast<int>(type);
    const BossLook& look = kLooks[t >= 0 && t < Boss_Script::BossType_Length ? t : 0];
    GameObject* g = SceneManager::Get().CreateGameObject(look.name);
    g->tag = "Enemy";
    g->SetLayer(WORLD::Layers::Enemy);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = look.mass;
    rb->linearDrag = 5;
    rb->angularDrag = 5;
    // The body a little inside the drawn shape, so that a ball grazing the
    // corner of a square or triangle is not hurt by empty space.
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = look.radius * 0.8f;
    auto* s = g->AddComponent<SpriteRenderer>();
    s->shape = look.shape;
    s->size = {look.radius * 2, look.radius * 2};
    s->color = WORLD::EnemyColor;
    if (look.shape == SpriteShape::Ring) s->ringThickness = 0.45f;
    // Last, so that its start-up (which hides the boss again) sees the whole object enabled.
    auto* b = g->AddComponent<Boss_Script>();
    b->TypeOfBoss = type;
    b->MyLives = 10;
    b->MyBodySprites = {s};
    return g;
}

}  // namespace BossTemplates
