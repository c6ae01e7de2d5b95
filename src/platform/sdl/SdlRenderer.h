#pragma once
#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/DrawListWalk.h"
#include "platform/sdl/TextLineCache.h"

class TtfFont;

// Draws a DrawList with an SDL_Renderer: shapes as triangle geometry with a
// one-pixel fading fringe (anti-aliased edges), texts through SDL_ttf with a
// texture cache. Flips the game's y-up pixels to SDL's y-down.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* r, TtfFont* font) : r_(r), font_(font) {}
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears the whole target to `clear` and draws the list.
    void Render(const DrawList& list, Color clear);
    int outputWidth() const { return w_; }
    int outputHeight() const { return h_; }
    size_t cachedTexts() const { return texts_.size(); }

private:
    struct CachedText {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
    };
    template <class Drawer>
    friend void WalkDrawList(const DrawList& list, Drawer& drawer);
    void Shape(const DrawShape& s);
    void Text(const DrawText& t);
    void Line(const DrawCommand& c);
    void ClipBegin(const DrawCommand& c);
    void ClipEnd();
    void Polygon(const std::vector<Vector2>& pts, Color c);  // convex, pixels y-up
    void Ring(Vector2 center, float outer, float inner, float fromDeg, float toDeg, float rotDeg, Color c);
    void Flush();
    void Vertex(Vector2 p, Color c);
    CachedText* TextLine(const std::string& line, int pixelSize);
    // A white anti-aliased disc or ring of `px` pixels across, made once.
    SDL_Texture* RoundTexture(int px, float ringThickness);
    bool RoundSprite(const DrawShape& s, float radius);
    // A camera with a blur draws into `scene_`; at its end the image is
    // scaled down into `small_` and back up with linear filtering.
    void BeginBlur(const DrawCommand& c);
    void EndBlur();
    SDL_Texture* Target(SDL_Texture*& tex, int& tw, int& th, int w, int h);

    SDL_Renderer* r_;
    TtfFont* font_;
    int w_ = 0, h_ = 0;
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    TextLineCache<CachedText> texts_;
    std::unordered_map<int, SDL_Texture*> rounds_;  // key: size bucket * 100 + thickness bucket
    SDL_Texture* scene_ = nullptr;
    SDL_Texture* small_ = nullptr;
    int sceneW_ = 0, sceneH_ = 0, smallW_ = 0, smallH_ = 0;
    bool blurring_ = false;
    float blurRadius_ = 0;  // pixels
    int blurDivider_ = 1;
    SDL_Rect blurRect_{};   // y-down
};
