/*
 * Draws a DrawList through SDL's 2D renderer. Render prepares the frame and passes itself to
 * WalkDrawList; polygons, lines and partial rings gather as triangles in verts_ and idx_, which
 * Flush submits in one call. Text, round sprites and clip changes act on the renderer at once, so
 * they flush first, or earlier shapes would land on top of later ones or under the wrong clip.
 * Shape positions are y-up and are flipped with h_, which Render must read before anything is
 * drawn. Text lines, round sprites and the blur's targets are kept as textures between frames.
 */
#include "platform/sdl/SdlRenderer.h"


#include <algorithm>
#include <cmath>

#include "platform/render/ShapeGeometry.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TtfFont.h"

namespace {
// Clamping first keeps values above 1 from wrapping round in a byte; 0.5 becomes 128.
SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}
// Picks the pieces of an arc by its size: a radius of 40 px gives 60 for a full turn and so 15 for
// 90 degrees. Small circles still get 24 per turn, and any span at least 3.
int Segments(float radiusPx, float degrees) {
    const int full = std::clamp(static_cast<int>(radiusPx * 1.5f), 24, 128);
    return std::max(3, static_cast<int>(std::ceil(static_cast<float>(full) * degrees / 360.0f)));
}
}  // namespace

// Must run while the SDL renderer still exists, since SDL_DestroyRenderer frees the renderer's
// textures itself.
SdlRenderer::~SdlRenderer() {
    texts_.ForEach([](CachedText& t) {
        if (t.tex) SDL_DestroyTexture(t.tex);
    });
    for (auto& [k, t] : rounds_) SDL_DestroyTexture(t);
    if (scene_) SDL_DestroyTexture(scene_);
    if (small_) SDL_DestroyTexture(small_);
}

// Returns a render target of at least w by h, reusing the old one when it fits. Each side only
// grows: 800 by 600 asked for 600 by 700 becomes 800 by 700. On failure the sizes go back to 0 and
// the next call tries afresh.
SDL_Texture* SdlRenderer::Target(SDL_Texture*& tex, int& tw, int& th, int w, int h) {
    if (tex && tw >= w && th >= h) return tex;
    if (tex) SDL_DestroyTexture(tex);
    tw = std::max(w, tw), th = std::max(h, th);
    tex = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!tex) {
        tw = th = 0;
        return nullptr;
    }
    // Copies from a target must replace what lies beneath, not mix with it by the alpha left in
    // the texture.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    return tex;
}

// Redirects drawing into scene_, which is at least as large as the output, so coordinates need no
// change. If targets are unsupported or cannot be made, blurring_ stays false and the content is
// drawn directly, unblurred.
void SdlRenderer::BeginBlur(const DrawCommand& c) {
    blurring_ = false;
    if (c.blurRadius <= 0 || !SDL_RenderTargetSupported(r_)) return;
    if (!Target(scene_, sceneW_, sceneH_, w_, h_) || SDL_SetRenderTarget(r_, scene_) != 0) return;
    blurring_ = true;
    blurRadius_ = c.blurRadius;
    blurDivider_ = std::max(1, c.blurDivider);
}

// The flush must come before the target changes, so the last triangles still land in scene_. If
// the small copy cannot be made, the scene is copied over unblurred rather than lost.
void SdlRenderer::EndBlur() {
    Flush();
    blurring_ = false;
    SDL_SetRenderTarget(r_, nullptr);
    const SDL_Rect& rc = blurRect_;
    if (rc.w <= 0 || rc.h <= 0) return;
    // Linear filtering of a smaller copy stands in for the blur: the divider
    // and the radius both shrink the copy, so either makes it softer.
    const float shrink = static_cast<float>(blurDivider_) + blurRadius_;
    const int sw = std::max(1, static_cast<int>(std::ceil(static_cast<float>(rc.w) / shrink)));
    const int sh = std::max(1, static_cast<int>(std::ceil(static_cast<float>(rc.h) / shrink)));
    // small_ may be larger than this copy needs, so both copies name the part in use.
    const SDL_Rect smallRect{0, 0, sw, sh};
    if (Target(small_, smallW_, smallH_, sw, sh) && SDL_SetRenderTarget(r_, small_) == 0) {
        SDL_RenderCopy(r_, scene_, &rc, &smallRect);
        SDL_SetRenderTarget(r_, nullptr);
        SDL_RenderSetClipRect(r_, &rc);
        SDL_RenderCopy(r_, small_, &smallRect, &rc);
    } else {
        SDL_RenderSetClipRect(r_, &rc);
        SDL_RenderCopy(r_, scene_, &rc, &rc);
    }
}

