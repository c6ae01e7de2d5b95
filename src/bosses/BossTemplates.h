#pragma once
#include "bosses/Boss_Script.h"
#include "platform/scene/SceneManager.h"

// Builders of the seven boss objects, one per Boss_Script::BossType. Their
// bodies match the world's boss sizes (WORLD::SizeOfBosses, the free circle
// a boss needs where it is placed).
namespace BossTemplates {
GameObject* Boss(Boss_Script::BossType type);
}  // namespace BossTemplates
