#include <gtest/gtest.h>

#include "LocaleTestSupport.h"
#include "locale/TextCase.h"

namespace locale_test {
namespace {

// Each language's tables beside the English ones, entry by entry.
struct Pair {
    std::string where;
    std::string_view english, text;
};
std::vector<Pair> Pairs(L lang) {
    std::vector<Pair> out;
    const auto& eng = *Locally_Manager::MainTableOf(L::eng);
    const auto& main = *Locally_Manager::MainTableOf(lang);
    for (size_t i = 0; i < eng.size(); ++i) out.push_back({Name(lang) + " row " + std::to_string(i), eng[i], main[i]});
    const auto& engCh = *Locally_Manager::ChallengeTableOf(L::eng);
    const auto& ch = *Locally_Manager::ChallengeTableOf(lang);
    for (size_t i = 0; i < engCh.size(); ++i)
        out.push_back({Name(lang) + " challenge " + std::to_string(i), engCh[i], ch[i]});
    out.push_back({Name(lang) + " note", Locally_Manager::TempLangNote[0],
                   Locally_Manager::TempLangNote[static_cast<size_t>(lang)]});
    return out;
}

bool IsAsciiLetterOrMultibyte(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0x80;
}

// Capital N standing alone (not part of a word) that lacks a blank on either side.
bool HasUnframedCount(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'N') continue;
        const bool letterBefore = i > 0 && IsAsciiLetterOrMultibyte(text[i - 1]);
        const bool letterAfter = i + 1 < text.size() && IsAsciiLetterOrMultibyte(text[i + 1]);
        if (letterBefore || letterAfter) continue;
        const bool framed = i > 0 && text[i - 1] == ' ' && i + 1 < text.size() && text[i + 1] == ' ';
        if (!framed) return true;
    }
    return false;
}

TEST(LocallyTables, EveryRowHoldsATextInEveryLanguage) {
    for (L lang : kAllLanguages) {
        const auto& main = *Locally_Manager::MainTableOf(lang);
        for (int row = 0; row < Locally_Manager::kRows; ++row) {
            const std::string_view text = main[static_cast<size_t>(row)];
            if (IsEmptyRow(row)) {
                EXPECT_TRUE(text.empty()) << Name(lang) << " row " << row << " must stay empty: " << text;
            } else if (!IsReservedRow(row)) {
                EXPECT_FALSE(text.empty()) << Name(lang) << " row " << row << " is empty";
            }
        }
        for (const Entry& e : AllTexts(lang)) {
            if (e.where.find(" row ") != std::string::npos) continue;
            EXPECT_FALSE(e.text.empty()) << e.where << " is empty";
        }
    }
}

// The game's own texts, word for word; a row that moved shows up here too,
// since the last row of every table is among them.
TEST(LocallyTables, GivenTextsStandAsWritten) {
    struct Case {
        L lang;
        int row;
        std::string_view text;
    };
    const Case cases[] = {
        {L::eng, 0, "RESTART"},
        {L::eng, 20, "PRIVACY POLITICS"},
        {L::eng, 34, "This game is made by a single person.\nSo every rate means a lot to me.\nThanks for your support :)"},
        {L::eng, 37, "I scored N points in TORIM!"},
        {L::eng, 66, "CONGRATULATIONS!\nYOU REACH MAX LEVEL!"},
        {L::eng, 84, "PHOTO MOD"},
        {L::eng, 87, "RESET"},
        {L::rus, 0, "ПЕРЕЗАПУСК"},
        {L::fr, 0, "REDEMARRER"},
        {L::ger, 0, "NEUSTART"},
        {L::span, 0, "REINICIAR"},
        {L::it, 0, "RICOMINCIA"},
        {L::pt, 0, "REINICIAR"},
        {L::ind, 0, "RESTART"},
        {L::tur, 0, "TEKRAR BAŞLA"},
        {L::rus, 12, "НАЖМИТЕ, ЧТОБЫ НАЧАТЬ"},
        {L::fr, 12, "TOUCHEZ POUR COMMENCER"},
        {L::ger, 12, "TIPPEN SIE, UM ZU STARTEN"},
        {L::span, 12, "TOCA PARA EMPEZAR"},
        {L::it, 12, "TOCCA PER INIZIARE"},
        {L::pt, 12, "TOQUE PARA INICIAR"},
        {L::ind, 12, "TAP UNTUK MULAI"},
        {L::tur, 12, "BAŞLAMAK İÇİN DOKUNUN"},
        {L::rus, 37, "Я набрал N очков в TORIM!"},
        {L::fr, 37, "J'ai marqué N points dans TORIM!"},
        {L::ger, 37, "Ich habe N Punkte in TORIM erzielt!"},
        {L::span, 37, "¡He conseguido N puntos en TORIM!"},
        {L::it, 37, "Ho segnato N punti in TORIM!"},
        {L::pt, 37, "Fiz N pontos no TORIM!"},
        {L::ind, 37, "Saya mencetak N poin di TORIM!"},
        {L::tur, 37, "TORIM'te N puan aldım!"},
        {L::rus, 87, "СБРОСИТЬ"},
        {L::fr, 87, "RÉINITIALISER"},
        {L::ger, 87, "RESET"},
        {L::span, 87, "REINICIAR"},
        {L::it, 87, "RESETTA"},
        {L::pt, 87, "REINICIAR"},
        {L::ind, 87, "RESET"},
        {L::tur, 87, "SIFIRLA"},
    };
    for (const Case& c : cases)
        EXPECT_EQ((*Locally_Manager::MainTableOf(c.lang))[static_cast<size_t>(c.row)], c.text)
            << Name(c.lang) << " row " << c.row;

    const auto& eng = *Locally_Manager::ChallengeTableOf(L::eng);
    EXPECT_EQ(eng[0], "Survive N seconds");
    EXPECT_EQ(eng[13], "Meet a boss");
    EXPECT_EQ(eng[15], "Survive with one health for N sec");
    EXPECT_EQ((*Locally_Manager::ChallengeTableOf(L::rus))[1], " N сек без повреждений");
    EXPECT_EQ((*Locally_Manager::ChallengeTableOf(L::tur))[0], " N saniye hayatta kal");
    EXPECT_EQ(Locally_Manager::TempLangNote[0],
              "The translation was done by myself\nand may contain inaccuracies or errors.\nIf you find any, please let me know.");
}

