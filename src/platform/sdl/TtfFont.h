#pragma once
#include <map>
#include <string>

#include "platform/ui/TextMeasurer.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// The game's font (DejaVu Sans) opened with SDL_ttf at the pixel sizes asked
// for. Also the TextMeasurer of the real game.
class TtfFont : public TextMeasurer {
public:
    // Finds DejaVu Sans in the usual places (or TORIM_FONT).
    TtfFont();
    ~TtfFont() override;
    bool ok() const { return !path_.empty(); }
    const std::string& path() const { return path_; }

    TTF_Font* At(int pixelSize);
    float LineWidth(const std::string& utf8, float pixelSize) override;
    float LineHeight(float pixelSize) override;
    // One line of UTF-8 text in white, anti-aliased, for the drawers to tint;
    // null without a font. The caller frees the surface.
    SDL_Surface* RenderLine(const std::string& utf8, int pixelSize);
    // True when the font has a glyph for this code point.
    bool HasGlyph(uint32_t codePoint);

private:
    std::string path_;
    std::map<int, TTF_Font*> sizes_;
    bool ttfInit_ = false;
};
