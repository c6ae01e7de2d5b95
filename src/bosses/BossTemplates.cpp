// The boss objects: each readable at a glance in the game's flat style and
// unlike the others. Bodies and parts are enemy-coloured (wall-coloured while
// frozen); cut-outs in the background colour give them depth and are not
// body sprites, so they keep their colour.
//
// Index: helpers, Lazer, Triangle, LazerBoss, Snake, BlackHole, Cube, Cell, SnowFlake, Boss, FarCry
#include "bosses/BossTemplates.h"

#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "bosses/BossScale_Script.h"
#include "bosses/Cell_Boss_Script.h"
#include "bosses/FarCry_Boss.h"
#include "bosses/Snowflake_Boss_Script.h"
#include "bosses/odds_script.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

namespace {
using BT = Boss_Script::BossType;
using LT = Lazer_Script::LazerType;

// Body sprites sit under the balls (drawn at order 10 and up).
constexpr int kBehind = 0, kBody = 1, kCut = 2, kDetail = 3, kCover = 4, kTop = 5, kPeak = 6;

GameObject* Node(const std::string& name, Transform* parent, Vector2 pos = {}, float rotation = 0) {
    GameObject* g = SceneManager::Get().CreateGameObject(name, parent);
    g->tag = "Enemy";
    g->SetLayer(WORLD::Layers::Enemy);
    g->transform()->SetLocalPosition({pos.x, pos.y, 0});
    g->transform()->SetLocalRotation(rotation);
    return g;
}

std::vector<Vector2> Regular(int n, float radius, float startDeg) {
    std::vector<Vector2> pts;
    for (int k = 0; k < n; ++k) {
        const float a = (startDeg + 360.0f * static_cast<float>(k) / static_cast<float>(n)) * Mathf::Deg2Rad;
        pts.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return pts;
}

SpriteRenderer* PaintPolygon(GameObject* g, std::vector<Vector2> pts, Color c, int order) {
    SpriteRenderer* s = SpriteRenderer::Add(g, SpriteShape::Polygon, {1, 1}, c, order);
    s->polygonPoints = std::move(pts);
    return s;
}

Vector2 Polar(float radius, float deg) {
    return {radius * std::cos(deg * Mathf::Deg2Rad), radius * std::sin(deg * Mathf::Deg2Rad)};
}

// What a builder gathers before the script goes on last.
struct BossParts {
    std::vector<Transform*> MyInstantiatePoints, MyAnimParts, MyOdds, MyFireCenters;
    std::vector<SpriteRenderer*> MyBodySprites;
    std::vector<Lazer_Script*> MyLazers;
    std::vector<Collider2D*> MyColliders;
    std::vector<BossScale_Script*> Scales;  // parts with colliders of their own
    Transform* MyFireCenter = nullptr;
    Transform* MyBody = nullptr;
    GameObject* MyPatch = nullptr;
};

// A firing point `radius` out at `deg`, sending its enemies straight outward.
Transform* FirePoint(Transform* parent, Vector2 at, float deg) {
    return Node("FirePoint", parent, at, deg)->transform();
}

void FireRing(BossParts* b, Transform* parent, int n, float radius, float startDeg) {
    for (int k = 0; k < n; ++k) {
        const float deg = startDeg + 360.0f * static_cast<float>(k) / static_cast<float>(n);
        b->MyInstantiatePoints.push_back(FirePoint(parent, Polar(radius, deg), deg));
    }
}

// Loose pieces waiting inside the boss for its defeat, in a ring of `radius`.
Transform* Debris(Transform* boss, int pieces, float radius, float size, SpriteShape shape) {
    GameObject* group = SceneManager::Get().CreateGameObject("Boss_odds", boss);
    group->AddComponent<odds_group>();
    for (int k = 0; k < pieces; ++k) {
        const float deg = 360.0f * static_cast<float>(k) / static_cast<float>(pieces);
        const float r = radius * (k % 2 == 0 ? 1.0f : 0.55f);
        GameObject* piece = SceneManager::Get().CreateGameObject("odd", group->transform());
        piece->SetLayer(WORLD::Layers::Wall);
        piece->transform()->SetLocalPosition({r * std::cos(deg * Mathf::Deg2Rad), r * std::sin(deg * Mathf::Deg2Rad), 0});
        piece->transform()->SetLocalRotation(deg);
        auto* rb = piece->AddComponent<Rigidbody2D>();
        rb->mass = 3;
        rb->linearDrag = 2;
        rb->angularDrag = 1;
        auto* col = piece->AddComponent<BoxCollider2D>();
        col->size = {size, size};
        SpriteRenderer::Add(piece, shape, {size, size}, WORLD::EnemyColor, kBody);
        piece->AddComponent<odds_script>();
    }
    group->SetActive(false);
    return group->transform();
}

GameObject* Root(const char* name, float mass, float drag, float angularDrag) {
    GameObject* g = SceneManager::Get().CreateGameObject(name);
    g->tag = "Enemy";
    g->SetLayer(WORLD::Layers::Enemy);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    rb->linearDrag = drag;
    rb->angularDrag = angularDrag;
    return g;
}

// Last, so that its start-up (which hides the boss again) sees the whole object enabled.
template <class T = Boss_Script>
T* Script(GameObject* g, BT type, int lives) {
    auto* b = g->AddComponent<T>();
    b->TypeOfBoss = type;
    b->MyLives = lives;
    return b;
}

void Adopt(BossParts* from, Boss_Script* into) {
    into->MyInstantiatePoints = std::move(from->MyInstantiatePoints);
    into->MyBodySprites = std::move(from->MyBodySprites);
    into->MyLazers = std::move(from->MyLazers);
    into->MyAnimParts = std::move(from->MyAnimParts);
    into->MyColliders = std::move(from->MyColliders);
    into->MyOdds = std::move(from->MyOdds);
    into->MyFireCenters = std::move(from->MyFireCenters);
    into->MyFireCenter = from->MyFireCenter;
    into->MyBody = from->MyBody;
    into->MyPatch = from->MyPatch;
    for (BossScale_Script* p : from->Scales) p->MyBoss = into;
}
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

}  // namespace BossTemplates

namespace {

// A hollow triangle that turns and sprays enemies from its corners and edges;
// it slides out three spikes, lights a ring inside and blasts its whole body
// outward to six times its size.
GameObject* Triangle() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_Triangle", 200, 5, 5);
    BossParts parts;
    GameObject* body = Node("TriBody", g->transform());
    auto* col = body->AddComponent<PolygonCollider2D>();
    col->points = Regular(3, 1.05f, 90);
    parts.Scales.push_back(body->AddComponent<BossScale_Script>());
    parts.MyBody = body->transform();
    parts.MyBodySprites.push_back(PaintPolygon(body, Regular(3, 1.05f, 90), E, kBody));
    PaintPolygon(Node("TriHole", body->transform()), Regular(3, 0.6f, 90), B, kCut);
    GameObject* centre = Node("FireCenter", g->transform());
    parts.MyFireCenter = centre->transform();
    parts.MyBodySprites.push_back(SpriteRenderer::Add(centre, SpriteShape::Circle, {0.36f, 0.36f}, E, kDetail));
    for (int k = 0; k < 3; ++k) {
        GameObject* pivot = Node("Spike" + std::to_string(k), g->transform(), {}, 90.0f + 120.0f * static_cast<float>(k));
        GameObject* spike = Node("Spike", pivot->transform());
        parts.MyAnimParts.push_back(spike->transform());
        parts.MyBodySprites.push_back(PaintPolygon(spike, {{0.2f, -0.28f}, {0.62f, 0}, {0.2f, 0.28f}}, E, kBehind));
    }
    GameObject* core = Node("Core", g->transform());
    core->transform()->SetLocalScale({0.1f, 0.1f, 0});
    SpriteRenderer* ring = SpriteRenderer::Add(core, SpriteShape::Ring, {0.78f, 0.78f}, E, kDetail);
    ring->ringThickness = 0.3f;
    parts.MyBodySprites.push_back(ring);
    parts.MyAnimParts.push_back(core->transform());
    for (int k = 0; k < 3; ++k) {
        const float deg = -90.0f + 120.0f * static_cast<float>(k);
        parts.MyBodySprites.push_back(
            SpriteRenderer::Add(Node("Nub", body->transform(), Polar(0.52f, deg)), SpriteShape::Circle, {0.2f, 0.2f}, E, kDetail));
    }
    GameObject* patch = Node("Patch", g->transform());
    SpriteRenderer::Add(patch, SpriteShape::Circle, {0.2f, 0.2f}, B, kCover);
    parts.MyPatch = patch;
    // Out of the corners and the middle of each edge, clear of the body.
    for (int k = 0; k < 6; ++k) {
        const float deg = 90.0f + 60.0f * static_cast<float>(k);
        parts.MyInstantiatePoints.push_back(FirePoint(g->transform(), Polar(k % 2 == 0 ? 1.35f : 0.85f, deg), deg));
    }
    parts.MyOdds.push_back(Debris(g->transform(), 9, 0.6f, 0.26f, SpriteShape::Triangle));
    patch->SetActive(false);
    core->SetActive(false);
    Boss_Script* b = Script(g, BT::Triangle, 3);
    Adopt(&parts, b);
    b->MaxFireTimer = 0.6f;
    return g;
}

// A disc with a pinwheel of six blades that spins fast while it sprays
// enemies, then spreads its blades and sweeps three beams across the screen.
GameObject* LazerBoss() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_Lazer", 3000, 5, 2);
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = 1.0f;
    BossParts parts;
    GameObject* centre = Node("FireCenter", g->transform());
    parts.MyFireCenter = centre->transform();
    // First: the centre dims while the beams warm up.
    parts.MyBodySprites.push_back(SpriteRenderer::Add(centre, SpriteShape::Circle, {0.8f, 0.8f}, E, kDetail));
    parts.MyBodySprites.push_back(SpriteRenderer::Add(Node("LazerBody", g->transform()), SpriteShape::Circle, {2.0f, 2.0f}, E, kBody));
    SpriteRenderer::Add(Node("LazerHole", g->transform()), SpriteShape::Circle, {1.3f, 1.3f}, B, kCut);
    for (int k = 0; k < 6; ++k) {
        GameObject* pivot = Node("Blade" + std::to_string(k), g->transform(), {}, 60.0f * static_cast<float>(k));
        GameObject* blade = Node("Blade", pivot->transform(), {0.47f, 0.7f});
        parts.MyAnimParts.push_back(blade->transform());
        parts.MyBodySprites.push_back(PaintPolygon(blade, {{-0.26f, -0.2f}, {0.2f, -0.2f}, {-0.06f, 0.55f}}, E, kBehind));
    }
    FireRing(&parts, g->transform(), 6, 1.3f, 0);
    for (int k = 0; k < 3; ++k)
        parts.MyLazers.push_back(BossTemplates::Lazer(LT::infinite, 0.32f, 40, g->transform(), 30.0f + 120.0f * static_cast<float>(k)));
    parts.MyOdds.push_back(Debris(g->transform(), 10, 0.7f, 0.24f, SpriteShape::Circle));
    Boss_Script* b = Script(g, BT::Lazer, 4);
    Adopt(&parts, b);
    b->MaxFireTimer = 0.35f;
    return g;
}

