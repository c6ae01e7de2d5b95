/*
 * Draws a DrawList in software into the caller's ARGB buffer. Render stores the buffer and its
 * size, clears it and lets WalkDrawList call the drawing methods, which share that buffer, the
 * clip box and the pending blur. Shapes and line segments end in Convex or Round, and text comes
 * from cached alpha masks; these write through Blend, which does not check the clip, so their
 * loops are cut to it first. ClipBegin sets clip and blur, ClipEnd applies the blur and resets
 * both. Coordinates arrive y-up and are flipped with h_ before rasterising.
 */
#include "platform/sdl/SoftRaster.h"


#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cmath>

#include "platform/render/ShapeGeometry.h"
#include "platform/sdl/TextLayout.h"
#include "platform/sdl/TtfFont.h"

namespace {
// Packs the colour as 0xRRGGBB and drops its alpha. Clamping keeps a channel above 1 from spilling
// into its neighbour; 0.5 becomes 128.
uint32_t Rgb(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}
// One line of a box blur whose radius may be fractional: the taps within r
// weigh 1 and the next ones out weigh what is left of r, so the blur grows
// smoothly with r. The ends repeat the edge pixel. `n` pixels of three
// floats, `stride` floats from one pixel to the next.
void BlurLine(const float* src, float* dst, int n, int stride, float r) {
    const int k = static_cast<int>(r);
    // The weights add up to 2k + 1 + 2f = 2r + 1. For r = 1.5 the taps weigh 0.5, 1, 1, 1, 0.5,
    // which is 4, so norm is 1/4 and a flat colour stays unchanged.
    const float f = r - static_cast<float>(k), norm = 1.0f / (2.0f * r + 1.0f);
    auto at = [&](int i, int c) { return src[static_cast<ptrdiff_t>(std::clamp(i, 0, n - 1)) * stride + c]; };
    for (int c = 0; c < 3; ++c) {
        float sum = 0;
        for (int j = -k; j <= k; ++j) sum += at(j, c);
        for (int i = 0; i < n; ++i) {
            dst[static_cast<ptrdiff_t>(i) * stride + c] = (sum + f * (at(i - k - 1, c) + at(i + k + 1, c))) * norm;
            // Slides the window by one pixel, so the cost per pixel does not grow with the radius.
            // It still reads source pixels behind i, which is why src and dst must be different
            // images.
            sum += at(i + k + 1, c) - at(i - k, c);
        }
    }
}
}  // namespace

SoftRaster::~SoftRaster() = default;

