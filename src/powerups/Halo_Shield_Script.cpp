/*
 * Keeps a count of shield layers and brings the rings, their colour and the ball's collision
 * radius into line when a layer is added or removed. Rings are stored inner first, so the count is
 * the index of the next free ring and count - 1 that of the outermost. A hit removes a layer and
 * starts a set of arcs, which Anim then advances frame by frame, the two sets independently.
 */
#include "powerups/Halo_Shield_Script.h"

#include <cmath>

#include "objects/PlayerScript.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/GameObject.h"
#include "world/WORLD.h"

void Halo_Shield_Script::AddShieldLayer() {
    if (!IfCanAddMoreLayers()) return;
    // Uses the count before it grows: with one layer on, index 1 is the outer ring.
    if (SpriteRenderer* ring = ShieldLayers[CurrentNumOfShieldLayers]) ring->gameObject()->SetActive(true);
    ++CurrentNumOfShieldLayers;
    PaintRings(WORLD::PlayerColor);
    ApplyRadius();
}

void Halo_Shield_Script::RemoveShieldLayer() {
    if (CurrentNumOfShieldLayers <= 0) return;
    // Lowered first, so that the count is now the index of the ring to hide: from 2 layers to
    // index 1.
    --CurrentNumOfShieldLayers;
    if (SpriteRenderer* ring = ShieldLayers[CurrentNumOfShieldLayers]) ring->gameObject()->SetActive(false);
    ApplyRadius();
    PaintRings(WORLD::PlayerColor);
}

float Halo_Shield_Script::GetCurrentShieldR() const {
    // Without this case the index below would be -1.
    if (CurrentNumOfShieldLayers <= 0) return PlayerScript::DefColliderRadius;
    return ShieldLayersSizes[CurrentNumOfShieldLayers - 1];
}

void Halo_Shield_Script::ApplyRadius() {
    if (!MyPlayer) return;
    if (CurrentNumOfShieldLayers == 0)
        MyPlayer->ResetRadiusOfMyCollider();
    else
        MyPlayer->ChangeRadiusOfMyCollider(GetCurrentShieldR());
}

bool Halo_Shield_Script::CheckHitOnShield(Vector2 dir) {
    if (CurrentNumOfShieldLayers <= 0) return false;
    // The layer must go first, because the animation picks its arc set from the count that is
    // left.
    RemoveShieldLayer();
    StartAnimRemoveShieldLayer();
    if (ShieldArks) {
        // Turns the holder's up axis onto the direction of the hit.
        float a = std::atan2(dir.y, -dir.x) * Mathf::Rad2Deg;
        // Brings the angle into 0..360. A hit from the right, (1, 0), gives 180 and turns the
        // holder by -90; one from below gives -90, wrapped to 270, and turns it by -180.
        a = std::fmod(a + 360.0f, 360.0f);
        RotateTo(ShieldArks, 90.0f - a);
    }
    return true;
}

void Halo_Shield_Script::StartAnimRemoveShieldLayer() {
    // With no layer left the inner ring broke, with one the outer.
    const bool inner = CurrentNumOfShieldLayers == 0;
    ArkAnim& a = inner ? A : B;
    Transform* const (&arks)[ArksPerSet] = inner ? ShieldArksA : ShieldArksB;
    // A set that is still running starts over from its first pair; the loop below closes and hides
    // its arcs so none stay open from the interrupted run.
    a = ArkAnim{true, 0, 0};
    for (Transform* t : arks) {
        RotateTo(t, 0);
        ShowArk(t, false);
    }
    ShowArk(arks[0], true);
    ShowArk(arks[1], true);
}

void Halo_Shield_Script::Anim() {
    AnimSet(A, ShieldArksA);
    AnimSet(B, ShieldArksB);
}

void Halo_Shield_Script::AnimSet(ArkAnim& a, Transform* const (&arks)[ArksPerSet]) {
    if (!a.running) return;
    const int s = a.step;
    // Progress grows by 19.5 per second, so a pair is open for about 0.05 seconds and all three
    // take roughly 0.15.
    a.progress += Time::deltaTime() * 3.0f * 6.5f;
    if (a.progress > 1) {
        ShowArk(arks[2 * a.step], false);
        ShowArk(arks[2 * a.step + 1], false);
        a.progress = 0;
        a.step += 1;
        // Stops before step 3 is used as a pair, since entries 6 and 7 lie past the end of the six
        // arcs.
        if (a.step >= 3) {
            for (Transform* t : arks) ShowArk(t, false);
            a.running = false;
            return;
        }
        ShowArk(arks[2 * a.step], true);
        ShowArk(arks[2 * a.step + 1], true);
    }
    // The pairs open to 90, 45 and 22.5 degrees in turn, each arc of a pair turning the opposite
    // way. On the frame that changes pairs progress is 0, so the new pair starts closed although s
    // still holds the old step.
    const float open = Mathf::Clamp01(a.progress) * (90.0f / static_cast<float>(1 << s));
    RotateTo(arks[2 * a.step], -open);
    RotateTo(arks[2 * a.step + 1], open);
}

void Halo_Shield_Script::ChangeColorOfShield(Color color) {
    MyColor = color;
    PaintRings(color);
}

void Halo_Shield_Script::WinkShield() {
    if (CurrentNumOfShieldLayers <= 0) return;
    SpriteRenderer* outer = ShieldLayers[CurrentNumOfShieldLayers - 1];
    if (!outer) return;
    // Blends from the stored MyColor rather than the ring's present colour, so repeated blinks do
    // not build on each other.
    const Color c = WORLD::BoolWink() ? WORLD::AlphaBgColor(MyColor, 0.3f) : MyColor;
    if (Color::SqrDiff(outer->color, c) >= 1e-10f) outer->color = c;
}

void Halo_Shield_Script::ResetAll() {
    CurrentNumOfShieldLayers = 0;
    A = ArkAnim{};
    B = ArkAnim{};
    for (Transform* t : ShieldArksA) ShowArk(t, false);
    for (Transform* t : ShieldArksB) ShowArk(t, false);
    for (SpriteRenderer* ring : ShieldLayers)
        if (ring) ring->gameObject()->SetActive(false);
}

void Halo_Shield_Script::PaintRings(Color c) {
    for (SpriteRenderer* ring : ShieldLayers)
        if (ring && Color::SqrDiff(ring->color, c) >= 1e-10f) ring->color = c;
}

void Halo_Shield_Script::RotateTo(Transform* t, float a) {
    if (t) t->SetLocalRotation(a);
}

void Halo_Shield_Script::ShowArk(Transform* t, bool show) {
    if (t && t->gameObject()->activeSelf() != show) t->gameObject()->SetActive(show);
}
