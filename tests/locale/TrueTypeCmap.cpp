/*
 * Reads a whole font file into memory and turns one Unicode cmap subtable into a list of code
 * point ranges. Load locates the cmap table, picks a subtable and passes its offset to one of the
 * two readers, which append to ranges_. GlyphOf then walks those ranges in order. bytes_ has to
 * stay as loaded, because format 4 ranges can point back into the file for their glyph ids.
 */
#include "TrueTypeCmap.h"

#include <fstream>
#include <iterator>

// Big-endian read: bytes 0x01 0x02 give 0x0102, or 258. A read past the end gives 0 instead of
// failing, so callers see missing data as zero.
uint16_t TrueTypeCmap::U16(size_t at) const {
    if (at + 2 > bytes_.size()) return 0;
    return static_cast<uint16_t>(bytes_[at] << 8 | bytes_[at + 1]);
}

uint32_t TrueTypeCmap::U32(size_t at) const {
    if (at + 4 > bytes_.size()) return 0;
    return static_cast<uint32_t>(bytes_[at]) << 24 | static_cast<uint32_t>(bytes_[at + 1]) << 16 |
           static_cast<uint32_t>(bytes_[at + 2]) << 8 | bytes_[at + 3];
}

bool TrueTypeCmap::Load(const std::filesystem::path& file, std::string& error, int format) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    // A file that cannot be opened has already returned, leaving the earlier font in place. From
    // here on the old ranges are dropped, even if this load then fails.
    bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ranges_.clear();
    if (bytes_.size() < 12) {
        error = "too short for a font";
        return false;
    }
    const uint16_t tables = U16(4);
    size_t cmap = 0;
    for (uint16_t i = 0; i < tables; ++i) {
        // Table records are 16 bytes each and follow a 12-byte header, so record 2 starts at byte
        // 44.
        const size_t record = 12 + 16u * i;
        if (U32(record) == 0x636D6170u) cmap = U32(record + 8);  // 'cmap'
    }
    if (cmap == 0 || cmap + 4 > bytes_.size()) {
        error = "no cmap table";
        return false;
    }
    // Prefer the full-repertoire subtable; fall back to the BMP one.
    size_t format12 = 0, format4 = 0;
    const uint16_t subtables = U16(cmap + 2);
    for (uint16_t i = 0; i < subtables; ++i) {
        const size_t record = cmap + 4 + 8u * i;
        const uint16_t platform = U16(record), encoding = U16(record + 2);
        const size_t at = cmap + U32(record + 4);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode) continue;
        // The first Unicode subtable of each format wins. 0 can stand for "not found" because
        // offsets are counted from a nonzero cmap.
        if (U16(at) == 12 && !format12) format12 = at;
        if (U16(at) == 4 && !format4) format4 = at;
    }
    // The choice is final: if the chosen reader fails, the other format is not tried.
    if (format12 && format != 4) return ReadFormat12(format12, error);
    if (format4 && format != 12) return ReadFormat4(format4, error);
    error = format ? "no Unicode cmap subtable of format " + std::to_string(format)
                   : "no Unicode cmap subtable of format 4 or 12";
    return false;
}

bool TrueTypeCmap::ReadFormat4(size_t at, std::string& error) {
    // The header stores twice the segment count. With 3 segments the end codes sit at +14, the
    // start codes at +22 (after 2 padding bytes), the deltas at +28 and the offsets at +34.
    const size_t segments = U16(at + 6) / 2u;
    const size_t ends = at + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                 offsets = deltas + 2 * segments;
    if (offsets + 2 * segments > bytes_.size()) {
        error = "format 4 subtable runs past the end of the file";
        return false;
    }
    for (size_t s = 0; s < segments; ++s) {
        const uint16_t first = U16(starts + 2 * s), last = U16(ends + 2 * s);
        const uint16_t rangeOffset = U16(offsets + 2 * s);
        Range r{};
        r.first = first;
        r.last = last;
        r.delta = static_cast<int16_t>(U16(deltas + 2 * s));
        // idRangeOffset counts bytes from its own position in the file.
        r.rangeOffset = rangeOffset ? static_cast<uint32_t>(offsets + 2 * s + rangeOffset) : 0;
        // A segment whose start lies after its end is dropped, so cp - first cannot go negative in
        // GlyphOf.
        if (first <= last) ranges_.push_back(r);
    }
    return true;
}

bool TrueTypeCmap::ReadFormat12(size_t at, std::string& error) {
    const uint32_t groups = U32(at + 12);
    // The 64-bit factor keeps a huge group count from wrapping and slipping past this check.
    if (at + 16 + 12ull * groups > bytes_.size()) {
        error = "format 12 subtable runs past the end of the file";
        return false;
    }
    for (uint32_t g = 0; g < groups; ++g) {
        const size_t group = at + 16 + 12u * g;
        Range r{};
        r.first = U32(group);
        r.last = U32(group + 4);
        r.startGlyph = U32(group + 8);
        r.sequential = true;
        if (r.first <= r.last) ranges_.push_back(r);
    }
    return true;
}

uint32_t TrueTypeCmap::GlyphOf(char32_t cp) const {
    for (const Range& r : ranges_) {
        if (cp < r.first || cp > r.last) continue;
        if (r.sequential) return r.startGlyph + (cp - r.first);
        // A negative delta works through unsigned wraparound: code point 65 with delta -29 gives
        // 36.
        if (r.rangeOffset == 0) return (cp + static_cast<uint32_t>(r.delta)) & 0xFFFFu;
        // The ids are two bytes each. A stored 0 is returned as it is, since adding the delta
        // would turn a missing glyph into a real index.
        const uint16_t glyph = U16(r.rangeOffset + 2 * (cp - r.first));
        return glyph ? (glyph + static_cast<uint32_t>(r.delta)) & 0xFFFFu : 0;
    }
    return 0;
}
