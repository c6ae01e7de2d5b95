#include "interiors/InteriorTemplates.h"

#include <cmath>
#include <type_traits>
#include <vector>

#include "bosses/Additional_Rigidbody_for_damage.h"
#include "interiors/Enemy_interior_script.h"
#include "interiors/InteriorPool.h"
#include "interiors/Mimic_script.h"
#include "interiors/PPath_script.h"
#include "interiors/RCover_script.h"
#include "interiors/SWave_Script.h"
#include "interiors/SW_Lazers_Script.h"
#include "bosses/BossTemplates.h"
#include "interiors/Tri_Flower_script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

namespace {
using IT = Basic_Wall::InteriorType;
SceneManager& SM() { return SceneManager::Get(); }

GameObject* Root(const char* name, const char* tag, int layer, float mass, float drag, float angularDrag) {
    GameObject* g = SM().CreateGameObject(name);
    g->tag = tag;
    g->SetLayer(layer);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    rb->linearDrag = drag;
    rb->angularDrag = angularDrag;
    return g;
}

SpriteRenderer* Sprite(GameObject* g, SpriteShape shape, Vector2 size, Color c, int order = 0) {
    return SpriteRenderer::Add(g, shape, size, c, order);
}

// A sprite on a child at `at`, for bodies whose colliders sit off their object's centre.
SpriteRenderer* SpriteAt(GameObject* parent, Vector2 at, SpriteShape shape, Vector2 size, Color c, int order = 0) {
    GameObject* g = SM().CreateGameObject(parent->name + "_look", parent->transform());
    g->SetLayer(parent->layer());
    g->transform()->SetLocalPosition({at.x, at.y, 0});
    return Sprite(g, shape, size, c, order);
}

// A bar of a composite body: a pivot at the root's centre turned by `angle`,
// with its box `offset` along the pivot's own axes. Scaling the pivot's y
// shortens the bar toward the centre (the wind's blades).
struct BarParts {
    GameObject* pivot;
    Collider2D* collider;
    SpriteRenderer* sprite;
};
BarParts Bar(GameObject* root, const char* name, float angle, Vector2 offset, Vector2 size, Color c) {
    GameObject* pivot = SM().CreateGameObject(name, root->transform());
    pivot->SetLayer(root->layer());
    pivot->transform()->SetLocalRotation(angle);
    auto* col = pivot->AddComponent<BoxCollider2D>();
    col->size = size;
    col->offset = offset;
    return {pivot, col, SpriteAt(pivot, offset, SpriteShape::Square, size, c)};
}

template <class Script = Basic_Wall>
Script* Drive(GameObject* g, IT type, std::vector<SpriteRenderer*> sprites, int lives = 5) {
    auto* w = g->AddComponent<Script>();
    w->TypeOfInterior = type;
    w->MyBodySprites = std::move(sprites);
    w->MyLives = lives;
    return w;
}

const Color kWall = WORLD::WallsColor;
const Color kEnemy = WORLD::EnemyColor;

GameObject* Wall() {
    GameObject* g = Root("Wall", "Wall", WORLD::Layers::Wall, 30, 3, 3);
    const Vector2 size{InteriorTemplates::WallWidth, InteriorTemplates::WallLength};
    g->AddComponent<BoxCollider2D>()->size = size;
    Drive(g, IT::Wall, {Sprite(g, SpriteShape::Square, size, kWall)});
    return g;
}

GameObject* Mine() {
    GameObject* g = Root("mine", "Enemy", WORLD::Layers::Enemy, 4, 6, 3);
    g->AddComponent<CircleCollider2D>()->radius = 0.16f;
    SpriteRenderer* core = Sprite(g, SpriteShape::Circle, {0.32f, 0.32f}, kEnemy, 2);
    // The ring about the core; at the fuse's end it swells into the blast, and
    // whatever it reaches then is hit.
    GameObject* body = SM().CreateGameObject("mine_body", g->transform());
    body->SetLayer(WORLD::Layers::Enemy);
    auto* blast = body->AddComponent<CircleCollider2D>();
    blast->radius = 0.25f;
    blast->isTrigger = true;
    SpriteRenderer* ring = Sprite(body, SpriteShape::Ring, {0.5f, 0.5f}, kEnemy, 1);
    ring->ringThickness = 0.3f;
    // The arming sensor: a player coming this close starts the fuse. It
    // carries no tag, so being inside it does not hurt.
    GameObject* sensor = SM().CreateGameObject("mine_sensor", g->transform());
    sensor->SetLayer(WORLD::Layers::Enemy);
    auto* sc = sensor->AddComponent<CircleCollider2D>();
    sc->radius = 1.2f;
    sc->isTrigger = true;
    auto* m = Drive<Enemy_interior_script>(g, IT::Mine, {core, ring});
    m->MyBody = body->transform();
    m->MyColliders = {blast};
    return g;
}

GameObject* FrozenEnemy(const char* name, IT type, SpriteShape shape, float size, int lives) {
    GameObject* g = Root(name, "Wall", WORLD::Layers::Wall, 10, 3, 2);
    switch (shape) {
        case SpriteShape::Circle:
            g->AddComponent<CircleCollider2D>()->radius = size * 0.5f;
            break;
        case SpriteShape::Triangle:
            g->AddComponent<PolygonCollider2D>()->points = {{0, size * 0.5f}, {-size * 0.43f, -size * 0.29f}, {size * 0.43f, -size * 0.29f}};
            break;
        default:
            g->AddComponent<BoxCollider2D>()->size = {size, size};
            break;
    }
    Drive(g, type, {Sprite(g, shape, {size, size}, kWall)}, lives);
    return g;
}

GameObject* HexaChest() {
    // Six walls round a hollow middle, where the pickups wait until the
    // chest is broken or pushed open.
    constexpr float apothem = 0.55f, side = 0.66f, thick = 0.1f;
    GameObject* g = Root("HexaChest", "Wall", WORLD::Layers::Wall, 60, 4, 4);
    auto* top = g->AddComponent<BoxCollider2D>();
    top->size = {side, thick};
    top->offset = {0, apothem};
    std::vector<SpriteRenderer*> sprites{SpriteAt(g, {0, apothem}, SpriteShape::Square, {side, thick}, kWall)};
    std::vector<Collider2D*> sides;
    for (int k = 1; k < 6; ++k) {
        BarParts b = Bar(g, "chest_side", 60.0f * static_cast<float>(k), {0, apothem}, {side, thick}, kWall);
        sides.push_back(b.collider);
        sprites.push_back(b.sprite);
    }
    Basic_Wall* w = Drive(g, IT::HexaChest, sprites);
    w->MyColliders = sides;
    return g;
}

GameObject* Pulsar() {
    GameObject* g = Root("Pulsar", "Enemy", WORLD::Layers::Enemy, 100, 5, 5);
    g->AddComponent<CircleCollider2D>()->radius = 0.15f;
    SpriteRenderer* hub = Sprite(g, SpriteShape::Circle, {0.3f, 0.3f}, kEnemy, 1);
    GameObject* body = SM().CreateGameObject("Pulsar_body", g->transform());
    body->SetLayer(WORLD::Layers::Enemy);
    const Vector2 bar{0.22f, 2.2f};
    auto* bc = body->AddComponent<BoxCollider2D>();
    bc->size = bar;
    SpriteRenderer* look = Sprite(body, SpriteShape::Square, bar, kEnemy);
    // About 120 degrees per second with this mass and drag; each wake varies it by up to half.
    g->AddComponent<ConstantForce2D>()->torque = 400;
    auto* p = Drive<Enemy_interior_script>(g, IT::Pulsar, {hub, look});
    p->MyBody = body->transform();
    p->MyColliders = {bc};
    return g;
}

GameObject* TriWind() {
    GameObject* g = Root("Tri_Wind", "Wall", WORLD::Layers::Wall, 40, 4, 4);
    g->AddComponent<CircleCollider2D>()->radius = 0.18f;
    std::vector<SpriteRenderer*> sprites{Sprite(g, SpriteShape::Circle, {0.36f, 0.36f}, kWall, 1)};
    std::vector<Collider2D*> blades;
    std::vector<Additional_Rigidbody_for_damage*> parts;
    for (int k = 0; k < 3; ++k) {
        BarParts b = Bar(g, "Tri_Wind_blade", 120.0f * static_cast<float>(k), {0, 0.65f}, {0.2f, 1.1f}, kWall);
        blades.push_back(b.collider);
        sprites.push_back(b.sprite);
        // A freeze that catches only a blade still reaches the wind.
        auto* part = b.pivot->AddComponent<Additional_Rigidbody_for_damage>();
        part->MyBodySprites = {b.sprite};
        parts.push_back(part);
    }
    Basic_Wall* w = Drive(g, IT::Tri_Wind, sprites);
    w->MyColliders = blades;
    w->RotationSpeed = 45;
    for (auto* part : parts) part->MyMaster = w;
    return g;
}

GameObject* Carabiner() {
    // A bracket open to one side; a pickup it holds sits in its mouth.
    GameObject* g = Root("Carabiner", "Wall", WORLD::Layers::Wall, 40, 4, 4);
    auto* back = g->AddComponent<BoxCollider2D>();
    back->size = {0.16f, 1.06f};
    back->offset = {-0.45f, 0};
    std::vector<SpriteRenderer*> sprites{SpriteAt(g, {-0.45f, 0}, SpriteShape::Square, {0.16f, 1.06f}, kWall)};
    std::vector<Collider2D*> arms;
    for (float y : {0.45f, -0.45f}) {
        BarParts b = Bar(g, "Carabiner_arm", 0, {0, y}, {0.9f, 0.16f}, kWall);
        arms.push_back(b.collider);
        sprites.push_back(b.sprite);
    }
    Basic_Wall* w = Drive(g, IT::Carabiner, sprites);
    w->MyColliders = arms;
    return g;
}

GameObject* RCoverElement() {
    GameObject* g = Root("RCover_element", "Wall", WORLD::Layers::Wall, 30, 4, 4);
    g->AddComponent<BoxCollider2D>()->size = {0.6f, 0.6f};
    Drive(g, IT::RCover_element, {Sprite(g, SpriteShape::Square, {0.6f, 0.6f}, kWall)});
    return g;
}

// Builders that are never shown themselves: they place their elements and go.
template <class Script = Basic_Wall>
GameObject* Builder(const char* name, IT type) {
    GameObject* g = SM().CreateGameObject(name);
    g->tag = "Wall";
    Drive<Script>(g, type, {});
    return g;
}

GameObject* TFPetal() {
    GameObject* g = Root("TF_petal", "Wall", WORLD::Layers::Wall, 8, 3, 3);
    std::vector<Vector2> pts;
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 45.0f * Mathf::Deg2Rad;
        pts.push_back({0.17f * std::cos(a), 0.34f * std::sin(a)});
    }
    g->AddComponent<PolygonCollider2D>()->points = pts;
    // The flower connects and enables the hinge when it takes the petal.
    auto* hinge = g->AddComponent<HingeJoint2D>();
    hinge->anchor = {0, -0.3f};
    hinge->SetEnabled(false);
    // Drawn as its own outline: a round sprite would not stretch into a petal.
    SpriteRenderer* look = Sprite(g, SpriteShape::Polygon, {1, 1}, kWall);
    for (int k = 0; k < 24; ++k) {
        const float a = static_cast<float>(k) * 15.0f * Mathf::Deg2Rad;
        look->polygonPoints.push_back({0.17f * std::cos(a), 0.34f * std::sin(a)});
    }
    Drive(g, IT::TF_petal, {look});
    return g;
}

