#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Just enough of a TrueType reader to ask which code points a font has a
// glyph for: the table directory and the 'cmap' subtables of format 4
// (Basic Multilingual Plane) and format 12 (all planes).
class TrueTypeCmap {
public:
    // False, with `error` set, when the file cannot be read or has no usable
    // Unicode cmap subtable. `format` 0 takes format 12 when the font has it,
    // else format 4; 4 or 12 insists on that one.
    bool Load(const std::filesystem::path& file, std::string& error, int format = 0);

    // The glyph index of `cp`, 0 (the missing glyph) when the font has none.
    uint32_t GlyphOf(char32_t cp) const;
    bool HasGlyph(char32_t cp) const { return GlyphOf(cp) != 0; }

private:
    struct Range {
        char32_t first, last;
        int32_t delta;           // glyph = (cp + delta) mod 65536 when no offset (format 4)
        uint32_t rangeOffset;    // format 4: byte offset into the file of the glyph ids, or 0
        uint32_t startGlyph;     // format 12: glyph of `first`
        bool sequential;         // format 12 group
    };
    uint16_t U16(size_t at) const;
    uint32_t U32(size_t at) const;
    bool ReadFormat4(size_t at, std::string& error);
    bool ReadFormat12(size_t at, std::string& error);

    std::vector<uint8_t> bytes_;
    std::vector<Range> ranges_;
};
