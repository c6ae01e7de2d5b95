/*
 * Spawns arrows as children of the manager and later walks those children to report what they
 * point at. No separate list is kept, so an arrow that removes itself drops out of the results
 * too.
 */
#include "ingame_ui/Arrows_Manager_Script.h"

#include <string>

#include "ingame_ui/Arrow_Script.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Arrows_Manager_Script::AddArrow(Transform* target, ArrowsType typeOfArrow, int camNum) {
    if (!Arrow) {
        Debug::LogError("Arrows_Manager_Script: no arrow template");
        return;
    }
    GameObject* g = Instantiate(Arrow, {}, 0, transform());
    auto* a = g->GetComponent<Arrow_Script>();
    if (!a) return;
    // Arrow_Script::Start reads the type and player number, so they must be set before it runs.
    a->Target = target;
    a->TypeOfArrow = typeOfArrow;
    a->PNum = camNum;
    if (WORLD::TotalPlayers > 1) g->SetLayer(camNum == 0 ? WORLD::Layers::PL0 : WORLD::Layers::PL1);
}

std::vector<Transform*> Arrows_Manager_Script::Targets(ArrowsType type) const {
    std::vector<Transform*> out;
    AppendTargets(type, out);
    return out;
}

void Arrows_Manager_Script::AppendTargets(ArrowsType type, std::vector<Transform*>& out) const {
    // The second type is the first again: its targets go to the same list, found once.
    AppendTargets(type, out, type, out);
}

void Arrows_Manager_Script::AppendTargets(ArrowsType type, std::vector<Transform*>& out, ArrowsType other,
                                          std::vector<Transform*>& otherOut) const {
    for (Transform* c : transform()->children()) {
        const auto* a = c->gameObject()->GetComponent<Arrow_Script>();
        if (!a) continue;
        // `type` is tested first, so when both types are equal a target goes to `out` alone and is
        // not added twice.
        std::vector<Transform*>* to = a->TypeOfArrow == type ? &out : a->TypeOfArrow == other ? &otherOut : nullptr;
        if (!to) continue;
        // An arrow outlives its target until its next LateUpdate, so the handle can be empty here.
        if (Transform* t = a->Target.get(); t && t->gameObject()->activeInHierarchy()) to->push_back(t);
    }
}
