#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Camera;
class SpriteRenderer;
class Transform;

// Base of every object in the arena: its transform, resting colour, body
// sprites, and cheap staggered tests of being on screen or far from every
// camera. The cameras are always WORLD's current ones, so a pooled object
// kept across scene loads never holds a camera of an unloaded scene.
class ElementaryObject : public Component {
public:
    std::vector<SpriteRenderer*> MyBodySprites;  // colour changes apply to all; visibility reads the first

    void FindMyTransformAndOthersElementary();
    void ResetMyTransformAndOthersElementary() {}
    void ChangeMyBodySpritesColor();
    void ChangeMyBodySpritesColor(Color thisColor);
    // These three run in every object's frame step and mostly answer "not
    // this frame", so that answer is kept inline.
    bool InfrequentlyCheck(int n) const { return Due(Phase(), n); }
    bool CheckDistToCamera() { return InfrequentlyCheck(20) && FarFromEveryCamera(); }
    bool CheckDistToCamera(float factor) { return InfrequentlyCheck(15) && CheckDistToCameraNoInfrequentlyCheck(factor); }
    bool CheckDistToCameraNoInfrequentlyCheck(float factor) const;
    bool CheckVisible() const;
    bool CheckVisibleByPos() const;
    static bool CheckVisibleByPos(Vector2 pos);

    int fnNum() const { return FNNum; }
    void SetFNNum(int v) { FNNum = v; }
    Color myColor() const { return MyColor; }

protected:
    // The object's place in the staggering cycle this frame. A step that asks
    // InfrequentlyCheck several questions reads it once and answers them with Due.
    int Phase() const { return FNNum + worldFrame_; }
    static bool Due(int phase, int n) { return n > 0 && phase % n == 0; }
    // 30 units from every camera; logs when there is no camera.
    bool FarFromEveryCamera() const;

    Transform* MyTransform = nullptr;
    Color MyColor{1, 1, 1, 1};
    int FNNum = 2;
    bool WasInit = false;
    const std::vector<Transform*>& MyCamerasTransform() const;

private:
    // WORLD's frame counter (WORLD.h cannot be included here: it includes the objects).
    static const int& worldFrame_;
};
