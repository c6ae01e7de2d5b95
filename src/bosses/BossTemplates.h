#pragma once
#include "bosses/Boss_Script.h"
#include "bosses/Lazer_Script.h"
#include "platform/scene/SceneManager.h"

// Builders of the seven boss objects, one per Boss_Script::BossType. Their
// bodies match the world's boss sizes (WORLD::SizeOfBosses, the free circle
// a boss needs where it is placed).
namespace BossTemplates {
GameObject* Boss(Boss_Script::BossType type);
// The edge pulse toward an unseen boss (FarCry_Boss): one per game scene.
GameObject* FarCry();
// A laser of `width` and `length` world units at the origin of `parent`
// (none: a root object), pointing along the parent's up direction turned by
// `angle` degrees; inactive until turned on.
Lazer_Script* Lazer(Lazer_Script::LazerType type, float width, float length, Transform* parent = nullptr,
                    float angle = 0);
}  // namespace BossTemplates
