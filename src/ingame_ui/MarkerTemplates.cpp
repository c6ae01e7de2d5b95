#include "ingame_ui/MarkerTemplates.h"

#include <string>

#include "ingame_ui/Arrow_Script.h"
#include "ingame_ui/Arrows_Manager_Script.h"
#include "ingame_ui/TargetFrame_anim_Script.h"
#include "platform/render/SpriteRenderer.h"
#include "world/WORLD.h"

namespace {
SceneManager& SM() { return SceneManager::Get(); }

// A triangle with its tip on its object's centre pointing along local x, so
// that on the edge it lies wholly inside the screen: at the arrows' scales
// of 0.15 to 0.3 a third to two thirds of a unit long.
Transform* Pointer(GameObject* root, const char* name) {
    SpriteRenderer* s = SpriteRenderer::AddChild(root, name, {}, SpriteShape::Polygon, {4, 4}, WORLD::PlayerColor, 0);
    s->polygonPoints = {{0, 0}, {-0.55f, 0.5f}, {-0.55f, -0.5f}};
    s->sortingLayer = SortingLayers::Effects_over_player;
    return s->transform();
}
}  // namespace

namespace MarkerTemplates {

GameObject* Arrow() {
    GameObject* root = SM().CreateGameObject("Arrow");
    auto* a = root->AddComponent<Arrow_Script>();
    a->PointerLR = Pointer(root, "PointerLR");
    a->PointerTB = Pointer(root, "PointerTB");
    return root;
}

GameObject* TargetFrame() {
    GameObject* root = SM().CreateGameObject("TargetFrame");
    auto* t = root->AddComponent<TargetFrame_anim_Script>();
    GameObject* frame = SM().CreateGameObject("Frame", root->transform());
    // Marks on the middles of a unit square's sides, each along its side.
    const Vector2 at[4] = {{0, 0.5f}, {0.5f, 0}, {0, -0.5f}, {-0.5f, 0}};
    for (int k = 0; k < 4; ++k) {
        SpriteRenderer* m = SpriteRenderer::AddChild(frame, "Mark" + std::to_string(k), at[k], SpriteShape::Square,
                                                     {1, 1}, WORLD::PlayerColor, 20);
        m->sortingLayer = SortingLayers::Effects_over_player;
        m->transform()->SetLocalRotation(k % 2 == 0 ? 90.0f : 0.0f);
        t->MyFrames.push_back(m->transform());
    }
    t->MyFrame = frame->transform();
    // The pulse is the frame's final square.
    SpriteRenderer* rec = SpriteRenderer::AddChild(root, "Rec", {}, SpriteShape::Square, {1, 1}, WORLD::PlayerColor, 19);
    rec->sortingLayer = SortingLayers::Effects_over_player;
    rec->transform()->SetLocalRotation(-45);
    rec->transform()->SetLocalScale({0, 0, 0});
    t->MyRec = rec->transform();
    return root;
}

GameObject* ArrowsManager(int camNum) {
    GameObject* g = SM().CreateGameObject("ArrowsManager PL" + std::to_string(camNum + 1));
    g->AddComponent<Arrows_Manager_Script>()->Arrow = Arrow;
    return g;
}

}  // namespace MarkerTemplates
