/*
 * Builds the pickups, the clone ball and a ball's power-up parts in code, as trees of objects with
 * sprites, colliders and scripts. Both pickups start from one shared body, to which each adds its
 * own look and a collecting script set to power-up or health. The clone is a player ball made with
 * its own script, stripped of its trail and given an autopilot. AddBallParts leaves the field
 * sphere and the shield pieces hidden and stores pointers to them, so that the manager and the
 * shield script can reach them later without a search.
 */
#include "powerups/PowerUpTemplates.h"

#include <string>

#include "bosses/HazardTemplates.h"
#include "ingame_ui/MarkerTemplates.h"
#include "objects/ObjectTemplates.h"
#include "objects/PlayerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "powerups/Clone_Autopilot.h"
#include "powerups/Halo_Shield_Script.h"
#include "powerups/MegaPowerUp_Script.h"
#include "powerups/PowerUp_Health_Script.h"
#include "powerups/Player_Clone_Script.h"
#include "powerups/PowerUp_Manager.h"
#include "world/WORLD.h"

namespace {
SceneManager& SM() { return SceneManager::Get(); }
// Icons sort one above the body, so they and the health cross are drawn over the disc.
constexpr int kBodyOrder = 6, kIconOrder = 7;

// Light: the first pull and the steady steering bring it in at up to 5
// units a second, slower than the ball, so that it can be outrun.
GameObject* PickupBody(const char* name, Color c, SpriteRenderer*& body) {
    // The caller gets the sprite back through `body`, because the scripts it adds afterwards take
    // it in their MyBodySprites.
    GameObject* g = SM().CreateGameObject(name);
    g->SetLayer(WORLD::Layers::PowerUp);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = 0.05f;
    rb->linearDrag = 2.0f;
    rb->angularDrag = 2.0f;
    g->AddComponent<CircleCollider2D>()->radius = PowerUpTemplates::PickupRadius;
    // A second circle on the same object: the solid one collides, this wider one reports overlaps.
    // Both lead to the same pickup script, which must therefore cope with being told twice.
    auto* reach = g->AddComponent<CircleCollider2D>();
    reach->radius = PowerUpTemplates::PickupReachRadius;
    reach->isTrigger = true;
    // 0.4 across is twice PickupRadius, so the drawn disc matches the solid circle; change the two
    // together.
    body = SpriteRenderer::Add(g, SpriteShape::Circle, {0.4f, 0.4f}, c, kBodyOrder);
    return g;
}

GameObject* Icon(GameObject* root, const char* name) {
    GameObject* g = SM().CreateGameObject(name, root->transform());
    g->SetLayer(root->layer());
    // Hidden until ShowMyIcon turns on the one that belongs to the current kind.
    g->SetActive(false);
    return g;
}

SpriteRenderer* Ring(GameObject* parent, const std::string& name, float size, float thickness, Color c, int order) {
    SpriteRenderer* s = SpriteRenderer::AddChild(parent, name, {}, SpriteShape::Ring, {size, size}, c, order);
    s->ringThickness = thickness;
    return s;
}

// Icons in kind order, drawn in the background colour on the yellow disc.
std::vector<GameObject*> Icons(GameObject* root) {
    const Color ink = WORLD::BgColor;
    // An icon's index is its kind's number: ShowMyIcon compares it with TypeOfPowerUp. The
    // push_back calls must keep the order of PowerUPType, from Exp at 0 to HoloShield at 5.
    std::vector<GameObject*> icons;
    GameObject* exp = Icon(root, "Icon_Exp");  // a burst
    Ring(exp, "burst", 0.27f, 0.35f, ink, kIconOrder);
    SpriteRenderer::AddChild(exp, "core", {}, SpriteShape::Circle, {0.07f, 0.07f}, ink, kIconOrder);
    icons.push_back(exp);
    GameObject* time = Icon(root, "Icon_Time");  // an hourglass
    // Centres 0.06 above and below zero with a height of 0.12 make the two triangles meet at the
    // middle; the half turn sets this one against the other.
    SpriteRenderer::AddChild(time, "top", {0, 0.06f}, SpriteShape::Triangle, {0.17f, 0.12f}, ink, kIconOrder)
        ->transform()
        ->SetLocalRotation(180);
    SpriteRenderer::AddChild(time, "bottom", {0, -0.06f}, SpriteShape::Triangle, {0.17f, 0.12f}, ink, kIconOrder);
    icons.push_back(time);
    GameObject* freeze = Icon(root, "Icon_Freeze");  // a piece of wall
    SpriteRenderer::AddChild(freeze, "hex", {}, SpriteShape::Hexagon, {0.25f, 0.25f}, WORLD::WallsColor, kIconOrder);
    icons.push_back(freeze);
    GameObject* field = Icon(root, "Icon_Field");  // a ball inside its sphere
    Ring(field, "sphere", 0.29f, 0.2f, ink, kIconOrder);
    SpriteRenderer::AddChild(field, "ball", {}, SpriteShape::Circle, {0.1f, 0.1f}, ink, kIconOrder);
    icons.push_back(field);
    GameObject* enemy = Icon(root, "Icon_TurnToEnemy");  // an enemy box
    SpriteRenderer::AddChild(enemy, "box", {}, SpriteShape::Square, {0.17f, 0.17f}, WORLD::EnemyColor, kIconOrder);
    icons.push_back(enemy);
    GameObject* shield = Icon(root, "Icon_HoloShield");  // two rings
    Ring(shield, "outer", 0.29f, 0.16f, ink, kIconOrder);
    Ring(shield, "inner", 0.17f, 0.28f, ink, kIconOrder);
    icons.push_back(shield);
    return icons;
}

void MegaRing(GameObject* root, SpriteRenderer* body) {
    GameObject* g = SM().CreateGameObject("MegaRing", root->transform());
    g->SetLayer(root->layer());
    auto* mega = g->AddComponent<MegaPowerUp_Script>();
    // The ring's script gets the same disc sprite as the pickup's own script, so both refer to one
    // object.
    mega->MyBodySprites = {body};
    for (int i = 0; i < MegaPowerUp_Script::SegmentCount; ++i) {
        SpriteRenderer* s = SpriteRenderer::AddChild(g, "Segment" + std::to_string(i), {}, SpriteShape::Arc,
                                                     {0.62f, 0.62f}, WORLD::PowerUpColor, kBodyOrder);
        s->arcDegrees = 20;
        s->ringThickness = 0.14f;
        // One arc every 30 degrees, each 20 degrees long, leaves gaps of 10; twelve of them close
        // the circle, 12 x 30 = 360. Another SegmentCount needs another step here.
        s->transform()->SetLocalRotation(30.0f * static_cast<float>(i));
        mega->MySegments[i] = s;
    }
}
}  // namespace

