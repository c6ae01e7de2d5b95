/*
 * Assembles the ball and the three enemy kinds in code: a tagged and layered object with a physics
 * body first, then collider, sprites and script, whose fields are filled in last. The enemy
 * builders share one base and differ in mass, drag, shape and TypeOfEnemy. Tags and names carry
 * meaning here, because PlayerScript tests the tag to decide on a hit and searches the name for
 * its challenge counters.
 */
#include "objects/ObjectTemplates.h"

#include "bosses/HazardTemplates.h"
#include "objects/EnemyScript.h"
#include "objects/PlayerScript.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joints.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/PowerUp_Manager.h"
#include "world/WORLD.h"

namespace {
SpriteRenderer* Body(GameObject* g, SpriteShape shape, float size, Color c, int order = 0) {
    return SpriteRenderer::Add(g, shape, {size, size}, c, order);
}

// The "Enemy" tag is what makes a touch cost the ball a life; without it
// PlayerScript::CollisionCheck returns before the hit.
GameObject* EnemyBase(const char* name, float mass, float drag, float angularDrag) {
    GameObject* g = SceneManager::Get().CreateGameObject(name);
    g->tag = "Enemy";
    g->SetLayer(WORLD::Layers::Enemy);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    rb->linearDrag = drag;
    rb->angularDrag = angularDrag;
    return g;
}
}  // namespace

namespace ObjectTemplates {

// Names count from one and numbers from zero: player 0 is called "Player1" but steers with
// "HorizontalPL0".
GameObject* PlayerBall(int playerNumber) {
    return PlayerBall(playerNumber, "Player" + std::to_string(playerNumber + 1),
                      [](GameObject* g) -> PlayerScript* { return g->AddComponent<PlayerScript>(); });
}

GameObject* PlayerBall(int playerNumber, const std::string& name, PlayerScript* (*addScript)(GameObject*)) {
    GameObject* g = SceneManager::Get().CreateGameObject(name);
    g->tag = "Player";
    g->SetLayer(WORLD::Layers::Player);
    auto* rb = g->AddComponent<Rigidbody2D>();
    rb->mass = 4;        // explosions near the ball push it a few units
    rb->linearDrag = 4;  // and the push dies out within a second
    rb->fixedRotation = true;
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = PlayerScript::DefColliderRadius;
    SpriteRenderer* body = Body(g, SpriteShape::Circle, 0.46f, WORLD::PlayerColor, 10);

    // The mask has the background's colour and lies one order above the body, so as it grows it
    // seems to hollow the ball out. It starts at scale zero, which stands for full health.
    GameObject* mask = SceneManager::Get().CreateGameObject("Mask", g->transform());
    mask->SetLayer(WORLD::Layers::Player);
    Body(mask, SpriteShape::Circle, 0.46f, WORLD::BgColor, 11);
    mask->transform()->SetLocalScale({0, 0, 0});

    GameObject* trail = SceneManager::Get().CreateGameObject("Trail", g->transform());
    trail->SetLayer(WORLD::Layers::Player);
    auto* tr = trail->AddComponent<TrailRenderer>();
    tr->startWidth = 0.3f;
    tr->color = Color{1, 1, 1, 0.35f};
    tr->lifetime = 0.25f;
    // The trail stays off until PlayerStart turns it on, which it does only for a ball that is not
    // a clone and when WORLD::PlayerTrail is set.
    trail->SetActive(false);

    auto* m = g->AddComponent<PowerUp_Manager>();
    PlayerScript* p = addScript(g);
    p->MyNum = playerNumber;
    p->MyMask = mask->transform();
    p->MyTrail = trail;
    p->MyBodySprites = {body};
    p->MyOddsTemplate = HazardTemplates::PlayerOdds;
    PowerUpTemplates::AddBallParts(g, *m, *p);
    return g;
}

GameObject* BoxEnemy() {
    GameObject* g = EnemyBase("Box_enemy", 5, 0.55f, 0.5f);
    auto* col = g->AddComponent<BoxCollider2D>();
    col->size = {0.4f, 0.4f};
    SpriteRenderer* body = Body(g, SpriteShape::Square, 0.4f, WORLD::EnemyColor);
    auto* e = g->AddComponent<EnemyScript>();
    e->TypeOfEnemy = EnemyScript::EnemyType::Box;
    e->MyLives = 1;
    e->MyBodySprites = {body};
    return g;
}

GameObject* BombEnemy() {
    // The "bomb" in the name is what PlayerScript::CollisionCheck looks for to count touched
    // bombs, so renaming the object would stop that count.
    GameObject* g = EnemyBase("bomb_enemy", 10, 0.9f, 0.5f);
    auto* col = g->AddComponent<CircleCollider2D>();
    col->radius = 0.3f;
    SpriteRenderer* body = Body(g, SpriteShape::Circle, 0.6f, WORLD::EnemyColor);
    auto* e = g->AddComponent<EnemyScript>();
    e->TypeOfEnemy = EnemyScript::EnemyType::Bomb;
    e->MyLives = 1;
    e->MyBodySprites = {body};
    // Eight boxes fly out of the burst, each turned along its way out.
    for (int k = 0; k < 8; ++k) {
        GameObject* pt = SceneManager::Get().CreateGameObject("InstantiatePoint", g->transform());
        // Steps of 45 degrees close the circle after eight points. For k = 2 the angle is 90, so
        // the point sits at (0, 0.5) and is turned by 90 degrees.
        const float a = static_cast<float>(k) * 45.0f;
        pt->transform()->SetLocalPosition({0.5f * std::cos(a * Mathf::Deg2Rad), 0.5f * std::sin(a * Mathf::Deg2Rad), 0});
        pt->transform()->SetLocalRotation(a);
        e->MyInstantiatePoints.push_back(pt->transform());
    }
    return g;
}

GameObject* RREnemy() {
    GameObject* g = EnemyBase("RR_enemy", 20, 1.2f, 0.3f);
    auto* col = g->AddComponent<PolygonCollider2D>();
    col->points = {{0, 0.35f}, {-0.3f, -0.2f}, {0.3f, -0.2f}};
    SpriteRenderer* body = Body(g, SpriteShape::Triangle, 0.7f, WORLD::EnemyColor);
    auto* joint = g->AddComponent<TargetJoint2D>();
    // At full pull, 160 on a mass of 20 gives 8 units per second squared, which a drag of 1.2
    // balances near 6.7 units per second, below the ball's normal 8.
    joint->maxForce = 160;  // it homes in, but a moving ball can outrun it
    joint->frequency = 1.2f;
    joint->dampingRatio = 0.8f;
    auto* spin = g->AddComponent<ConstantForce2D>();
    spin->torque = 20;
    auto* e = g->AddComponent<EnemyScript>();
    e->TypeOfEnemy = EnemyScript::EnemyType::RR;
    e->MyLives = 1;
    e->MyBodySprites = {body};
    return g;
}

}  // namespace ObjectTemplates