// A wavy chain of rings with a head, pulled about by a spring toward random
// spots; volleys run along its sides in pairs.
GameObject* Snake() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_Snake", 150, 3, 3);
    auto* joint = g->AddComponent<TargetJoint2D>();
    joint->maxForce = 900;
    joint->frequency = 1;
    joint->dampingRatio = 1;
    BossParts parts;
    constexpr int kSegments = 9;
    for (int k = 0; k < kSegments; ++k) {
        const float x = -4.0f + static_cast<float>(k);
        const float y = 0.45f * std::sin(static_cast<float>(k) * 0.9f);
        const float r = 0.3f + 0.25f * static_cast<float>(k) / static_cast<float>(kSegments - 1);
        auto* c = g->AddComponent<CircleCollider2D>();
        c->radius = r;
        c->offset = {x, y};
        GameObject* seg = Node("Segment", g->transform(), {x, y});
        parts.MyFireCenters.push_back(seg->transform());
        parts.MyBodySprites.push_back(SpriteRenderer::Add(seg, SpriteShape::Circle, {2 * r, 2 * r}, E, kBody));
        if (k < kSegments - 1) SpriteRenderer::Add(Node("Hole", seg->transform()), SpriteShape::Circle, {r, r}, B, kCut);
        parts.MyInstantiatePoints.push_back(FirePoint(g->transform(), {x, y + r + 0.32f}, 90));
        parts.MyInstantiatePoints.push_back(FirePoint(g->transform(), {x, y - r - 0.32f}, -90));
    }
    Transform* head = parts.MyFireCenters.back();
    SpriteRenderer::Add(Node("Eye", head, {0.18f, 0.2f}), SpriteShape::Circle, {0.16f, 0.16f}, B, kDetail);
    SpriteRenderer::Add(Node("Eye", head, {0.18f, -0.2f}), SpriteShape::Circle, {0.16f, 0.16f}, B, kDetail);
    parts.MyBodySprites.push_back(
        PaintPolygon(Node("Tail", g->transform(), {-4.3f, 0}), {{0, -0.22f}, {-0.6f, 0}, {0, 0.22f}}, E, kBehind));
    parts.MyOdds.push_back(Debris(g->transform(), 12, 0.9f, 0.22f, SpriteShape::Circle));
    Boss_Script* b = Script(g, BT::Snake, 3);
    Adopt(&parts, b);
    b->MyTargetJoint2D = joint;
    return g;
}