// The box is not clipped here: it must already lie inside the image, as the clip box passed by
// ClipEnd does.
void SoftRaster::Blur(int x0, int y0, int x1, int y1, float radius, int divider) {
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || radius <= 0) return;
    const int d = std::clamp(divider, 1, 8);
    // Rounded up so a partial block at the right or bottom gets its own small pixel: w = 10 with d
    // = 4 gives sw = 3.
    const int sw = (w + d - 1) / d, sh = (h + d - 1) / d;
    const size_t n = static_cast<size_t>(sw) * static_cast<size_t>(sh) * 3;
    blurA_.assign(n, 0.0f);
    blurB_.assign(n, 0.0f);
    // Down: each small pixel is the mean of its d x d block.
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = px_ + static_cast<ptrdiff_t>(y0 + y) * pitch_ + x0;
        float* small = blurA_.data() + static_cast<size_t>(y / d) * static_cast<size_t>(sw) * 3;
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            float* q = small + static_cast<size_t>(x / d) * 3;
            q[0] += static_cast<float>((p >> 16) & 0xFF);
            q[1] += static_cast<float>((p >> 8) & 0xFF);
            q[2] += static_cast<float>(p & 0xFF);
        }
    }
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            // Edge blocks may hold fewer pixels, so divide by the real count; with w = 10 and d =
            // 4 the last block is 2 wide.
            const int bw = std::min(d, w - sx * d), bh = std::min(d, h - sy * d);
            const float inv = 1.0f / static_cast<float>(bw * bh);
            float* q = blurA_.data() + (static_cast<size_t>(sy) * static_cast<size_t>(sw) + static_cast<size_t>(sx)) * 3;
            q[0] *= inv, q[1] *= inv, q[2] *= inv;
        }
    // Blur: rows into B, then columns back into A.
    const float r = radius / static_cast<float>(d);
    for (int sy = 0; sy < sh; ++sy) {
        const size_t o = static_cast<size_t>(sy) * static_cast<size_t>(sw) * 3;
        BlurLine(blurA_.data() + o, blurB_.data() + o, sw, 3, r);
    }
    // A column is the same line blur with a stride of one whole row, sw * 3 floats.
    for (int sx = 0; sx < sw; ++sx)
        BlurLine(blurB_.data() + static_cast<size_t>(sx) * 3, blurA_.data() + static_cast<size_t>(sx) * 3, sh, sw * 3, r);
    // Up: bilinear between the small pixels' centres.
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < h; ++y) {
        // Maps the centre of a full-size pixel to small-image coordinates. With d = 4, y = 5 gives
        // 5.5 / 4 - 0.5 = 0.875, a mix of small rows 0 and 1. The clamp repeats the border rows,
        // so j0 and j1 stay in range.
        const float v = std::clamp((static_cast<float>(y) + 0.5f) / static_cast<float>(d) - 0.5f, 0.0f, static_cast<float>(sh - 1));
        const int j0 = static_cast<int>(v), j1 = std::min(j0 + 1, sh - 1);
        const float fy = v - static_cast<float>(j0);
        uint32_t* row = px_ + static_cast<ptrdiff_t>(y0 + y) * pitch_ + x0;
        for (int x = 0; x < w; ++x) {
            const float u = std::clamp((static_cast<float>(x) + 0.5f) / static_cast<float>(d) - 0.5f, 0.0f, static_cast<float>(sw - 1));
            const int i0 = static_cast<int>(u), i1 = std::min(i0 + 1, sw - 1);
            const float fx = u - static_cast<float>(i0);
            auto px = [&](int i, int j) { return blurA_.data() + (static_cast<size_t>(j) * static_cast<size_t>(sw) + static_cast<size_t>(i)) * 3; };
            const float *a = px(i0, j0), *b = px(i1, j0), *c = px(i0, j1), *e = px(i1, j1);
            uint32_t out = 0xFF000000u;
            for (int k = 0; k < 3; ++k) {
                const float top = a[k] + (b[k] - a[k]) * fx, bottom = c[k] + (e[k] - c[k]) * fx;
                out |= channel(top + (bottom - top) * fy) << (16 - 8 * k);
            }
            row[x] = out;
        }
    }
}

inline void SoftRaster::Blend(uint32_t* p, uint32_t rgb, float a) {
    if (a >= 0.999f) {
        *p = 0xFF000000u | rgb;
        return;
    }
    // The two weights add up to 256, so the shift by 8 divides exactly by their sum. Red and blue
    // share one multiplication because eight empty bits lie between them, and even 0xFF00FF * 256
    // still fits in 32 bits. An alpha below 1/256 gives a weight of 0 and keeps the old colour.
    const uint32_t ia = static_cast<uint32_t>(a * 256.0f), na = 256 - ia;
    const uint32_t d = *p;
    const uint32_t rb = ((((rgb & 0xFF00FFu) * ia) + ((d & 0xFF00FFu) * na)) >> 8) & 0xFF00FFu;
    const uint32_t g = ((((rgb & 0x00FF00u) * ia) + ((d & 0x00FF00u) * na)) >> 8) & 0x00FF00u;
    *p = 0xFF000000u | rb | g;
}

