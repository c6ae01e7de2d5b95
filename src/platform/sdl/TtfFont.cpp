/*
 * Finds the font file once, then opens it on demand at each pixel size and keeps the handles in
 * sizes_. Measuring and rendering both go through At, so they share the same handles; without a
 * font they fall back to zero, an estimated height or null.
 */
#include "platform/sdl/TtfFont.h"

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace {
std::string FindFont() {
    if (const char* env = std::getenv("TORIM_FONT"); env && *env && std::filesystem::exists(env)) return env;
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf",
                          "/usr/local/share/fonts/DejaVuSans.ttf", "assets/DejaVuSans.ttf"})
        if (std::filesystem::exists(p)) return p;
    return "";
}
}  // namespace

TtfFont::TtfFont() {
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Debug::LogError(std::string("SDL_ttf could not start: ") + TTF_GetError());
            return;
        }
        // Remembers that SDL_ttf was started here, so the destructor does not shut it down for
        // another user.
        ttfInit_ = true;
    }
    path_ = FindFont();
    if (path_.empty()) Debug::LogError("DejaVu Sans not found (install fonts-dejavu-core, or set TORIM_FONT)");
}

TtfFont::~TtfFont() {
    // Fonts have to be closed before TTF_Quit.
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
    sizes_.clear();
    if (ttfInit_) TTF_Quit();
}

TTF_Font* TtfFont::At(int pixelSize) {
    if (path_.empty()) return nullptr;
    // Sizes outside 4 to 512 share the handle of the nearest limit, which also bounds the map.
    pixelSize = pixelSize < 4 ? 4 : (pixelSize > 512 ? 512 : pixelSize);
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path_.c_str(), pixelSize);
    if (!f) {
        Debug::LogError(std::string("could not open the font: ") + TTF_GetError());
        // Clearing the path makes ok() false and stops further attempts, so the error is logged
        // once. Sizes opened earlier are no longer handed out either, but stay in the map for the
        // destructor to close.
        path_.clear();
        return nullptr;
    }
    sizes_[pixelSize] = f;
    return f;
}

float TtfFont::LineWidth(const std::string& utf8, float pixelSize) {
    TTF_Font* f = At(static_cast<int>(std::lround(pixelSize)));
    if (!f || utf8.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float TtfFont::LineHeight(float pixelSize) {
    TTF_Font* f = At(static_cast<int>(std::lround(pixelSize)));
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : pixelSize * 1.2f;
}

SDL_Surface* TtfFont::RenderLine(const std::string& utf8, int pixelSize) {
    TTF_Font* f = At(pixelSize);
    return f ? TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
}

bool TtfFont::HasGlyph(uint32_t codePoint) {
    TTF_Font* f = At(32);
    if (!f) return false;
    return TTF_GlyphIsProvided32(f, codePoint) != 0;
}