// A thick ring trailing three spiral arcs. Closed, an iris covers its middle;
// open, the iris sinks away, a dark hole with a bright point shows and it
// spins twice as fast while it fires.
GameObject* BlackHole() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_BlackHole", 2000, 5, 5);
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = 1.2f;
    BossParts parts;
    SpriteRenderer* ring = SpriteRenderer::Add(Node("HoleRing", g->transform()), SpriteShape::Ring, {2.4f, 2.4f}, E, kBody);
    ring->ringThickness = 0.38f;
    parts.MyBodySprites.push_back(ring);
    for (int k = 0; k < 3; ++k) {
        SpriteRenderer* arc = SpriteRenderer::Add(Node("Spiral", g->transform(), {}, 120.0f * static_cast<float>(k)), SpriteShape::Arc,
                                    {3.3f, 3.3f}, E, kBehind);
        arc->arcDegrees = 70;
        arc->ringThickness = 0.09f;
        parts.MyBodySprites.push_back(arc);
    }
    parts.MyBodySprites.push_back(SpriteRenderer::Add(Node("Singularity", g->transform()), SpriteShape::Circle, {0.3f, 0.3f}, E, kPeak));
    GameObject* patch = Node("Iris", g->transform());
    parts.MyBodySprites.push_back(SpriteRenderer::Add(patch, SpriteShape::Circle, {1.56f, 1.56f}, E, kCover));
    parts.MyPatch = patch;
    for (int k = 0; k < 6; ++k) {
        GameObject* pivot = Node("Petal" + std::to_string(k), g->transform(), {}, 60.0f * static_cast<float>(k));
        GameObject* petal = Node("Petal", pivot->transform(), {-0.018f, -0.26f});
        parts.MyAnimParts.push_back(petal->transform());
        PaintPolygon(petal, {{-0.17f, -0.3f}, {0.17f, -0.3f}, {0, 0.12f}}, B, kTop);
    }
    FireRing(&parts, g->transform(), 8, 1.55f, 22.5f);
    parts.MyOdds.push_back(Debris(g->transform(), 10, 0.8f, 0.24f, SpriteShape::Square));
    Boss_Script* b = Script(g, BT::BlackHole, 4);
    Adopt(&parts, b);
    return g;
}

