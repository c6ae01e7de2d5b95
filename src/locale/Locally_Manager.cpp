/*
 * Chooses the game's language and looks up texts in it. ChooseLanguage sets current_language once,
 * from the stored code or else from the system's language, and the lookups read it at each call,
 * so a later change shows in the next text fetched. Main and challenge texts have one table per
 * language, while descriptions have one row per entry with a column per language. A lookup out of
 * range logs a warning and returns an empty string. Codes, tables and columns all rely on the same
 * language order.
 */
#include "locale/Locally_Manager.h"

#include <iterator>

#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

namespace {

// The codes are what the settings store, so changing one makes an already stored choice unknown
// and sends it to eng.
constexpr std::string_view kCodes[] = {"eng", "rus", "fr", "ger", "span", "it", "pt", "ind", "tur"};
// Checks only the number of codes. A swapped pair would pass and make LanguageFromCode return the
// wrong language.
static_assert(std::size(kCodes) == Locally_Manager::kLanguages, "one code per language");

// The current language as a table index, or -1 when it is out of range.
int CurrentIndex() {
    const int lang = static_cast<int>(Locally_Manager::current_language);
    return lang >= 0 && lang < Locally_Manager::kLanguages ? lang : -1;
}

void LogOutOfRange(const char* what, int index) {
    Debug::LogWarning(std::string("Locally_Manager: ") + what + " " + std::to_string(index) + " out of range (language " +
                      std::to_string(static_cast<int>(Locally_Manager::current_language)) + ")");
}

}  // namespace

const Locally_Manager::MainTable* Locally_Manager::MainTableOf(Languages language) {
    // Pointers to the tables, so picking a language copies no text. The position must equal the
    // value in Languages.
    static constexpr const MainTable* kTables[] = {&Locally_eng, &Locally_rus, &Locally_fr,
                                                   &Locally_ger, &Locally_span, &Locally_it,
                                                   &Locally_pt,  &Locally_ind,  &Locally_tur};
    static_assert(std::size(kTables) == kLanguages, "one table per language");
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguages ? kTables[i] : nullptr;
}

const Locally_Manager::ChallengeTable* Locally_Manager::ChallengeTableOf(Languages language) {
    static constexpr const ChallengeTable* kTables[] = {
        &ChallengesNames_eng,  &ChallengesNames_rus, &ChallengesNames_fr,  &ChallengesNames_ger, &ChallengesNames_span,
        &ChallengesNames_it,   &ChallengesNames_pt,  &ChallengesNames_ind, &ChallengesNames_tur};
    static_assert(std::size(kTables) == kLanguages, "one table per language");
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguages ? kTables[i] : nullptr;
}

std::string Locally_Manager::GetLocally(LType locallyType) {
    const MainTable* table = MainTableOf(current_language);
    const int row = static_cast<int>(locallyType);
    // The language is covered by the null table and the row by its bounds, so both kinds of bad
    // index end in the same warning, which names the row and the language.
    if (!table || row < 0 || row >= kRows) {
        LogOutOfRange("row", row);
        return "";
    }
    return std::string((*table)[static_cast<size_t>(row)]);
}

std::string Locally_Manager::GetChallengeNames(int challengeType) {
    const ChallengeTable* table = ChallengeTableOf(current_language);
    if (!table || challengeType < 0 || challengeType >= kChallenges) {
        LogOutOfRange("challenge", challengeType);
        return "";
    }
    return std::string((*table)[static_cast<size_t>(challengeType)]);
}

std::string Locally_Manager::GetDescriptionsNames(int row) {
    const int lang = CurrentIndex();
    if (lang < 0 || row < 0 || row >= kDescriptions) {
        LogOutOfRange("description", row);
        return "";
    }
    // Row first, then language, the other way round from the main texts: row 3 with language 4
    // gives "Jefe".
    return std::string(DescriptionsNames[static_cast<size_t>(row)][static_cast<size_t>(lang)]);
}

std::string_view Locally_Manager::LanguageCode(Languages language) {
    const int i = static_cast<int>(language);
    return i >= 0 && i < kLanguages ? kCodes[i] : std::string_view{};
}

std::optional<Locally_Manager::Languages> Locally_Manager::LanguageFromCode(std::string_view code) {
    // The match is exact, so "ENG" or "en" finds nothing and the caller has to handle the empty
    // result.
    for (int i = 0; i < kLanguages; ++i)
        if (code == kCodes[i]) return static_cast<Languages>(i);
    return std::nullopt;
}

Locally_Manager::Languages Locally_Manager::LanguageForSystem(SystemLanguage system) {
    switch (system) {
        case SystemLanguage::Russian: return Languages::rus;
        case SystemLanguage::French: return Languages::fr;
        case SystemLanguage::German: return Languages::ger;
        case SystemLanguage::Spanish: return Languages::span;
        case SystemLanguage::Italian: return Languages::it;
        case SystemLanguage::Portuguese: return Languages::pt;
        case SystemLanguage::Indonesian: return Languages::ind;
        case SystemLanguage::Turkish: return Languages::tur;
        // English and Other share the default below, so a system language without a table of its
        // own gets eng.
        case SystemLanguage::English:
        case SystemLanguage::Other: break;
    }
    return Languages::eng;
}

void Locally_Manager::ChooseLanguage() {
    if (isInitialized) return;
    // Set before the choice is made, so the work runs once and a later call cannot overwrite a
    // language picked in the meantime.
    isInitialized = true;
    const std::string stored = KeyValueStore::Global().GetString(WORLD::MyPP::SLang, "");
    if (!stored.empty()) {
        const std::optional<Languages> picked = LanguageFromCode(stored);
        if (!picked) Debug::LogWarning("Locally_Manager: unknown stored language \"" + stored + "\", using eng");
        // A stored code wins over the system's language even when it is unknown: "fr" gives fr,
        // while "xx" gives eng and a warning. Only an empty entry, which is also what a missing
        // key reads as here, lets the system decide.
        current_language = picked.value_or(Languages::eng);
        return;
    }
    current_language = LanguageForSystem(Locale::PreferredLanguage());
}