GameObject* TriFlower() {
    GameObject* g = Root("Tri_Flower", "Wall", WORLD::Layers::Wall, 30, 4, 4);
    g->AddComponent<CircleCollider2D>()->radius = 0.35f;
    Drive<Tri_Flower_script>(g, IT::Tri_Flower, {Sprite(g, SpriteShape::Circle, {0.7f, 0.7f}, kWall, 1)});
    return g;
}

GameObject* PPathElement() {
    // Dynamic, so that the lava (a kinematic body) meets it; its trigger
    // pushes nothing and the drag keeps blasts from carrying it far.
    GameObject* g = Root("PPath_element", "Wall", WORLD::Layers::Wall, 1, 20, 20);
    auto* c = g->AddComponent<CircleCollider2D>();
    c->radius = 0.25f;
    c->isTrigger = true;
    Drive<PPath_element_script>(g, IT::PPath_element, {Sprite(g, SpriteShape::Circle, {0.5f, 0.5f}, WORLD::ChangeAlpha(kWall, 0.125f))});
    return g;
}

// The wave eye's laser ring: twelve short lasers on spokes round its centre.
GameObject* SWaveRing() {
    GameObject* g = SM().CreateGameObject("SW_Lazers");
    auto* ring = g->AddComponent<SW_Lazers_Script>();
    for (int k = 0; k < 12; ++k) {
        GameObject* spoke = SM().CreateGameObject("SW_spoke", g->transform());
        spoke->transform()->SetLocalRotation(30.0f * static_cast<float>(k));
        Lazer_Script* l = BossTemplates::Lazer(Lazer_Script::LazerType::statical, SW_Lazers_Script::LazersLTWidth,
                                               SW_Lazers_Script::LazersMinLen, spoke->transform(), 0);
        l->gameObject()->name = "SW_Lazer";
        l->transform()->SetLocalPosition({SW_Lazers_Script::LazersMinPos, 0.035f, 0});
        ring->MyLazers.push_back(l);
    }
    return g;
}