SDL_Texture* SdlRenderer::RoundTexture(int px, float ringThickness) {
    // Sizes in powers of two from 16 to 512, so a sprite is drawn from a
    // texture at most twice its size (the software renderer scales by
    // picking pixels).
    int size = 16;
    while (size < px && size < 512) size *= 2;
    // Thickness is rounded to twentieths, which limits how many textures can pile up. Since it
    // stays within 0 to 20, size * 100 + thick is unique: size 64 with thickness 0.25 gives 6405.
    const int thick = ringThickness >= 1 ? 20 : static_cast<int>(std::lround(Mathf::Clamp01(ringThickness) * 20));
    const int key = size * 100 + thick;
    if (auto it = rounds_.find(key); it != rounds_.end()) return it->second;
    std::vector<uint32_t> pixels(static_cast<size_t>(size) * static_cast<size_t>(size));
    // The outer edge sits half a pixel inside the texture so that its one-pixel fade fits. An
    // inner radius of -1 marks a full disc and skips the hole; size 64 with thick 5 gives 31.5 and
    // 23.625.
    const float c = static_cast<float>(size) * 0.5f, outer = c - 0.5f;
    const float inner = thick >= 20 ? -1.0f : outer * (1.0f - static_cast<float>(thick) / 20.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - c, dy = static_cast<float>(y) + 0.5f - c;
            const float d = std::sqrt(dx * dx + dy * dy);
            float a = Mathf::Clamp01(outer - d + 0.5f);
            if (inner > 0) a = std::min(a, Mathf::Clamp01(d - inner + 0.5f));
            // White pixels with coverage in the alpha let one texture serve every colour through
            // SDL's colour and alpha modulation.
            pixels[static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)] =
                (static_cast<uint32_t>(std::lround(a * 255.0f)) << 24) | 0x00FFFFFFu;
        }
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), size * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    rounds_[key] = t;
    return t;
}

// Returns false before flushing or drawing anything if there is no texture, so Shape can fall back
// to Ring.
bool SdlRenderer::RoundSprite(const DrawShape& s, float radius) {
    // Whole discs and rings look the same at any rotation: one textured
    // copy instead of a fan of triangles.
    SDL_Texture* t = RoundTexture(static_cast<int>(std::ceil(radius * 2)), s.shape == SpriteShape::Circle ? 1.0f : s.ringThickness);
    if (!t) return false;
    Flush();
    const SDL_Color col = ToSdl(s.color);
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    const SDL_FRect dst{s.center.x - radius, static_cast<float>(h_) - s.center.y - radius, radius * 2, radius * 2};
    SDL_RenderCopyF(r_, t, nullptr, &dst);
    return true;
}

void SdlRenderer::Vertex(Vector2 p, Color c) {
    SDL_Vertex v;
    v.position = {p.x, static_cast<float>(h_) - p.y};
    v.color = ToSdl(c);
    v.tex_coord = {0, 0};
    verts_.push_back(v);
}

// With no texture given, SDL blends these triangles by the renderer's draw blend mode, so it must
// be set to blend for the transparent fringes to fade.
void SdlRenderer::Flush() {
    if (idx_.empty()) return;
    SDL_RenderGeometry(r_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(), static_cast<int>(idx_.size()));
    verts_.clear();
    idx_.clear();
}