void SoftRaster::Fill(int x0, int y0, int x1, int y1, Color c) {
    // Cutting to the clip here lets Render and ClipBegin pass their boxes as they are. The
    // colour's alpha is ignored and the pixels become opaque.
    x0 = std::max(x0, cx0_), y0 = std::max(y0, cy0_), x1 = std::min(x1, cx1_), y1 = std::min(y1, cy1_);
    const uint32_t v = 0xFF000000u | Rgb(c);
    for (int y = y0; y < y1; ++y) std::fill(px_ + static_cast<ptrdiff_t>(y) * pitch_ + x0, px_ + static_cast<ptrdiff_t>(y) * pitch_ + x1, v);
}

// Convex polygon in y-down pixels. Coverage of a pixel is estimated from its
// centre's distance to the nearest edge; rows are cut to the span where any
// coverage can be, and the inner part of the span is filled without tests.
void SoftRaster::Convex(const std::vector<Vector2>& pts, Color c) {
    const size_t n = pts.size();
    if (n < 3 || c.a <= 0.002f) return;
    float area = 0;
    // Twice the signed area; its sign tells the winding. Multiplying by s below makes the edge
    // normals point inwards for either winding, so callers need not order their points. A nearly
    // flat outline is dropped.
    for (size_t i = 0; i < n; ++i) area += pts[i].x * pts[(i + 1) % n].y - pts[(i + 1) % n].x * pts[i].y;
    if (std::fabs(area) < 1e-4f) return;
    const float s = area > 0 ? 1.0f : -1.0f;
    struct Edge {
        float nx, ny, d;  // inside: nx*x + ny*y + d >= 0, |n| = 1
    };
    std::vector<Edge> edges(n);
    float minY = 1e9f, maxY = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = pts[i], b = pts[(i + 1) % n];
        Vector2 nn{-(b.y - a.y) * s, (b.x - a.x) * s};
        const float len = nn.magnitude();
        if (len < 1e-6f) {
            edges[i] = {0, 0, 1e9f};
            continue;
        }
        nn = nn / len;
        edges[i] = {nn.x, nn.y, -(nn.x * a.x + nn.y * a.y)};
        minY = std::min(minY, a.y), maxY = std::max(maxY, a.y), minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
    }
    const uint32_t rgb = Rgb(c);
    const int y0 = std::max(cy0_, static_cast<int>(std::floor(minY - 0.5f)));
    const int y1 = std::min(cy1_, static_cast<int>(std::ceil(maxY + 0.5f)));
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // Span where the distance to every edge is above -0.5 (any coverage)
        // and above 0.5 (full coverage).
        float lo = minX - 1, hi = maxX + 1, flo = lo, fhi = hi;
        bool empty = false;
        for (const Edge& e : edges) {
            const float base = e.ny * py + e.d;
            if (std::fabs(e.nx) < 1e-6f) {
                // The edge runs along the row, so its distance is the same for every x: below -0.5
                // the row is empty, below 0.5 no pixel can be fully covered. The reversed flo and
                // fhi survive the later max and min steps.
                if (base < -0.5f) empty = true;
                if (base < 0.5f) flo = 1e9f, fhi = -1e9f;
                continue;
            }
            // Solves nx * x + base for the distances -0.5 and 0.5. An edge facing right bounds the
            // span on the left, one facing left bounds it on the right.
            const float xa = (-0.5f - base) / e.nx, xf = (0.5f - base) / e.nx;
            if (e.nx > 0) {
                lo = std::max(lo, xa), flo = std::max(flo, xf);
            } else {
                hi = std::min(hi, xa), fhi = std::min(fhi, xf);
            }
        }
        if (empty || lo > hi) continue;
        // A little wider than the span; pixels in the slack get no coverage and are skipped by the
        // test below.
        const int xs = std::max(cx0_, static_cast<int>(std::floor(lo - 0.5f)));
        const int xe = std::min(cx1_, static_cast<int>(std::ceil(hi + 0.5f)));
        // First and last pixel, both inclusive, whose centres lie in the full span. For a box from
        // x = 2 to 6 the full span is 2.5 to 5.5, which gives pixels 2 to 5.
        const int fs = static_cast<int>(std::ceil(flo - 0.5f)), fe = static_cast<int>(std::floor(fhi - 0.5f));
        uint32_t* row = px_ + static_cast<ptrdiff_t>(y) * pitch_;
        for (int x = xs; x < xe; ++x) {
            if (x >= fs && x <= fe) {
                Blend(row + x, rgb, c.a);
                continue;
            }
            const float pxc = static_cast<float>(x) + 0.5f;
            float d = 1e9f;
            for (const Edge& e : edges) d = std::min(d, e.nx * pxc + e.ny * py + e.d);
            // A centre exactly on an edge counts as half covered, and the coverage falls from 1 to
            // 0 over one pixel across the edge.
            const float cov = Mathf::Clamp01(d + 0.5f);
            if (cov > 0.002f) Blend(row + x, rgb, cov * c.a);
        }
    }
}

