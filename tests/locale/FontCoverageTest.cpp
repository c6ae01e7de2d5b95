#include <gtest/gtest.h>

#include <map>
#include <set>

#include "LocaleTestSupport.h"
#include "TrueTypeCmap.h"
#include "locale/TextCase.h"

namespace locale_test {
namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Every code point the tables use, with one place it is used; and what an
// UPPER or Sentence element can turn them into.
std::map<char32_t, std::string> CodePointsOfAllTables() {
    std::map<char32_t, std::string> used;
    for (L lang : kAllLanguages) {
        const auto rules = lang == L::tur ? TextCase::Rules::Turkish : TextCase::Rules::Default;
        for (const Entry& e : AllTexts(lang)) {
            for (const std::string& form : {std::string(e.text), TextCase::ToUpper(e.text, rules),
                                            TextCase::ToLower(e.text, rules)}) {
                for (size_t i = 0; i < form.size();) {
                    size_t length = 0;
                    const char32_t cp = TextCase::DecodeOne(std::string_view(form).substr(i), length);
                    EXPECT_NE(cp, 0u) << e.where << " is not valid UTF-8 at byte " << i;
                    used.emplace(cp, e.where);
                    i += length;
                }
            }
        }
    }
    return used;
}

class FontCoverage : public ::testing::TestWithParam<int> {};

// The drawing backend renders every text with DejaVu Sans, which has no
// fallback: a code point it lacks would show as an empty box. Both of the
// font's Unicode subtables are read, as either may be the one picked.
TEST_P(FontCoverage, DejaVuSansHasAGlyphForEveryCodePointOfEveryTable) {
    TrueTypeCmap font;
    std::string error;
    ASSERT_TRUE(font.Load(kFont, error, GetParam())) << kFont << ": " << error;

    // The reader itself: a letter is there, CJK and private use are not.
    EXPECT_TRUE(font.HasGlyph('A'));
    EXPECT_TRUE(font.HasGlyph(U'Я'));
    EXPECT_TRUE(font.HasGlyph(U'ğ'));
    EXPECT_FALSE(font.HasGlyph(U'\u4E00'));
    EXPECT_FALSE(font.HasGlyph(U'\uE000'));
    EXPECT_NE(font.GlyphOf('A'), font.GlyphOf('B'));

    const auto used = CodePointsOfAllTables();
    EXPECT_GT(used.size(), 150u);  // Latin, accents and Cyrillic all seen
    for (const auto& [cp, where] : used) {
        if (cp == '\n') continue;
        EXPECT_TRUE(font.HasGlyph(cp)) << "U+" << std::hex << std::uppercase << static_cast<uint32_t>(cp) << " ("
                                       << where << ") has no glyph";
    }
}

INSTANTIATE_TEST_SUITE_P(Subtables, FontCoverage, ::testing::Values(4, 12),
                         [](const auto& tp) { return "Format" + std::to_string(tp.param); });

// The two subtables describe the same font: they agree glyph for glyph.
TEST(FontCoverageReader, FormatsFourAndTwelveAgree) {
    TrueTypeCmap bmp, full;
    std::string error;
    ASSERT_TRUE(bmp.Load(kFont, error, 4)) << error;
    ASSERT_TRUE(full.Load(kFont, error, 12)) << error;
    int glyphs = 0;
    for (char32_t cp = 0x20; cp < 0x2100; ++cp) {
        EXPECT_EQ(bmp.GlyphOf(cp), full.GlyphOf(cp)) << "U+" << std::hex << static_cast<uint32_t>(cp);
        glyphs += bmp.HasGlyph(cp);
    }
    EXPECT_GT(glyphs, 1500);
    EXPECT_FALSE(bmp.Load("/nonexistent/font.ttf", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace locale_test
