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

namespace detail {
inline float Dot(Vector2 a, Vector2 b) { return Vector2::Dot(a, b); }
inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

template <class V>
V SmoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime) {
    const Spring s(smoothTime, deltaTime);
    const V change = current - target;
    const V temp = (velocity + change * s.omega) * deltaTime;
    velocity = (velocity - temp * s.omega) * s.decay;
    V output = target + (change + temp) * s.decay;
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = deltaTime > 0 ? (output - target) / deltaTime : V{};
    }
    return output;
}
}  // namespace detail

inline Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime) {
    return detail::SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}
inline Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime) {
    return detail::SmoothDampVector(current, target, velocity, smoothTime, deltaTime);
}

}  // namespace Smoothing
