#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Current.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Vibration.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TextMeasurer.h"

class Camera;
class SpriteRenderer;
class TrailRenderer;
class Canvas;
class Selectable;
class OnScreenJoystick;
class NavigationScope;

// Every object of the engine that the whole program shares, owned by the
// running Engine. Members are built in the order they are declared and
// destroyed in the reverse order, so each may use the ones above it while it
// starts and ends: the scene manager comes last, and destroying its objects
// (their OnDisable and OnDestroy) still finds the registries, physics and
// presses they leave. Each is reached through its class's static accessor
// (Current<T>), for as long as this context lives.
//
// The object registry behind handles stays one for the process: a handle kept
// from an earlier engine must stay empty, never name an object of this one.
struct EngineContext {
    explicit EngineContext(uint64_t seed);
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    // Plain values, which anything below may read.
    ContextMember<Application::State> application;
    ContextMember<Random> random;
    ContextMember<Time::State> time;
    ContextMember<Screen::State> screen;
    ContextMember<Input::State> input;
    // What the backend provides: its font's measurer and its rumble.
    ContextMember<TextMeasurer::State> textMeasurer;
    ContextMember<Vibration::State> vibration;
    // The enabled components of each kind, joined and left in OnEnable and OnDisable.
    ContextMember<std::vector<Camera*>> cameras;
    ContextMember<std::vector<SpriteRenderer*>> sprites;
    ContextMember<std::deque<TrailRenderer*>> trails;
    ContextMember<std::vector<Canvas*>> canvases;
    ContextMember<std::vector<Selectable*>> selectables;
    ContextMember<std::vector<OnScreenJoystick*>> joysticks;
    ContextMember<std::vector<NavigationScope*>> navigationScopes;
    // The bodies and colliders of the objects.
    ContextMember<Physics2D> physics;
    // Presses and the selection, handles to objects.
    ContextMember<EventSystem::State> events;
    // The objects themselves, built last and destroyed first.
    ContextMember<SceneManager> scenes;
};
