#include "platform/engine/EngineContext.h"

EngineContext::EngineContext(uint64_t seed) : random(seed) {
    // Physics refilters the colliders of an object that changes layer; the
    // scene manager that reports the change comes after it, so the two meet here.
    scenes->layerChanged = [p = &*physics](GameObject* go) { p->OnLayerChanged(go); };
}