// An eye inside six blades: the enemy-coloured iris and pupil over a dark
// eyeball, the blades standing round it on spokes; each blade slides along
// its spoke (local x) when lit, charging or firing.
GameObject* SWave() {
    GameObject* g = Root("SWave", "Enemy", WORLD::Layers::Enemy, 20, 4, 4);
    g->AddComponent<CircleCollider2D>()->radius = 0.4f;
    auto* joint = g->AddComponent<TargetJoint2D>();
    joint->maxForce = 150;
    joint->frequency = 0.6f;
    joint->dampingRatio = 1;
    std::vector<SpriteRenderer*> sprites{Sprite(g, SpriteShape::Circle, {0.8f, 0.8f}, kEnemy, 1)};
    GameObject* eyeball = SM().CreateGameObject("SWave_eyeball", g->transform());
    Sprite(eyeball, SpriteShape::Circle, {0.54f, 0.54f}, WORLD::BgColor, 2);
    GameObject* pupil = SM().CreateGameObject("SWave_pupil", g->transform());
    pupil->SetLayer(WORLD::Layers::Enemy);
    sprites.push_back(Sprite(pupil, SpriteShape::Circle, {0.26f, 0.26f}, kEnemy, 3));
    std::vector<Collider2D*> blades;
    std::vector<Transform*> bladeTransforms;
    for (int k = 0; k < 6; ++k) {
        GameObject* spoke = SM().CreateGameObject("SWave_spoke", g->transform());
        spoke->transform()->SetLocalRotation(60.0f * static_cast<float>(k));
        GameObject* blade = SM().CreateGameObject("SWave_blade", spoke->transform());
        blade->tag = "Enemy";
        blade->SetLayer(WORLD::Layers::Enemy);
        blade->transform()->SetLocalPosition({SWave_Script::def_b_pos, -0.1f, 0});
        auto* col = blade->AddComponent<BoxCollider2D>();
        col->size = {0.13f, 0.46f};
        col->offset = {0, 0.1f};
        blades.push_back(col);
        bladeTransforms.push_back(blade->transform());
        sprites.push_back(SpriteAt(blade, {0, 0.1f}, SpriteShape::Square, {0.13f, 0.46f}, kEnemy));
    }
    auto* e = Drive<SWave_Script>(g, IT::SWave, sprites);
    e->MyBody = pupil->transform();
    e->MyColliders = blades;
    e->MyBlades = bladeTransforms;
    e->LazerExplotion = SWaveRing;
    return g;
}

