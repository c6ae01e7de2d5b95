#pragma once
#include "objects/BasicObject.h"

class SpriteRenderer;

// The ring of twelve segments around power-up art: segments fade out and
// back in by one of three patterns, never fewer than five hidden at once.
class MegaPowerUp_Script : public BasicObject {
public:
    static constexpr int SegmentCount = 12;
    static constexpr int min_on_segments = 5;
    enum class TypeOfAnimation { Random = 0, ChangeOne = 1, invert = 2 };

    SpriteRenderer* MySegments[SegmentCount] = {};
    bool SegmentsAnim[SegmentCount] = {};  // set: the segment fades out
    float velocityA[SegmentCount] = {};
    float SegmentsAlpha[SegmentCount] = {};
    float smoothTime = 0.05f;
    float timeToswitchSegments = 0;
    TypeOfAnimation currentAnimation = TypeOfAnimation::Random;

    void Start() override;
    void Update() override;

    int setCount() const;
};