TEST(LocallyTables, LineBreaksFollowEnglish) {
    for (L lang : kAllLanguages)
        for (const Pair& p : Pairs(lang))
            EXPECT_EQ(Count(p.text, "\n"), Count(p.english, "\n")) << p.where << ": " << p.text;
}

// Callers find the count by " N "; a text that holds it in English holds it,
// framed by blanks, in every language, and no other text may hold one.
TEST(LocallyTables, CountsAreFramedByBlanksAsInEnglish) {
    for (L lang : kAllLanguages)
        for (const Pair& p : Pairs(lang)) {
            EXPECT_EQ(Count(p.text, " N "), Count(p.english, " N ")) << p.where << ": " << p.text;
            EXPECT_FALSE(HasUnframedCount(p.text)) << p.where << " has a count without a blank each side: " << p.text;
        }
    EXPECT_TRUE(HasUnframedCount("N sec without damage"));
    EXPECT_TRUE(HasUnframedCount("Collect N"));
    EXPECT_FALSE(HasUnframedCount(" N sec, NEXT, NON"));
}

TEST(LocallyTables, TheProductNameIsNeverTranslated) {
    for (L lang : kAllLanguages)
        for (const Pair& p : Pairs(lang))
            EXPECT_EQ(Count(p.text, "TORIM"), Count(p.english, "TORIM")) << p.where << ": " << p.text;
    EXPECT_EQ(Count((*Locally_Manager::MainTableOf(L::eng))[37], "TORIM"), 1);
}

// Rows written in capitals in English are capitals in every language, and
// the letters in them have a lower-case form that upper-cases back.
TEST(LocallyTables, CapitalRowsAreCapitalsInEveryLanguage) {
    const auto& eng = *Locally_Manager::MainTableOf(L::eng);
    int capitalRows = 0;
    for (size_t row = 0; row < eng.size(); ++row) {
        if (eng[row].empty() || TextCase::ToUpper(eng[row]) != eng[row]) continue;
        ++capitalRows;
        for (L lang : kAllLanguages) {
            const auto rules = lang == L::tur ? TextCase::Rules::Turkish : TextCase::Rules::Default;
            const std::string_view text = (*Locally_Manager::MainTableOf(lang))[row];
            EXPECT_EQ(TextCase::ToUpper(text, rules), text) << Name(lang) << " row " << row;
            EXPECT_EQ(TextCase::ToUpper(TextCase::ToLower(text, rules), rules), text) << Name(lang) << " row " << row;
        }
    }
    EXPECT_GE(capitalRows, 30);  // the capitals check itself must see the button rows
}

// Rows 10 and 11 label a switch ("MUSIC ON"): the words a language uses for a
// switch's state, never its answers to a question.
TEST(LocallyTables, OnAndOffAreSwitchWordsNotYesAndNo) {
    const std::string_view yesNo[] = {"YES", "NO",  "OUI", "NON",   "JA",   "NEIN",  "SÍ",    "SI", "SÌ",
                                      "SIM", "NÃO", "NAO", "YA",    "TIDAK", "EVET", "HAYIR", "ДА", "НЕТ"};
    for (L lang : kAllLanguages)
        for (LType row : {LType::on, LType::off}) {
            const std::string_view text = (*Locally_Manager::MainTableOf(lang))[static_cast<size_t>(row)];
            for (std::string_view word : yesNo)
                EXPECT_NE(text, word) << Name(lang) << " row " << static_cast<int>(row) << " reads as yes or no";
        }
    EXPECT_NE((*Locally_Manager::MainTableOf(L::fr))[static_cast<size_t>(LType::on)],
              (*Locally_Manager::MainTableOf(L::fr))[static_cast<size_t>(LType::off)]);
}

// A Russian noun after a count changes with the count; the challenge lines
// are written so that one text reads right for every number, without the
// "(а)" of a form left open or a "шт." of pieces.
TEST(LocallyTables, RussianChallengeLinesReadRightForAnyCount) {
    const auto& rus = *Locally_Manager::ChallengeTableOf(L::rus);
    for (size_t i = 0; i < rus.size(); ++i) {
        const std::string_view t = rus[i];
        EXPECT_EQ(t.find("(а)"), std::string_view::npos) << "challenge " << i << ": " << t;
        EXPECT_EQ(t.find("шт."), std::string_view::npos) << "challenge " << i << ": " << t;
        // A count that is not in seconds stands last, after a colon.
        if (Count(t, " N ") == 1 && t.find("сек") == std::string_view::npos) {
            EXPECT_EQ(t.substr(t.size() - 4), ": N ") << "challenge " << i << ": " << t;
        }
    }
}

}  // namespace
}  // namespace locale_test
