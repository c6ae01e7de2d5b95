#pragma once
#include <string>
#include <vector>

#include "platform/core/Current.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

// The game's art is geometric: every sprite is one of these shapes, drawn
// anti-aliased and tinted by its colour.
enum class SpriteShape { Circle, Square, Triangle, Ring, Arc, Polygon, Hexagon };

// Draws a shape of `size` world units (before the transform's scale) centred
// on its object. Sprites are drawn by sorting layer, then order, then creation.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() { UsesSteps(0); }
    SpriteShape shape = SpriteShape::Square;
    Vector2 size{1, 1};
    Color color = Color::White();
    int sortingLayer = 0;  // see SortingLayers
    int sortingOrder = 0;
    float ringThickness = 0.2f;          // Ring and Arc: part of the radius that is drawn
    float arcDegrees = 90.0f;            // Arc: angle of the segment, centred on the local up axis
    std::vector<Vector2> polygonPoints;  // Polygon: local points, convex

    // A sprite on `g` (templates build their art with it).
    static SpriteRenderer* Add(GameObject* g, SpriteShape shape, Vector2 size, Color color, int order = 0);
    // The same on a new child of `parent` at local `at`, on the parent's layer.
    static SpriteRenderer* AddChild(GameObject* parent, const std::string& name, Vector2 at, SpriteShape shape,
                                    Vector2 size, Color color, int order = 0);

    void SetColor(const Color& c) { color = c; }
    // Visible world box of the sprite this frame (scale and rotation applied).
    Rect WorldBounds() const;
    // Drawn by some camera: active, enabled and inside a camera's view whose
    // layer mask shows the object's layer.
    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;
    // In no particular order: drawing sorts them (a disabled one's place is
    // taken by the last, so pools switching thousands on and off cost no search).
    static const std::vector<SpriteRenderer*>& all() { return registry(); }

private:
    size_t registryIndex_ = 0;  // where it sits in all() while enabled
    // The engine context's list of the enabled ones.
    static std::vector<SpriteRenderer*>& registry() { return Current<std::vector<SpriteRenderer*>>::Get(); }
};

// Named sorting layers, back to front.
namespace SortingLayers {
inline constexpr int Effects_BG = -10;
inline constexpr int Default = 0;
inline constexpr int Effects_over_player = 10;
}  // namespace SortingLayers
