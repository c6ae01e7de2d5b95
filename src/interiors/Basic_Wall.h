#pragma once
#include <cstdint>

#include "objects/BasicObject.h"

struct Collision2D;

// The interior objects of the arena: walls, mines, frozen enemies, chests,
// pulsars and the elements of the composite structures. Each kind has a
// free and a used list in the InteriorPool, which wakes them, advances them
// every frame (MyUpdate) and files them as free again once they ask for it.
class Basic_Wall : public BasicObject {
public:
    enum class InteriorType : int32_t {
        Wall = 0, Mine = 1, Enemy_Wall = 2, Enemy_Bomb_Wall = 3, HexaChest = 4, Pulsar = 5, Tri_Wind = 6,
        Carabiner = 7, Enemy_RR_Wall = 8, RCover_element = 9, RCover = 10, TF_petal = 11, Tri_Flower = 12,
        PPath_element = 13, PPath = 14, SWave = 15, Mimic = 16
    };
    static constexpr int InteriorTypeCount = static_cast<int>(InteriorType::Mimic) + 1;

    int RotationSpeed = 0;  // degrees per second about the view axis, unscaled time; 0 = still
    InteriorType TypeOfInterior = InteriorType::Wall;
    // Asked through InteriorPool::ReturnObject; the pool puts it to sleep
    // after the frame's update pass.
    bool MustBeReturnedToPool() const { return mustBeReturnedToPool_; }
    void ForgetReturnRequest() { mustBeReturnedToPool_ = false; }

    // size: 1 to 3 from the world, -1 or 0 keeps the template's size.
    // makeItEnemy: 1 harmful, 0 a harmless wall, -1 chance and skill level decide.
    virtual void WakeUp(Vector3 position, float rotation, int size, int makeItEnemy);
    void Sleep();
    void MakeMeEnemy();
    void MakeMeWall() override;
    // The frame step; only the pool calls it, and never in a pause (its pass
    // does not run then, and nothing a step does pauses the game).
    virtual void MyUpdate();
    // The frame work shared by every interior object; derived classes call it from MyUpdate.
    void DoWallsThings();

    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    // pivot + (the turn by the Euler angles in degrees) × (point − pivot); in
    // this flat world only the turn about the view axis (z) counts.
    static Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Vector3 angles);

    bool appearedAnim() const { return AppearedAnim; }
    float pauseToAppearedAnim() const { return PauseToAppearedAnim; }
    Vector2 myScale() const { return MyScale; }

protected:
    // Tags the object and the object of every collider of MyColliders.
    void TagAll(const char* tag);
    static bool IsFrozenEnemyForm(InteriorType t) {
        return t == InteriorType::Enemy_Wall || t == InteriorType::Enemy_Bomb_Wall || t == InteriorType::Enemy_RR_Wall;
    }

private:
    friend class InteriorPool;  // the one way to ask, so that the pool knows
    bool mustBeReturnedToPool_ = false;
    // DoWallsThings on a frame with something to do.
    [[gnu::noinline]] void DoDueWallsThings();
    // The chest and the carabiner hand out pickups when they wake.
    void FillChest();
    void MaybeHoldPickup(int chance, int makeItEnemy);
};