// Fills a disc, or a ring when inner is above 0, by each pixel centre's distance from the middle.
// Comparing squared distances first keeps the square root for the pixels at the edges.
void SoftRaster::Round(Vector2 center, float outer, float inner, Color c) {
    if (c.a <= 0.002f || outer <= 0) return;
    const uint32_t rgb = Rgb(c);
    const int y0 = std::max(cy0_, static_cast<int>(std::floor(center.y - outer - 1)));
    const int y1 = std::min(cy1_, static_cast<int>(std::ceil(center.y + outer + 1)));
    const float ro = outer + 0.5f;
    // For a radius of 0.5 or less the -1 makes the full-coverage test fail everywhere, so each
    // pixel of such a dot gets its coverage computed.
    const float full = outer > 0.5f ? (outer - 0.5f) * (outer - 0.5f) : -1.0f;  // squared radius of full coverage
    const float holeFull = inner > 0 ? (inner + 0.5f) * (inner + 0.5f) : 0.0f;
    for (int y = y0; y < y1; ++y) {
        const float dy = static_cast<float>(y) + 0.5f - center.y, dy2 = dy * dy;
        // Skips rows beyond the fringe, which also keeps the square root below from getting a
        // negative number.
        if (dy2 >= ro * ro) continue;
        const float span = std::sqrt(ro * ro - dy2);
        const int xs = std::max(cx0_, static_cast<int>(std::floor(center.x - span)));
        const int xe = std::min(cx1_, static_cast<int>(std::ceil(center.x + span)));
        uint32_t* row = px_ + static_cast<ptrdiff_t>(y) * pitch_;
        for (int x = xs; x < xe; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - center.x;
            const float d2 = dx * dx + dy2;
            if (d2 <= full && d2 >= holeFull) {
                Blend(row + x, rgb, c.a);
                continue;
            }
            const float d = std::sqrt(d2);
            float cov = Mathf::Clamp01(outer - d + 0.5f);
            // A ring pixel is limited by both edges. With outer 10 and inner 8, distances 8.5 to
            // 9.5 are fully covered, and 8 and 10 are half covered.
            if (inner > 0) cov = std::min(cov, Mathf::Clamp01(d - inner + 0.5f));
            if (cov > 0.002f) Blend(row + x, rgb, cov * c.a);
        }
    }
}