// Fills a fan from the average of the corners, so the outline must be visible from that point, and
// adds a one-pixel fringe that fades to clear for smooth edges. The sign of the area turns the
// normals outward for either winding.
void SdlRenderer::Polygon(const std::vector<Vector2>& pts, Color c) {
    const size_t n = pts.size();
    if (n < 3 || c.a <= 0) return;
    float area = 0;
    Vector2 centre;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
        centre += a;
    }
    centre = centre / static_cast<float>(n);
    const float sign = area >= 0 ? 1.0f : -1.0f;  // counter-clockwise: outward normal is (dy, -dx)
    const int base = static_cast<int>(verts_.size());
    Color clear = c;
    clear.a = 0;
    Vertex(centre, c);
    for (size_t i = 0; i < n; ++i) {
        const Vector2 prev = pts[(i + n - 1) % n], p = pts[i], next = pts[(i + 1) % n];
        const Vector2 e0 = (p - prev).normalized(), e1 = (next - p).normalized();
        // The sum of both edges' normals points out through the corner: edges (1, 0) then (0, 1),
        // counter-clockwise, give (1, -1).
        Vector2 nrm = Vector2{e0.y + e1.y, -(e0.x + e1.x)} * sign;
        nrm = nrm.normalized();
        Vertex(p - nrm * 0.5f, c);
        Vertex(p + nrm * 0.5f, clear);
    }
    for (size_t i = 0; i < n; ++i) {
        // Each corner owns two vertices after the centre, solid then clear; the modulo joins the
        // last corner back to the first.
        const int a = base + 1 + static_cast<int>(2 * i), b = base + 1 + static_cast<int>(2 * ((i + 1) % n));
        idx_.insert(idx_.end(), {base, a, b, a, a + 1, b + 1, a, b + 1, b});
    }
}

// An inner radius up to 0.5 px is drawn as a disc or pie slice around a centre vertex. Otherwise
// each step has four vertices: outer solid, outer clear, inner solid, inner clear, which is the
// order the index offsets rely on.
void SdlRenderer::Ring(Vector2 center, float outer, float inner, float fromDeg, float toDeg, float rotDeg, Color c) {
    if (c.a <= 0 || outer <= 0 || toDeg <= fromDeg) return;
    const float span = toDeg - fromDeg;
    const int seg = Segments(outer, span);
    Color clear = c;
    clear.a = 0;
    const bool disc = inner <= 0.5f;
    const int base = static_cast<int>(verts_.size());
    if (disc) Vertex(center, c);
    const int first = static_cast<int>(verts_.size());
    const int per = disc ? 2 : 4;
    // One more step than there are pieces, because each piece needs a vertex set at both ends; a
    // full turn repeats its first position.
    for (int i = 0; i <= seg; ++i) {
        const float a = (fromDeg + span * static_cast<float>(i) / static_cast<float>(seg) + rotDeg) * Mathf::Deg2Rad;
        const Vector2 d{std::cos(a), std::sin(a)};
        Vertex(center + d * (outer - 0.5f), c);
        Vertex(center + d * (outer + 0.5f), clear);
        if (!disc) {
            Vertex(center + d * (inner + 0.5f), c);
            Vertex(center + d * (inner - 0.5f), clear);
        }
    }
    for (int i = 0; i < seg; ++i) {
        const int a = first + i * per, b = first + (i + 1) * per;
        idx_.insert(idx_.end(), {a, a + 1, b + 1, a, b + 1, b});  // outer fringe
        if (disc) {
            idx_.insert(idx_.end(), {base, a, b});
        } else {
            idx_.insert(idx_.end(), {a, b, b + 2, a, b + 2, a + 2});          // body
            idx_.insert(idx_.end(), {a + 2, b + 2, b + 3, a + 2, b + 3, a + 3});  // inner fringe
        }
    }
}

void SdlRenderer::Shape(const DrawShape& s) {
    if (s.shape == SpriteShape::Circle || s.shape == SpriteShape::Ring || s.shape == SpriteShape::Arc) {
        const ShapeGeometry::RoundSpan r = ShapeGeometry::Round(s);
        if (r.whole && s.color.a > 0 && RoundSprite(s, r.outer)) return;
        Ring(s.center, r.outer, r.inner, r.fromDeg, r.toDeg, s.rotationDeg, s.color);
        return;
    }
    Polygon(ShapeGeometry::Outline(s), s.color);
}

