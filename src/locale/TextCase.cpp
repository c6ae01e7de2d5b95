#include "locale/TextCase.h"

namespace TextCase {
namespace {

constexpr char32_t kCapitalDottedI = 0x0130, kSmallDotlessI = 0x0131;

// Latin Extended-A is mostly pairs of neighbours. In these ranges the capital
// sits at the even code point (or at the odd one where `capitalOdd`).
struct PairRange {
    char32_t first, last;
    bool capitalOdd;
};
constexpr PairRange kPairs[] = {
    {0x0100, 0x012F, false},  // Ā ā .. Į į
    {0x0132, 0x0137, false},  // Ĳ ĳ .. Ķ ķ
    {0x0139, 0x0148, true},   // Ĺ ĺ .. Ň ň
    {0x014A, 0x0177, false},  // Ŋ ŋ .. Ŷ ŷ (Ő ő, Œ œ, Ş ş, Š š, ...)
    {0x0179, 0x017E, true},   // Ź ź .. Ž ž
};

const PairRange* PairOf(char32_t c) {
    for (const PairRange& r : kPairs)
        if (c >= r.first && c <= r.last) return &r;
    return nullptr;
}
bool IsCapitalInPair(const PairRange& r, char32_t c) { return ((c & 1u) != 0) == r.capitalOdd; }

// The upper-case form of `c`, appended; ß is the one that becomes two letters.
void AppendUpper(std::string& out, char32_t c, Rules rules) {
    if (c >= 'a' && c <= 'z') {
        if (c == 'i' && rules == Rules::Turkish) return AppendUtf8(out, kCapitalDottedI);
        return AppendUtf8(out, c - 0x20);
    }
    if (c == 0x00DF) {
        out += "SS";
        return;
    }
    if (c >= 0x00E0 && c <= 0x00FE && c != 0x00F7) return AppendUtf8(out, c - 0x20);  // à..þ, not ÷
    if (c == 0x00FF) return AppendUtf8(out, 0x0178);                                   // ÿ
    if (c == kSmallDotlessI) return AppendUtf8(out, 'I');
    if (c == 0x017F) return AppendUtf8(out, 'S');  // long s
    if (const PairRange* r = PairOf(c); r && !IsCapitalInPair(*r, c)) return AppendUtf8(out, c - 1);
    if (c >= 0x0430 && c <= 0x044F) return AppendUtf8(out, c - 0x20);  // а..я
    if (c >= 0x0450 && c <= 0x045F) return AppendUtf8(out, c - 0x50);  // ѐ..џ, ё among them
    AppendUtf8(out, c);
}

char32_t Lower(char32_t c, Rules rules) {
    if (c >= 'A' && c <= 'Z') return c == 'I' && rules == Rules::Turkish ? kSmallDotlessI : c + 0x20;
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) return c + 0x20;  // À..Þ, not ×
    if (c == 0x0178) return 0x00FF;                                   // Ÿ
    if (c == kCapitalDottedI) return 'i';
    if (c == 0x1E9E) return 0x00DF;  // capital sharp s
    if (const PairRange* r = PairOf(c); r && IsCapitalInPair(*r, c)) return c + 1;
    if (c >= 0x0410 && c <= 0x042F) return c + 0x20;  // А..Я
    if (c >= 0x0400 && c <= 0x040F) return c + 0x50;  // Ѐ..Џ, Ё among them
    return c;
}

// Code points that may stand before the first letter of a sentence.
bool IsLeadIn(char32_t c) {
    if (c < 0x80) return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
    return (c >= 0x00A0 && c <= 0x00BF) || (c >= 0x2000 && c <= 0x206F);  // ¡ ¿ « », dashes, quotes
}

// Walks `utf8` code point by code point; invalid bytes go to `raw` unchanged.
template <class OnCodePoint, class OnRaw>
void Walk(std::string_view utf8, OnCodePoint&& onCodePoint, OnRaw&& onRaw) {
    for (size_t i = 0; i < utf8.size();) {
        size_t length = 0;
        const char32_t c = DecodeOne(utf8.substr(i), length);
        if (c == 0 && utf8[i] != '\0')
            onRaw(utf8.substr(i, length));
        else
            onCodePoint(c);
        i += length;
    }
}

}  // namespace

char32_t DecodeOne(std::string_view s, size_t& length) {
    length = 1;
    if (s.empty()) {
        length = 0;
        return 0;
    }
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = b(0);
    if (lead < 0x80) return lead;
    size_t need;
    char32_t cp;
    char32_t least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1, cp = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2, cp = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3, cp = lead & 0x07u, least = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < need + 1) return 0;
    for (size_t i = 1; i <= need; ++i) {
        if ((b(i) & 0xC0u) != 0x80u) return 0;
        cp = (cp << 6) | (b(i) & 0x3Fu);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    length = need + 1;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string ToUpper(std::string_view utf8, Rules rules) {
    std::string out;
    out.reserve(utf8.size());
    Walk(
        utf8, [&](char32_t c) { AppendUpper(out, c, rules); }, [&](std::string_view raw) { out += raw; });
    return out;
}

std::string ToLower(std::string_view utf8, Rules rules) {
    std::string out;
    out.reserve(utf8.size());
    Walk(
        utf8, [&](char32_t c) { AppendUtf8(out, Lower(c, rules)); }, [&](std::string_view raw) { out += raw; });
    return out;
}

std::string ToSentence(std::string_view utf8, Rules rules) {
    std::string out;
    out.reserve(utf8.size());
    bool capitalised = false;
    Walk(
        utf8,
        [&](char32_t c) {
            const char32_t lower = Lower(c, rules);
            if (capitalised || IsLeadIn(c)) return AppendUtf8(out, lower);
            capitalised = true;
            AppendUpper(out, lower, rules);
        },
        [&](std::string_view raw) { out += raw; });
    return out;
}

}  // namespace TextCase