// A block with a diamond window and a core: it mirrors the player, so its
// look is symmetric every way. Its collider sits on the body child, whose tag
// must follow the mimic's when it freezes.
GameObject* Mimic() {
    GameObject* g = Root("Mimic", "Enemy", WORLD::Layers::Enemy, 10, 4, 4);
    GameObject* body = SM().CreateGameObject("Mimic_body", g->transform());
    body->tag = "Enemy";
    body->SetLayer(WORLD::Layers::Enemy);
    auto* col = body->AddComponent<BoxCollider2D>();
    col->size = {0.5f, 0.5f};
    SpriteRenderer* s = Sprite(body, SpriteShape::Square, {0.5f, 0.5f}, kEnemy);
    GameObject* window = SM().CreateGameObject("Mimic_window", body->transform());
    window->transform()->SetLocalRotation(45);
    Sprite(window, SpriteShape::Square, {0.27f, 0.27f}, WORLD::BgColor, 1);
    SpriteRenderer* core = Sprite(SM().CreateGameObject("Mimic_core", window->transform()), SpriteShape::Square,
                                  {0.11f, 0.11f}, kEnemy, 2);
    auto* e = Drive<Mimic_script>(g, IT::Mimic, {s, core});
    e->MyBody = body->transform();
    e->MyColliders = {col};
    return g;
}