// A square frame with eight studs. Closed, a plate covers it; open, the studs
// fly out, a ring of 36 small squares widens around a core and the frame's
// reach grows; it turns and fires from every third of 24 points, and sweeps
// four capped beams from its corners.
GameObject* Cube() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_Cube", 2000, 5, 2);
    auto* col = g->AddComponent<BoxCollider2D>();
    col->size = {2.6f, 2.6f};
    BossParts parts;
    parts.MyBodySprites.push_back(SpriteRenderer::Add(Node("CubeBody", g->transform()), SpriteShape::Square, {2.6f, 2.6f}, E, kBody));
    SpriteRenderer::Add(Node("CubeHole", g->transform()), SpriteShape::Square, {2.0f, 2.0f}, B, kCut);
    // The parts move in the frame's units: the body's corners are at (±1, ±1).
    GameObject* frame = SceneManager::Get().CreateGameObject("Frame", g->transform());
    frame->transform()->SetLocalScale({1.3f, 1.3f, 1});
    const Vector2 sides[4] = {{0.5f, 0}, {0, -0.5f}, {-0.5f, 0}, {0, 0.5f}};
    for (int grp = 0; grp < 9; ++grp) {
        GameObject* pivot = Node("Ring" + std::to_string(grp), frame->transform(), {}, 10.0f * static_cast<float>(grp));
        for (const Vector2& at : sides) {
            GameObject* bit = Node("Bit", pivot->transform(), at, 45);
            parts.MyAnimParts.push_back(bit->transform());
            parts.MyBodySprites.push_back(SpriteRenderer::Add(bit, SpriteShape::Square, {0.09f, 0.09f}, E, kDetail));
        }
    }
    GameObject* heart = Node("Heart", frame->transform(), {}, 45);
    parts.MyAnimParts.push_back(heart->transform());
    parts.MyBodySprites.push_back(SpriteRenderer::Add(heart, SpriteShape::Square, {0.34f, 0.34f}, E, kDetail));
    const Vector2 compass[8] = {{-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
    for (const Vector2& at : compass) {
        GameObject* stud = Node("Stud", frame->transform(), at, 45);
        parts.MyAnimParts.push_back(stud->transform());
        parts.MyBodySprites.push_back(SpriteRenderer::Add(stud, SpriteShape::Square, {0.26f, 0.26f}, E, kDetail));
    }
    GameObject* patch = Node("Plate", g->transform());
    parts.MyBodySprites.push_back(SpriteRenderer::Add(patch, SpriteShape::Square, {2.0f, 2.0f}, E, kCover));
    SpriteRenderer::Add(Node("PlateMark", patch->transform(), {}, 45), SpriteShape::Square, {0.5f, 0.5f}, B, kTop);
    parts.MyPatch = patch;
    // Open, the flung-out studs reach further.
    GameObject* reach = Node("Reach", g->transform());
    auto* reachCol = reach->AddComponent<CircleCollider2D>();
    reachCol->radius = 1.75f;
    reachCol->SetEnabled(false);
    parts.MyColliders.push_back(reachCol);
    parts.Scales.push_back(reach->AddComponent<BossScale_Script>());
    FireRing(&parts, g->transform(), 24, 2.05f, 0);
    for (int k = 0; k < 4; ++k)
        parts.MyLazers.push_back(
            BossTemplates::Lazer(LT::statical, 0.3f, 7, g->transform(), 45.0f + 90.0f * static_cast<float>(k)));
    parts.MyOdds.push_back(Debris(g->transform(), 12, 1.0f, 0.3f, SpriteShape::Square));
    Boss_Script* b = Script(g, BT::Cube, 5);
    Adopt(&parts, b);
    return g;
}

// A living cell: a thick membrane round pale cytoplasm, a nucleus with its
// nucleolus and a few drifting organelles. It has no weapons: it chases.
GameObject* Cell() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_Cell", 500, 3, 3);
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = 1.7f;
    auto* joint = g->AddComponent<TargetJoint2D>();
    joint->maxForce = 2500;
    joint->frequency = 0.4f;
    joint->dampingRatio = 1;
    BossParts parts;
    SpriteRenderer* membrane = SpriteRenderer::Add(Node("Membrane", g->transform()), SpriteShape::Ring, {3.6f, 3.6f}, E, kBody);
    membrane->ringThickness = 0.12f;
    parts.MyBodySprites.push_back(membrane);
    SpriteRenderer::Add(Node("Cytoplasm", g->transform()), SpriteShape::Circle, {3.1f, 3.1f}, B, kBehind);
    GameObject* nucleus = Node("Nucleus", g->transform(), {0.35f, 0.2f});
    parts.MyBodySprites.push_back(SpriteRenderer::Add(nucleus, SpriteShape::Circle, {1.2f, 1.2f}, E, kDetail));
    SpriteRenderer::Add(Node("Nucleolus", nucleus->transform(), {0.12f, 0.1f}), SpriteShape::Circle, {0.4f, 0.4f}, B, kCover);
    const Vector2 organelles[] = {{-0.9f, 0.5f}, {-0.6f, -0.8f}, {0.5f, -0.95f}, {-1.1f, -0.15f}, {1.05f, -0.4f}};
    const float sizes[] = {0.34f, 0.24f, 0.3f, 0.18f, 0.2f};
    for (size_t k = 0; k < std::size(organelles); ++k)
        parts.MyBodySprites.push_back(
            SpriteRenderer::Add(Node("Organelle", g->transform(), organelles[k]), SpriteShape::Circle, {sizes[k], sizes[k]}, E, kDetail));
    parts.MyOdds.push_back(Debris(g->transform(), 12, 1.1f, 0.3f, SpriteShape::Circle));
    auto* b = Script<Cell_Boss_Script>(g, BT::Cell, 6);
    Adopt(&parts, b);
    b->MyTargetJoint2D = joint;
    return g;
}