void SoftRaster::ArcShape(Vector2 center, float outer, float inner, float fromDeg, float toDeg, Color c) {
    // A sector as a fan of thin convex pieces (arcs are few and small).
    const float span = toDeg - fromDeg;
    if (span <= 0) return;
    // Pieces span at most 8 degrees and there are at least three: 90 degrees gives 12 pieces of
    // 7.5 degrees.
    const int seg = std::max(3, static_cast<int>(std::ceil(span / 8.0f)));
    for (int i = 0; i < seg; ++i) {
        const float a0 = (fromDeg + span * static_cast<float>(i) / static_cast<float>(seg)) * Mathf::Deg2Rad;
        const float a1 = (fromDeg + span * static_cast<float>(i + 1) / static_cast<float>(seg)) * Mathf::Deg2Rad;
        // The sine is negated because angles are given for y-up while the centre is already
        // flipped to y-down.
        const Vector2 d0{std::cos(a0), -std::sin(a0)}, d1{std::cos(a1), -std::sin(a1)};
        // A hole this small is ignored and the piece becomes a triangle reaching the centre.
        if (inner <= 0.5f)
            Convex({center, center + d0 * outer, center + d1 * outer}, c);
        else
            Convex({center + d0 * inner, center + d0 * outer, center + d1 * outer, center + d1 * inner}, c);
    }
}

void SoftRaster::Shape(const DrawShape& s) {
    auto flip = [this](Vector2 p) { return Vector2{p.x, static_cast<float>(h_) - p.y}; };
    if (s.shape == SpriteShape::Circle || s.shape == SpriteShape::Ring || s.shape == SpriteShape::Arc) {
        const ShapeGeometry::RoundSpan r = ShapeGeometry::Round(s);
        if (r.whole)
            Round(flip(s.center), r.outer, r.inner, s.color);
        else
            ArcShape(flip(s.center), r.outer, r.inner, r.fromDeg + s.rotationDeg, r.toDeg + s.rotationDeg, s.color);
        return;
    }
    std::vector<Vector2> outline = ShapeGeometry::Outline(s);
    // The flip reverses the winding of the outline, which Convex accepts.
    for (Vector2& p : outline) p = flip(p);
    Convex(outline, s.color);
}

void SoftRaster::Line(const DrawCommand& c) {
    const size_t n = c.line.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector2 a{c.line[i].x, static_cast<float>(h_) - c.line[i].y};
        const Vector2 b{c.line[i + 1].x, static_cast<float>(h_) - c.line[i + 1].y};
        const Vector2 d = (b - a).normalized();
        // A segment without a direction has no side to widen towards, so it is skipped.
        if (d.sqrMagnitude() == 0) continue;
        const Vector2 side{-d.y, d.x};
        // Half the width goes to each side, and it may change from one end to the other. Missing
        // widths count as 1 pixel and missing colours as white; the segment takes the colour of
        // its first point.
        const float wa = (i < c.lineWidths.size() ? c.lineWidths[i] : 1.0f) * 0.5f;
        const float wb = (i + 1 < c.lineWidths.size() ? c.lineWidths[i + 1] : 1.0f) * 0.5f;
        Color col = i < c.lineColors.size() ? c.lineColors[i] : Color::White();
        Convex({a + side * wa, b + side * wb, b - side * wb, a - side * wa}, col);
    }
}

// Returns the line's alpha mask, rendering it on first use. The pointer leads into texts_ and
// holds until the entry is dropped or replaced. A failed rendering is not cached, so the next call
// tries again.
const SoftRaster::Glyphs* SoftRaster::TextLine(const std::string& line, int px) {
    if (const Glyphs* cached = texts_.Find(line, px)) return cached;
    SDL_Surface* surf = font_ ? font_->RenderLine(line, px) : nullptr;
    if (!surf) return nullptr;
    // Converting to ARGB8888 puts the alpha in the top byte, which the shift by 24 below relies
    // on.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    if (!conv) return nullptr;
    Glyphs g;
    g.w = conv->w;
    g.h = conv->h;
    g.alpha.resize(static_cast<size_t>(g.w) * static_cast<size_t>(g.h));
    SDL_LockSurface(conv);
    for (int y = 0; y < g.h; ++y) {
        // The surface's pitch is in bytes and may include padding, so rows are found through it
        // and not through the width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(conv->pixels) + y * conv->pitch);
        for (int x = 0; x < g.w; ++x) g.alpha[static_cast<size_t>(y) * static_cast<size_t>(g.w) + static_cast<size_t>(x)] = static_cast<uint8_t>(row[x] >> 24);
    }
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    return &texts_.Keep(line, px, std::move(g));
}

