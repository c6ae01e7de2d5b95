#pragma once
#include "platform/core/Math.h"

// Critically damped smoothing toward a target (the usual "smooth damp" spring):
// `velocity` carries the state between calls, `smoothTime` (seconds, clamped
// to >= 1e-4) is roughly the time to reach the target, `deltaTime` is the step.
// There is no speed limit. The result never overshoots the target.
namespace Smoothing {
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime);
}  // namespace Smoothing
