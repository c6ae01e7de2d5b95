/*
 * Checks TextCase's upper, lower and sentence conversions on UTF-8 text in Latin and Cyrillic
 * letters, under the Default and the Turkish rules. Tables of inputs and expected outputs drive
 * most of the tests. Pairs that convert cleanly in both directions share one table, while letters
 * that lose information on the way, such as ß, have tests of their own. No state passes between
 * the tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "locale/TextCase.h"

namespace {

using TextCase::Rules;

struct Word {
    const char* lower;
    const char* upper;
    Rules rules;
};

// Words that go both ways: lower <-> upper.
const Word kWords[] = {
    {"restart", "RESTART", Rules::Default},
    {"touchez pour commencer", "TOUCHEZ POUR COMMENCER", Rules::Default},
    {"réinitialiser à zéro, maître, œuvre, noël, garçon", "RÉINITIALISER À ZÉRO, MAÎTRE, ŒUVRE, NOËL, GARÇON", Rules::Default},
    {"àáâãäåæçèéêëìíîïðñòóôõöøùúûüýþÿ", "ÀÁÂÃÄÅÆÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝÞŸ", Rules::Default},
    {"über, äpfel, öl", "ÜBER, ÄPFEL, ÖL", Rules::Default},
    {"¿señal? ¡ñandú!", "¿SEÑAL? ¡ÑANDÚ!", Rules::Default},
    {"più sensibilità", "PIÙ SENSIBILITÀ", Rules::Default},
    {"configurações, você, não", "CONFIGURAÇÕES, VOCÊ, NÃO", Rules::Default},
    {"kebijakan privasi", "KEBIJAKAN PRIVASI", Rules::Default},
    {"ā ą ć č đ ę ğ ħ ı ĳ ķ ĺ ł ń ň ŋ ő œ ř ś ş š ţ ŧ ů ű ŵ ŷ ź ż ž",
     "Ā Ą Ć Č Đ Ę Ğ Ħ I Ĳ Ķ Ĺ Ł Ń Ň Ŋ Ő Œ Ř Ś Ş Š Ţ Ŧ Ů Ű Ŵ Ŷ Ź Ż Ž", Rules::Turkish},
    {"абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", Rules::Default},
    {"нажмите, чтобы начать", "НАЖМИТЕ, ЧТОБЫ НАЧАТЬ", Rules::Default},
    {"ёлка, її, є, ў, ђ", "ЁЛКА, ЇЇ, Є, Ў, Ђ", Rules::Default},
    {"istanbul ılık", "İSTANBUL ILIK", Rules::Turkish},
    {"başlamak için dokunun", "BAŞLAMAK İÇİN DOKUNUN", Rules::Turkish},
    {"ğüşiöçı", "ĞÜŞİÖÇI", Rules::Turkish},
    {"oyunu beğendiniz mi?", "OYUNU BEĞENDİNİZ Mİ?", Rules::Turkish},
    {"12 × 3 ÷ 4 = 9; µ ¡¿ «»\n:)", "12 × 3 ÷ 4 = 9; µ ¡¿ «»\n:)", Rules::Default},
};

// The table's last row must come back unchanged both ways. It guards × and ÷, which lie among the
// accented letters and exactly 32 code points apart, as À and à do, so a plain offset would turn
// one into the other. The ÿ in the long accented row is the opposite case: its capital Ÿ does not
// follow that offset.
TEST(TextCase, WordsInEveryScriptGoBothWays) {
    for (const Word& w : kWords) {
        EXPECT_EQ(TextCase::ToUpper(w.lower, w.rules), w.upper) << w.lower;
        EXPECT_EQ(TextCase::ToLower(w.upper, w.rules), w.lower) << w.upper;
    }
}

// The four i's: only Turkish pairs i with İ and ı with I; elsewhere the
// dotted capital and the dotless small letter still have a case partner.
TEST(TextCase, TurkishDottedAndDotlessI) {
    struct Case {
        const char* in;
        Rules rules;
        const char *upper, *lower;
    };
    // Under Turkish rules even a name is converted by them: "TORIM" lowers to "torım" with a
    // dotless ı. Under Default, İ still lowers to i, though i then rises to I, so that trip is
    // one-way.
    const Case cases[] = {
        {"i", Rules::Turkish, "İ", "i"},       {"I", Rules::Turkish, "I", "ı"},
        {"ı", Rules::Turkish, "I", "ı"},       {"İ", Rules::Turkish, "İ", "i"},
        {"i", Rules::Default, "I", "i"},       {"I", Rules::Default, "I", "i"},
        {"ı", Rules::Default, "I", "ı"},       {"İ", Rules::Default, "İ", "i"},
        {"DİL", Rules::Turkish, "DİL", "dil"}, {"TORIM", Rules::Turkish, "TORIM", "torım"},
        {"JOYSTICK", Rules::Default, "JOYSTICK", "joystick"},
    };
    for (const Case& c : cases) {
        const char* rules = c.rules == Rules::Turkish ? "Turkish" : "Default";
        EXPECT_EQ(TextCase::ToUpper(c.in, c.rules), c.upper) << c.in << " " << rules;
        EXPECT_EQ(TextCase::ToLower(c.in, c.rules), c.lower) << c.in << " " << rules;
    }
}

// ß has no capital in everyday print; it becomes SS, and ẞ lowers to ß.
TEST(TextCase, SharpSUpperCasesToDoubleS) {
    // The conversion adds a letter and cannot be undone: "größe" becomes "GRÖSSE", which lowers to
    // "grösse".
    EXPECT_EQ(TextCase::ToUpper("größe, straße"), "GRÖSSE, STRASSE");
    EXPECT_EQ(TextCase::ToLower("GROẞE"), "große");
    EXPECT_EQ(TextCase::ToLower("GRÖSSE"), "grösse");
}

TEST(TextCase, SentenceLowersAllButTheFirstLetter) {
    struct Case {
        const char* in;
        Rules rules;
        const char* out;
    };
    // Blanks and opening signs are skipped in the search for the first letter, so "¿SEGURO" gives
    // "¿Seguro". A digit ends the search: "3 LIVES" becomes "3 lives". A line break starts no new
    // sentence, which is why "¡has" stays small. The first letter is raised even when the input is
    // all lower case, as in "ёлка".
    const Case cases[] = {
        {"TOUCHEZ POUR COMMENCER", Rules::Default, "Touchez pour commencer"},
        {"НАЖМИТЕ, ЧТОБЫ НАЧАТЬ", Rules::Default, "Нажмите, чтобы начать"},
        {"ÉCRAN", Rules::Default, "Écran"},
        {"ёлка", Rules::Default, "Ёлка"},
        {"BAŞLAMAK İÇİN DOKUNUN", Rules::Turkish, "Başlamak için dokunun"},
        {"İPTAL", Rules::Turkish, "İptal"},
        {"ILIK", Rules::Turkish, "Ilık"},
        {"iptal", Rules::Turkish, "İptal"},
        {"¿SEGURO QUE QUIERES SALIR?", Rules::Default, "¿Seguro que quieres salir?"},
        {"¡ENHORABUENA!\n¡HAS ALCANZADO EL NIVEL MÁXIMO!", Rules::Default, "¡Enhorabuena!\n¡has alcanzado el nivel máximo!"},
        {"  «HALLO» WELT", Rules::Default, "  «Hallo» welt"},
        {"3 LIVES", Rules::Default, "3 lives"},
        {"", Rules::Default, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToSentence(c.in, c.rules), c.out) << c.in;
}

// Bytes that are not UTF-8 are passed on as they are, and never swallow the
// letters after them.
TEST(TextCase, InvalidBytesPassThrough) {
    // Covers a byte that never occurs in UTF-8, sequences cut short by the end or by another
    // character, an overlong form, a surrogate and an embedded zero byte, which needs the explicit
    // length 3. Literals are split where a hex digit follows an escape, because "\xFFcd" would be
    // read as a single escape.
    const std::string cases[] = {
        "ab\xFF" "cd", "\xC3", "x\xC3(y", "\xE2\x82", "\xC0\xAF" "a", "\xED\xA0\x80" "b", std::string("a\0b", 3),
    };
    for (const std::string& in : cases) {
        std::string expectedUpper;
        // Plain ASCII arithmetic is enough, as no input holds a valid multi-byte letter: 'a' is 97
        // and 97 - 32 is 65, 'A'.
        for (char ch : in) expectedUpper += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
        EXPECT_EQ(TextCase::ToUpper(in), expectedUpper);
        // Gets back to the input only because the inputs contain no capital letters; keep new
        // cases in lower case.
        EXPECT_EQ(TextCase::ToLower(expectedUpper), in);
    }
}

}  // namespace
