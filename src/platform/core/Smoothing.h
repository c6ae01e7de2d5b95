#pragma once
#include <algorithm>

#include "platform/core/Math.h"

// Critically damped smoothing toward a target (the usual "smooth damp" spring):
// `velocity` carries the state between calls, `smoothTime` (seconds, clamped
// to >= 1e-4) is roughly the time to reach the target, `deltaTime` is the step.
// There is no speed limit. The result never overshoots the target.
namespace Smoothing {
// Inline: objects smooth many values a frame (a ring of twelve segments, every
// clone's steering), often with the same time and step, so the compiler can
// work the spring out once for a whole loop of them.
namespace detail {
struct Spring {
    float omega, decay;
    Spring(float smoothTime, float dt) {
        smoothTime = std::max(0.0001f, smoothTime);
        omega = 2.0f / smoothTime;
        const float x = omega * dt;
        decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};
}  // namespace detail

inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const detail::Spring s(smoothTime, deltaTime);
    const float change = current - target;
    const float temp = (velocity + s.omega * change) * deltaTime;
    velocity = (velocity - s.omega * temp) * s.decay;
    float output = target + (change + temp) * s.decay;
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
    const detail::Spring s(smoothTime, deltaTime);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.decay;
    Vector2 output = target + (change + temp) * s.decay;
    const Vector2 toTarget = target - current, past = output - target;
    if (Vector2::Dot(toTarget, past) > 0.0f) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : Vector2{};
    }
    return output;
}

inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    const detail::Spring s(smoothTime, deltaTime);
    const Vector3 change = current - target;
    const Vector3 temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.decay;
    Vector3 output = target + (change + temp) * s.decay;
    const Vector3 toTarget = target - current, past = output - target;
    if (toTarget.x * past.x + toTarget.y * past.y + toTarget.z * past.z > 0.0f) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : Vector3{};
    }
    return output;
}

}  // namespace Smoothing