// A six-armed flake with twigs on every arm round a hexagonal hub. It spins
// hard, stops, and a hexagonal flash swells from its hub to a wide harmful
// plate, holds, and shrinks while it spins again.
GameObject* SnowFlake() {
    const Color E = WORLD::EnemyColor, B = WORLD::BgColor;
    GameObject* g = Root("Boss_SnowFlake", 5000, 5, 2);
    auto* hubCol = g->AddComponent<PolygonCollider2D>();
    hubCol->points = Regular(6, 0.6f, 0);
    BossParts parts;
    parts.MyBodySprites.push_back(PaintPolygon(Node("Hub", g->transform()), Regular(6, 0.6f, 0), E, kBody));
    PaintPolygon(Node("HubCut", g->transform()), Regular(6, 0.3f, 30), B, kCut);
    for (int k = 0; k < 6; ++k) {
        GameObject* arm = Node("Arm" + std::to_string(k), g->transform(), {}, 60.0f * static_cast<float>(k));
        auto* ac = arm->AddComponent<BoxCollider2D>();
        ac->size = {1.5f, 0.22f};
        ac->offset = {1.25f, 0};
        parts.MyBodySprites.push_back(SpriteRenderer::Add(Node("ArmLook", arm->transform(), {1.25f, 0}), SpriteShape::Square, {1.5f, 0.22f}, E, kBody));
        for (float at : {1.05f, 1.55f})
            for (float side : {1.0f, -1.0f}) {
                const float len = at < 1.2f ? 0.5f : 0.36f;
                GameObject* twig = Node("Twig", arm->transform(), {at + 0.16f, side * 0.2f}, side * 50.0f);
                parts.MyBodySprites.push_back(SpriteRenderer::Add(twig, SpriteShape::Square, {len, 0.13f}, E, kBody));
            }
        parts.MyBodySprites.push_back(
            SpriteRenderer::Add(Node("Tip", arm->transform(), {2.05f, 0}, 45), SpriteShape::Square, {0.24f, 0.24f}, E, kDetail));
    }
    // The flash plate: hidden until the boss stops; a freeze or a strike that
    // finds it reaches the boss.
    GameObject* flash = Node("Flash", g->transform());
    auto* fc = flash->AddComponent<PolygonCollider2D>();
    fc->points = Regular(6, 0.9f, 30);
    parts.MyBodySprites.push_back(PaintPolygon(flash, Regular(6, 0.9f, 30), E, kBehind));
    PaintPolygon(Node("FlashCut", flash->transform()), Regular(6, 0.72f, 30), B, kBehind);
    parts.Scales.push_back(flash->AddComponent<BossScale_Script>());
    parts.MyBody = flash->transform();
    parts.MyOdds.push_back(Debris(g->transform(), 12, 1.2f, 0.3f, SpriteShape::Hexagon));
    auto* b = Script<Snowflake_Boss_Script>(g, BT::SnowFlake, 6);
    Adopt(&parts, b);
    return g;
}
}  // namespace