// Inner points take their direction from the previous to the next point and share one pair of
// vertices between both segments, so bends have no gap. Points without a width or colour of their
// own get 1 and white.
void SdlRenderer::Line(const DrawCommand& c) {
    const size_t n = c.line.size();
    if (n < 2) return;
    const int base = static_cast<int>(verts_.size());
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = c.line[i > 0 ? i - 1 : 0], b = c.line[i + 1 < n ? i + 1 : n - 1];
        Vector2 d = (b - a).normalized();
        const Vector2 side{-d.y, d.x};
        const float w = (i < c.lineWidths.size() ? c.lineWidths[i] : 1.0f) * 0.5f;
        const Color col = i < c.lineColors.size() ? c.lineColors[i] : Color::White();
        Vertex(c.line[i] + side * w, col);
        Vertex(c.line[i] - side * w, col);
    }
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = base + static_cast<int>(2 * i), b = a + 2;
        idx_.insert(idx_.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
}

// The key holds no colour, because Text tints at each draw. Failures are not kept, so a line that
// could not be made is tried again next time.
SdlRenderer::CachedText* SdlRenderer::TextLine(const std::string& line, int pixelSize) {
    if (CachedText* cached = texts_.Find(line, pixelSize)) return cached;
    SDL_Surface* surf = font_ ? font_->RenderLine(line, pixelSize) : nullptr;
    if (!surf) return nullptr;
    CachedText t;
    t.tex = SDL_CreateTextureFromSurface(r_, surf);
    t.w = surf->w;
    t.h = surf->h;
    SDL_FreeSurface(surf);
    if (!t.tex) return nullptr;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    return &texts_.Keep(line, pixelSize, t);
}

void SdlRenderer::Text(const DrawText& t) {
    if (t.text.empty() || t.color.a <= 0) return;
    Flush();
    const TextLayout layout(t, font_, h_);
    const SDL_Color col = ToSdl(t.color);
    for (const TextLayout::Line& line : layout.lines) {
        CachedText* c = line.text.empty() ? nullptr : TextLine(line.text, layout.pixelSize);
        if (!c) continue;
        // Centres the texture in its row: a height of 24 in a row of 30 starts 3 px down.
        const SDL_FRect dst{TextLayout::LeftFor(t, static_cast<float>(c->w)), line.top + (layout.lineHeight - static_cast<float>(c->h)) * 0.5f,
                            static_cast<float>(c->w), static_cast<float>(c->h)};
        SDL_SetTextureColorMod(c->tex, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(c->tex, col.a);
        SDL_RenderCopyF(r_, c->tex, nullptr, &dst);
    }
}

void SdlRenderer::ClipBegin(const DrawCommand& c) {
    Flush();
    // The clip's top edge is its yMax, as it is y-up: with h_ 720, y 100 and height 200 the
    // rectangle starts at 420.
    const SDL_Rect rc{static_cast<int>(std::lround(c.clip.x)),
                      static_cast<int>(std::lround(static_cast<float>(h_) - c.clip.yMax())),
                      static_cast<int>(std::lround(c.clip.width)), static_cast<int>(std::lround(c.clip.height))};
    if (c.blurRadius > 0) {
        // Must precede the clip and the fill, since SDL keeps the clip per target and both belong
        // in scene_ when blurring.
        BeginBlur(c);
        blurRect_ = rc;
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);  // an opaque fill needs no blending
    SDL_RenderSetClipRect(r_, &rc);
    // The alpha only decides whether the area is filled; the fill itself is always opaque.
    if (c.clearColor.a > 0) {
        const SDL_Color bg = ToSdl(c.clearColor);
        SDL_SetRenderDrawColor(r_, bg.r, bg.g, bg.b, 255);
        SDL_RenderFillRect(r_, &rc);
    }
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

// Flushes while the clip still holds, then lets EndBlur bring the blurred area back to the output,
// and only then lifts the clip that EndBlur set.
void SdlRenderer::ClipEnd() {
    Flush();
    if (blurring_) EndBlur();
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::Render(const DrawList& list, Color clear) {
    texts_.NextFrame();
    SDL_GetRendererOutputSize(r_, &w_, &h_);
    SDL_RenderSetClipRect(r_, nullptr);
    const SDL_Color cc = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, cc.r, cc.g, cc.b, 255);
    SDL_RenderClear(r_);
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    WalkDrawList(list, *this);
    Flush();
    // A clip still open at the end of the list would otherwise leave its content in scene_ and the
    // render target switched away from the output.
    if (blurring_) EndBlur();
    texts_.DropUnused([](CachedText& t) { SDL_DestroyTexture(t.tex); });
}
