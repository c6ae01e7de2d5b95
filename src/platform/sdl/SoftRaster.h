#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/DrawListWalk.h"
#include "platform/sdl/TextLineCache.h"

class TtfFont;

// Draws a DrawList straight into 32-bit ARGB pixels, for the software path
// (pictures off screen, and windows without a GPU renderer). SDL's own
// software renderer sets up every triangle separately and is far too slow
// for a full arena; this one fills shapes by rows with analytic coverage at
// the edges, so each pixel costs a few operations and edges stay smooth.
class SoftRaster {
public:
    explicit SoftRaster(TtfFont* font) : font_(font) {}
    ~SoftRaster();
    SoftRaster(const SoftRaster&) = delete;
    SoftRaster& operator=(const SoftRaster&) = delete;

    // `pixels` rows top to bottom, `pitch` in pixels.
    void Render(const DrawList& list, Color clear, uint32_t* pixels, int width, int height, int pitch);

private:
    struct Glyphs {
        std::vector<uint8_t> alpha;  // coverage of the rendered line
        int w = 0, h = 0;
    };
    template <class Drawer>
    friend void WalkDrawList(const DrawList& list, Drawer& drawer);
    void Fill(int x0, int y0, int x1, int y1, Color c);  // y-down pixel box, opaque
    void Convex(const std::vector<Vector2>& pts, Color c);
    void Round(Vector2 center, float outer, float inner, Color c);
    void ArcShape(Vector2 center, float outer, float inner, float fromDeg, float toDeg, Color c);
    void Shape(const DrawShape& s);
    void Line(const DrawCommand& c);
    void Text(const DrawText& t);
    void ClipBegin(const DrawCommand& c);
    void ClipEnd();
    const Glyphs* TextLine(const std::string& line, int px);
    inline void Blend(uint32_t* p, uint32_t rgb, float a);
    // Box-blurs the y-down pixel box by `radius` pixels, working on an image
    // `divider` times smaller and scaling it back up with bilinear filtering.
    void Blur(int x0, int y0, int x1, int y1, float radius, int divider);

    TtfFont* font_;
    uint32_t* px_ = nullptr;
    int w_ = 0, h_ = 0, pitch_ = 0;
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;  // clip, y-down, exclusive ends
    float blurRadius_ = 0;  // of the camera being drawn, pixels; applied at its ClipEnd
    int blurDivider_ = 1;
    std::vector<float> blurA_, blurB_;  // working images, three floats a pixel
    TextLineCache<Glyphs> texts_;
};