namespace PowerUpTemplates {

GameObject* PowerUpPickup() {
    SpriteRenderer* body = nullptr;
    GameObject* g = PickupBody("PowerUp", WORLD::PowerUpColor, body);
    auto* p = g->AddComponent<PowerUp_Health_Script>();
    // Has to be set before the script's Start, which draws a kind and shows an icon only when this
    // is true.
    p->IsPowerUP = true;
    p->MyBodySprites = {body};
    p->Icons = Icons(g);
    p->MyTargetFrame_anim = MarkerTemplates::TargetFrame;
    MegaRing(g, body);
    return g;
}

GameObject* HealthPickup() {
    SpriteRenderer* body = nullptr;
    GameObject* g = PickupBody("Health", WORLD::PlayerColor, body);
    SpriteRenderer::AddChild(g, "cross_h", {}, SpriteShape::Square, {0.22f, 0.07f}, WORLD::BgColor, kIconOrder);
    SpriteRenderer::AddChild(g, "cross_v", {}, SpriteShape::Square, {0.07f, 0.22f}, WORLD::BgColor, kIconOrder);
    // IsPowerUP keeps its default of false, so contact heals instead of starting a power-up, and
    // Icons stays empty.
    auto* p = g->AddComponent<PowerUp_Health_Script>();
    p->MyBodySprites = {body};
    p->MyTargetFrame_anim = MarkerTemplates::TargetFrame;
    return g;
}

GameObject* PlayerClone() {
    // The player's own ball (body, health mask, field and shield), steered by
    // its autopilot. Clones leave no trail: the trail marks the player.
    GameObject* g = ObjectTemplates::PlayerBall(0, "PlayerClone",
                                                [](GameObject* o) -> PlayerScript* { return o->AddComponent<Player_Clone_Script>(); });
    if (auto* p = g->GetComponent<PlayerScript>()) {
        if (p->MyTrail) Destroy(p->MyTrail);
        // Cleared along with the destruction, so that code testing MyTrail finds none instead of a
        // stale pointer.
        p->MyTrail = nullptr;
    }
    g->AddComponent<Clone_Autopilot>();
    return g;
}

void AddBallParts(GameObject* ball, PowerUp_Manager& m, PlayerScript& player) {
    m.MyPlayer = &player;
    m.Explosion = HazardTemplates::Explosion;
    m.AreaIndicator = HazardTemplates::AreaIndicator;
    // The mask is optional: without one PlayerMaskSprite stays null and is handed on like that to
    // the freeze flash.
    if (Transform* mask = player.MyMask) m.PlayerMaskSprite = mask->gameObject()->GetComponent<SpriteRenderer>();

    // The field: a faint yellow sphere with a brighter rim, under everything.
    const float d = 2 * PowerUp_Manager::FieldSphereRadius;
    GameObject* sphere = SM().CreateGameObject("Field_Sphere", ball->transform());
    sphere->SetLayer(ball->layer());
    SpriteRenderer::Add(sphere, SpriteShape::Circle, {d, d}, WORLD::AlphaBgColor(WORLD::PowerUpColor, 0.18f), -20);
    Ring(sphere, "rim", d, 0.05f, WORLD::AlphaBgColor(WORLD::PowerUpColor, 0.6f), -19);
    // The sprites are built at the full diameter of 2.4 and the local scale does the sizing. The
    // manager multiplies FieldSphereRadius by the same scale, so the drawn edge and the edge that
    // turns enemies back agree.
    sphere->transform()->SetLocalScale({0.1f, 0.1f, 0});
    sphere->SetActive(false);
    m.Field_Sphere = sphere->transform();

    // The shield: two thin rings at the collision radii it gives the ball,
    // and three pairs of arcs per ring that fly apart when it breaks.
    GameObject* halo = SM().CreateGameObject("Halo_Shield", ball->transform());
    halo->SetLayer(ball->layer());
    auto* shield = halo->AddComponent<Halo_Shield_Script>();
    GameObject* arks = SM().CreateGameObject("ShieldArks", halo->transform());
    arks->SetLayer(ball->layer());
    shield->ShieldArks = arks->transform();
    for (int layer = 0; layer < Halo_Shield_Script::MaxNumOfShieldLayers; ++layer) {
        // Radius to diameter. The sizes are read from the shield component, so it has to be added
        // before this loop.
        const float size = 2 * shield->ShieldLayersSizes[layer];
        SpriteRenderer* ring = Ring(halo, layer == 0 ? "Inner" : "Outer", size, 0.09f, WORLD::PlayerColor, 12);
        ring->gameObject()->SetActive(false);
        shield->ShieldLayers[layer] = ring;
        // Layer 0 fills the inner set, any other layer the outer one. The two names and two arc
        // sets fit two layers; a third would overwrite the outer set.
        Transform** set = layer == 0 ? shield->ShieldArksA : shield->ShieldArksB;
        for (int k = 0; k < Halo_Shield_Script::ArksPerSet; ++k) {
            SpriteRenderer* arc = SpriteRenderer::AddChild(arks, (layer == 0 ? "ArkA" : "ArkB") + std::to_string(k), {},
                                                           SpriteShape::Arc, {size, size}, WORLD::PlayerColor, 12);
            // Integer division gives both arcs of a pair the same length: k = 0 and 1 get 40
            // degrees, 2 and 3 get 30, 4 and 5 get 20.
            arc->arcDegrees = 40.0f - 10.0f * static_cast<float>(k / 2);
            arc->ringThickness = 0.14f;
            arc->gameObject()->SetActive(false);
            set[k] = arc->transform();
        }
    }
    // The shield does not know its ball yet; the manager's Start passes MyPlayer on to it.
    m.Halo_Shield = shield;
}

}  // namespace PowerUpTemplates
