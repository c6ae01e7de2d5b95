#pragma once
#include <string>
#include <string_view>

// Upper and lower case for the game's texts, code point by code point, on
// UTF-8. Covers what the nine languages need: ASCII, Latin-1 Supplement and
// Latin Extended-A (accents, ç, ñ, œ, ğ, ş, ...), and Cyrillic U+0400..U+045F.
// Anything else, and bytes that are not valid UTF-8, pass through unchanged.
//
// German ß upper-cases to "SS", the standard capital spelling (ẞ is rare in
// print and missing from many fonts); ẞ lower-cases to ß.
namespace TextCase {

enum class Rules {
    Default,  // i <-> I; dotted İ lowers to i and dotless ı uppers to I
    Turkish,  // i <-> İ and ı <-> I
};

std::string ToUpper(std::string_view utf8, Rules rules = Rules::Default);
std::string ToLower(std::string_view utf8, Rules rules = Rules::Default);
// The whole text lower-cased, then its first letter upper-cased. Blanks and
// punctuation before it (the ¿ and ¡ of Spanish, quotes) are skipped over.
std::string ToSentence(std::string_view utf8, Rules rules = Rules::Default);

// One code point; 0 when `bytes` do not start with valid UTF-8. `length` gets
// the bytes used (1 for an invalid byte, so a caller can step over it).
char32_t DecodeOne(std::string_view bytes, size_t& length);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace TextCase
