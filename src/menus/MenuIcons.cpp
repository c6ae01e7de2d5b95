/*
 * Maps game enum values to small icon descriptions that the menu builders turn into shapes. Points
 * kinds are chosen by a switch, while power-ups and bosses index tables by the enum's numeric
 * value. A value outside the known range gives a default Icon, a white circle, instead of reading
 * past a table.
 */
#include "menus/MenuIcons.h"

#include <iterator>

#include "world/WORLD.h"

namespace MenuIcons {

Icon OfPoints(Points_Manager::TypeOfPoints kind) {
    using K = Points_Manager::TypeOfPoints;
    switch (kind) {
        case K::Time: return {SpriteShape::Ring, WORLD::PlayerColor};
        case K::Enemy_mine: return {SpriteShape::Hexagon, WORLD::EnemyColor};
        case K::PowerUPsHealth: return {SpriteShape::Circle, WORLD::PowerUpColor};
        case K::BOSS: return {SpriteShape::Triangle, WORLD::EnemyColor};
        case K::Challenges: return {SpriteShape::Square, WORLD::WallsColor, 45};
    }
    return {};
}

Icon OfPowerUp(PowerUp_Manager::PowerUPType kind) {
    // Entry i belongs to the enumerator with value i, so reordering the enum means reordering this
    // table. The assert below compares lengths and would not notice a swap.
    static constexpr SpriteShape kShapes[] = {SpriteShape::Circle,  SpriteShape::Ring,     SpriteShape::Hexagon,
                                              SpriteShape::Arc,     SpriteShape::Triangle, SpriteShape::Square};
    static_assert(std::size(kShapes) == PowerUp_Manager::PowerUPType_Length, "one icon per power-up kind");
    const int k = static_cast<int>(kind);
    if (k < 0 || k >= PowerUp_Manager::PowerUPType_Length) return {};
    return {kShapes[k], WORLD::PowerUpColor, 0, 0.35f};
}

Icon OfBoss(Boss_Script::BossType type) {
    // Each boss by the outline a player remembers it by.
    static constexpr SpriteShape kShapes[] = {SpriteShape::Triangle, SpriteShape::Arc,    SpriteShape::Circle,
                                              SpriteShape::Ring,     SpriteShape::Square, SpriteShape::Hexagon,
                                              SpriteShape::Hexagon};
    // The last two bosses share the hexagon. A hexagon repeats every 60 degrees, so a turn of 30
    // makes them look different.
    static constexpr float kTurns[] = {0, 0, 0, 0, 0, 0, 30};
    static_assert(std::size(kShapes) == Boss_Script::BossType_Length, "one icon per boss type");
    static_assert(std::size(kTurns) == Boss_Script::BossType_Length, "one turn per boss type");
    const int b = static_cast<int>(type);
    if (b < 0 || b >= Boss_Script::BossType_Length) return {};
    return {kShapes[b], WORLD::EnemyColor, kTurns[b], 0.3f};
}

}  // namespace MenuIcons