struct Entry {
    Template make;
    int count;
};

const Entry& Of(int t) {
    static const Entry kEntries[] = {
        {Wall, 70},
        {Mine, 12},
        {[] { return FrozenEnemy("Enemy_Wall", IT::Enemy_Wall, SpriteShape::Square, 0.4f, 2); }, 40},
        {[] { return FrozenEnemy("Enemy_Bomb_Wall", IT::Enemy_Bomb_Wall, SpriteShape::Circle, 0.6f, 3); }, 10},
        {HexaChest, 4},
        {Pulsar, 8},
        {TriWind, 12},
        {Carabiner, 4},
        {[] { return FrozenEnemy("Enemy_RR_Wall", IT::Enemy_RR_Wall, SpriteShape::Triangle, 0.7f, 3); }, 10},
        {RCoverElement, 64},  // four grids of 4 × 4
        {[] { return Builder<RCover_script>("RCover", IT::RCover); }, 4},
        {TFPetal, 36},  // six flowers of six petals
        {TriFlower, 6},
        {PPathElement, 30},  // three paths of six dots and four rewards
        {[] { return Builder<PPath_script>("PPath", IT::PPath); }, 3},
        {SWave, 6},
        {Mimic, 6},
    };
    static_assert(std::extent_v<decltype(kEntries)> == Basic_Wall::InteriorTypeCount, "one entry per interior type");
    return kEntries[t >= 0 && t < Basic_Wall::InteriorTypeCount ? t : 0];
}
}  // namespace

namespace InteriorTemplates {

Template For(int interiorType) { return Of(interiorType).make; }
int Count(int interiorType) { return Of(interiorType).count; }

void Fill(InteriorPool& pool) {
    pool.m_template.clear();
    pool.m_size.clear();
    for (int t = 0; t < Basic_Wall::InteriorTypeCount; ++t) {
        pool.m_template.push_back(For(t));
        pool.m_size.push_back(Count(t));
    }
}

GameObject* WallBuilder() {
    GameObject* g = SM().CreateGameObject("wall_builder");
    const float hx = WallWidth * 0.5f + ProbeMargin, hy = WallLength * 0.5f + ProbeMargin;
    SM().CreateGameObject("wall_builder_PointA", g->transform())->transform()->SetLocalPosition({-hx, -hy, 0});
    SM().CreateGameObject("wall_builder_PointB", g->transform())->transform()->SetLocalPosition({hx, hy, 0});
    return g;
}

}  // namespace InteriorTemplates
