#pragma once
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class PlayerScript;
class SpriteRenderer;
class Transform;

// The ring shield around a ball: up to two concentric layers, each widening
// the ball's collision circle and taking one hit. A layer broken by a hit
// throws two small arcs apart on the side that was hit. The ball's power-up
// manager drives it entirely: layers, expiry, hits, colour and the
// animation step.
class Halo_Shield_Script : public Component {
public:
    static constexpr int MaxNumOfShieldLayers = 2;
    static constexpr int ArksPerSet = 6;  // three pairs, opened one after the other

    SpriteRenderer* ShieldLayers[MaxNumOfShieldLayers] = {};  // inner, outer ring
    float ShieldLayersSizes[MaxNumOfShieldLayers] = {0.32f, 0.42f};  // the ball's collision radius with 1 and 2 layers
    Transform* ShieldArks = nullptr;  // holder of the break arcs, turned toward the hit
    Transform* ShieldArksA[ArksPerSet] = {};  // arcs of the inner layer; pair s = entries 2s and 2s + 1
    Transform* ShieldArksB[ArksPerSet] = {};  // arcs of the outer layer
    PlayerScript* MyPlayer = nullptr;         // set by the ball's power-up manager

    Halo_Shield_Script() { UsesSteps(0); }  // stepped by the manager

    bool IfCanAddMoreLayers() const { return CurrentNumOfShieldLayers < MaxNumOfShieldLayers; }
    void AddShieldLayer();
    void RemoveShieldLayer();
    float GetCurrentShieldR() const;
    // A hit from direction `dir` (ball toward the striker): true when a layer took it.
    bool CheckHitOnShield(Vector2 dir);
    void ChangeColorOfShield(Color color);
    // The expiry blink of the outermost ring.
    void WinkShield();
    // One frame of both break animations.
    void Anim();
    // No layers, no animation, nothing shown. The ball's radius is the caller's.
    void ResetAll();

    int layers() const { return CurrentNumOfShieldLayers; }
    bool animating(bool outer) const { return outer ? B.running : A.running; }
    Color myColor() const { return MyColor; }

private:
    struct ArkAnim {
        bool running = false;
        float progress = 0;  // within the present step, 0..1
        int step = 0;        // which pair opens, 0..2
    };
    void StartAnimRemoveShieldLayer();
    void AnimSet(ArkAnim& a, Transform* const (&arks)[ArksPerSet]);
    static void RotateTo(Transform* t, float a);
    static void ShowArk(Transform* t, bool show);
    void PaintRings(Color c);
    void ApplyRadius();

    Color MyColor{1, 1, 1, 1};
    int CurrentNumOfShieldLayers = 0;
    ArkAnim A, B;  // break animations of the inner and the outer layer
};
