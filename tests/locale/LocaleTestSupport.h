#pragma once
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "locale/Locally_Manager.h"

namespace locale_test {

using L = Locally_Manager::Languages;
using LType = Locally_Manager::LType;

inline constexpr std::array<L, Locally_Manager::kLanguages> kAllLanguages = {L::eng, L::rus, L::fr,  L::ger, L::span,
                                                                              L::it,  L::pt,  L::ind, L::tur};

inline std::string Name(L lang) { return std::string(Locally_Manager::LanguageCode(lang)); }

// Rows that are empty in every language, and the reserved rows.
inline bool IsEmptyRow(int row) { return row == 6 || row == 7 || row == 27 || row == 38; }
inline bool IsReservedRow(int row) {
    return row == 31 || row == 72 || row == 73 || (row >= 77 && row <= 81);
}

// One text of one table, named for failure messages.
struct Entry {
    std::string where;
    std::string_view text;
};

// Every text of every table in `lang`: main rows, challenge lines, its column
// of description names and its translation note.
inline std::vector<Entry> AllTexts(L lang) {
    std::vector<Entry> out;
    const std::string n = Name(lang);
    const auto& main = *Locally_Manager::MainTableOf(lang);
    for (size_t i = 0; i < main.size(); ++i) out.push_back({n + " row " + std::to_string(i), main[i]});
    const auto& ch = *Locally_Manager::ChallengeTableOf(lang);
    for (size_t i = 0; i < ch.size(); ++i) out.push_back({n + " challenge " + std::to_string(i), ch[i]});
    for (size_t i = 0; i < Locally_Manager::DescriptionsNames.size(); ++i)
        out.push_back({n + " description " + std::to_string(i),
                       Locally_Manager::DescriptionsNames[i][static_cast<size_t>(lang)]});
    out.push_back({n + " note", Locally_Manager::TempLangNote[static_cast<size_t>(lang)]});
    return out;
}

inline int Count(std::string_view text, std::string_view what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A fresh process as far as the language is concerned: no choice made yet,
// an empty in-memory store, and the locale variables (LANGUAGE unset) saved
// and restored.
class LanguageTest : public ::testing::Test {
protected:
    LanguageTest();
    ~LanguageTest() override;
    // Sets (or, for nullptr, unsets) the three variables the system language is read from.
    static void SetLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang);

private:
    struct Saved {
        bool set;
        std::string value;
    };
    std::array<Saved, 4> saved_{};
};

}  // namespace locale_test
