#pragma once
#include <deque>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// A fading ribbon behind a moving object: a point is recorded whenever the
// object has moved `minVertexDistance`, and points older than `lifetime`
// (scaled seconds) fall away.
class TrailRenderer : public Component {
public:
    TrailRenderer() { UsesSteps(kAfterFrameStep); }
    float lifetime = 0.3f;         // seconds
    float startWidth = 0.2f;       // world units at the head
    float endWidth = 0.0f;         // at the tail
    float minVertexDistance = 0.05f;
    Color color = Color::White();
    int sortingLayer = 0;
    int sortingOrder = -1;
    bool emitting = true;

    struct Point {
        Vector2 pos;
        float time;
    };
    const std::deque<Point>& points() const { return points_; }
    void Clear() { points_.clear(); }

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    static const std::deque<TrailRenderer*>& all() { return registry(); }

private:
    std::deque<Point> points_;
    // The engine context's list of the enabled ones.
    static std::deque<TrailRenderer*>& registry() { return Current<std::deque<TrailRenderer*>>::Get(); }
};
