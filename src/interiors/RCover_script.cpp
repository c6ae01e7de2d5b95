/*
 * Lays out a square grid of pooled blocks around the given position, then returns itself to the
 * pool within the same WakeUp. The angle and the harmful choice are drawn once, so all blocks of a
 * grid share them.
 */
#include "interiors/RCover_script.h"

#include "interiors/InteriorPool.h"
#include "platform/scene/GameObject.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

void RCover_script::WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) {
    (void)rotation;
    (void)size;
    (void)makeItEnemy;
    FindMyTransformAndOthersElementary();
    transform()->SetPosition(position);

    const int n = WORLD::RandRange(0, 100) >= 91 ? 4 : 3;
    // A 4 × 4 grid is off its point by half a block: the offsets run -1.4 to 0.7.
    const float c = static_cast<float>(n / 2) * spacing;
    const float angle = static_cast<float>(WORLD::RandRange(0, 180));
    const int level = Points_Manager::SkillPointLevel;
    // The integer division reduces to level - 4: at level 14 the draw must be below 10, and up to
    // level 4 no grid is harmful.
    const bool harmful = WORLD::RandRange(0, 100) < (20 * level - 80) / 20;
    side_ = n;
    placed_ = 0;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            const Vector3 local{position.x + spacing * static_cast<float>(j) - c,
                                position.y + spacing * static_cast<float>(i) - c, position.z};
            const Vector3 at = RotatePointAroundPivot(local, position, {0, 0, angle});
            // An empty pool leaves a gap in the grid, and placed_ counts only the blocks received.
            if (InteriorPool::Get(InteriorType::RCover_element, at, angle, 0, harmful ? 1 : 0)) ++placed_;
        }
    InteriorPool::ReturnObject(this);
}