namespace BossTemplates {

GameObject* Boss(Boss_Script::BossType type) {
    switch (type) {
        case BT::Triangle: return Triangle();
        case BT::Lazer: return LazerBoss();
        case BT::Snake: return Snake();
        case BT::BlackHole: return BlackHole();
        case BT::Cube: return Cube();
        case BT::Cell: return Cell();
        case BT::SnowFlake: return SnowFlake();
    }
    return Triangle();
}

// Three thin rings round one centre, the outer ones fainter in weight, drawn
// behind everything: with the centre beyond the screen edge only their arcs
// show, and the way they bend says where the boss is.
GameObject* FarCry() {
    GameObject* g = SceneManager::Get().CreateGameObject("Far_Cry");
    auto* marker = g->AddComponent<FarCry_Boss>();
    const struct {
        float radius, thickness;  // in units of MyRadius; thickness as a part of the ring's radius
    } kRings[] = {{1.0f, 0.02f}, {0.8f, 0.03f}, {0.6f, 0.045f}};
    for (size_t k = 0; k < std::size(kRings); ++k) {
        const float d = 2 * kRings[k].radius * marker->MyRadius;
        SpriteRenderer* s = SpriteRenderer::AddChild(g, "Ring" + std::to_string(k), {}, SpriteShape::Ring, {d, d},
                                                     WORLD::BgColor, static_cast<int>(k));
        s->ringThickness = kRings[k].thickness;
        s->sortingLayer = SortingLayers::Effects_BG;
        marker->MyRects.push_back(s->transform());
    }
    return g;
}

}  // namespace BossTemplates
