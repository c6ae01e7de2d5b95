#pragma once
#include <vector>

#include "objects/ElementaryObject.h"

class Rigidbody2D;
class Collider2D;

// What an object needs to take part in play: lives, a body and colliders,
// grow-in, a short invincibility after a hit with blinking, shrink-out, and
// MakeMeWall, through which the freeze power-up turns it into a wall piece.
// The owner calls these in its own frame step.
class BasicObject : public ElementaryObject {
public:
    int MyLives = 5;
    std::vector<Collider2D*> MyColliders;  // further colliders of a composite body

    void FindMyTransformAndOthers();
    void ResetMyTransformAndOthers(Vector2 position, float rotation);
    void ResetBasicObjectsValues();
    // These three run in every object's frame step and mostly have nothing
    // to do, so that case is kept inline.
    void DoAppearedAnim() {
        if (AppearedAnim) GrowIn();
    }
    void ManageInvincible(bool doWink) {
        // The flag first: it is the one test most objects need. The countdown
        // stands full whenever the flag is down (every write that lowers the
        // flag fills it, and only a raised flag runs it down), so an object
        // that was not hit has nothing to write.
        if (!InvincibleByHit) return;
        if (TimeToInvincibleByHit <= 0) {
            InvincibleByHit = false;
            TimeToInvincibleByHit = MaxTimeToInvincibleByHit;
            return;
        }
        Blink(doWink);
    }
    void HitBySomething();
    bool StartRemove() { return RemoveAlreadyStart && ShrinkOut(); }
    virtual void MakeMeWall() {}

    Rigidbody2D* rigidbody() const { return MyRigidbody; }
    bool invincibleByHit() const { return InvincibleByHit; }
    bool removeAlreadyStart() const { return RemoveAlreadyStart; }

protected:
    int MyMaxLivesBase = 0;  // lives restored at each wake; 0 until the first wake records them
    Rigidbody2D* MyRigidbody = nullptr;
    Collider2D* MyCollider = nullptr;
    bool AppearedAnim = false;
    Vector2 MyScale;
    float PauseToAppearedAnim = 0;
    bool InvincibleByHit = false;
    float MaxTimeToInvincibleByHit = 0.08f;
    float TimeToInvincibleByHit = 0.08f;
    bool RemoveAlreadyStart = false;
    float TimeToStartRemove = 0.2f;
    Vector2 SVelocity;

private:
    void GrowIn();
    void Blink(bool doWink);
    bool ShrinkOut();
};