void SoftRaster::Text(const DrawText& t) {
    if (t.text.empty() || t.color.a <= 0) return;
    const TextLayout layout(t, font_, h_);
    const uint32_t rgb = Rgb(t.color);
    for (const TextLayout::Line& line : layout.lines) {
        const Glyphs* g = line.text.empty() ? nullptr : TextLine(line.text, layout.pixelSize);
        if (!g) continue;
        const int ox = static_cast<int>(std::lround(TextLayout::LeftFor(t, static_cast<float>(g->w))));
        // Centres the rendered line in its slot: a height of 17 in a line of 20 starts 1.5 pixels
        // lower, before rounding.
        const int oy = static_cast<int>(std::lround(line.top + (layout.lineHeight - static_cast<float>(g->h)) * 0.5f));
        // Starts at the first row inside the clip: with cy0_ = 10 and oy = 4 the first six rows
        // are passed over. Columns work alike.
        for (int y = std::max(0, cy0_ - oy); y < g->h && oy + y < cy1_; ++y) {
            uint32_t* row = px_ + static_cast<ptrdiff_t>(oy + y) * pitch_;
            for (int x = std::max(0, cx0_ - ox); x < g->w && ox + x < cx1_; ++x) {
                const uint8_t a = g->alpha[static_cast<size_t>(y) * static_cast<size_t>(g->w) + static_cast<size_t>(x)];
                if (a) Blend(row + ox + x, rgb, static_cast<float>(a) / 255.0f * t.color.a);
            }
        }
    }
}

void SoftRaster::ClipBegin(const DrawCommand& c) {
    const int x0 = static_cast<int>(std::lround(c.clip.x)), x1 = static_cast<int>(std::lround(c.clip.xMax()));
    // The flip swaps the ends: with h_ = 100 a clip from y = 10 to 40 covers rows 60 to 90.
    const int y0 = static_cast<int>(std::lround(static_cast<float>(h_) - c.clip.yMax()));
    const int y1 = static_cast<int>(std::lround(static_cast<float>(h_) - c.clip.y));
    // Clamping to the image is what keeps the later writes inside the buffer, as the drawing loops
    // check only the clip.
    cx0_ = std::clamp(x0, 0, w_), cx1_ = std::clamp(x1, 0, w_), cy0_ = std::clamp(y0, 0, h_), cy1_ = std::clamp(y1, 0, h_);
    if (c.clearColor.a > 0) Fill(cx0_, cy0_, cx1_, cy1_, c.clearColor);
    // Only remembered here, since the blur has to run over the finished drawing in ClipEnd.
    blurRadius_ = c.blurRadius;
    blurDivider_ = c.blurDivider;
}

void SoftRaster::ClipEnd() {
    // Must come before the clip is reset, as the clip box is the area to blur. Clips do not nest:
    // the end of one restores the whole image.
    if (blurRadius_ > 0) Blur(cx0_, cy0_, cx1_, cy1_, blurRadius_, blurDivider_);
    blurRadius_ = 0;
    cx0_ = 0, cy0_ = 0, cx1_ = w_, cy1_ = h_;
}

void SoftRaster::Render(const DrawList& list, Color clear, uint32_t* pixels, int width, int height, int pitch) {
    texts_.NextFrame();
    px_ = pixels, w_ = width, h_ = height, pitch_ = pitch;
    cx0_ = 0, cy0_ = 0, cx1_ = w_, cy1_ = h_;
    blurRadius_ = 0;
    Fill(0, 0, w_, h_, clear);
    WalkDrawList(list, *this);
    // Runs after the walk, when the lines drawn in this frame are already marked as used. Glyphs
    // free their own memory, so there is nothing to release.
    texts_.DropUnused([](Glyphs&) {});
}
