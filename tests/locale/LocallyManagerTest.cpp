/*
 * Checks how Locally_Manager looks texts up and how it picks its language. The lookup tests write
 * current_language directly, while the LanguageChoice tests fill the key-value store and the
 * locale variables, add a Locally_Manager to a scene object and read current_language back. That
 * field is static and outlives a test, so the lookup tests end with ResetAllClassState and the
 * LanguageChoice tests leave the reset to their fixture.
 */
#include <gtest/gtest.h>

#include <optional>

#include "LocaleTestSupport.h"
#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

namespace locale_test {
namespace {

TEST(LocallyManagerLookUp, FollowsTheCurrentLanguage) {
    struct Case {
        L lang;
        std::string_view enemy;  // description row 1, given for every language
    };
    const Case cases[] = {{L::eng, "Enemy"},   {L::rus, "Враг"},   {L::fr, "Ennemi"},
                          {L::ger, "Gegner"},  {L::span, "Enemigo"}, {L::it, "Nemico"},
                          {L::pt, "Inimigo"},  {L::ind, "Musuh"},  {L::tur, "Düşman"}};
    for (const Case& c : cases) {
        Locally_Manager::current_language = c.lang;
        // Ties the enumerators to their row numbers: tap_start must read main row 12 and Reset row
        // 87, whatever the language.
        EXPECT_EQ(Locally_Manager::GetLocally(LType::tap_start), (*Locally_Manager::MainTableOf(c.lang))[12]) << Name(c.lang);
        EXPECT_EQ(Locally_Manager::GetLocally(LType::Reset), (*Locally_Manager::MainTableOf(c.lang))[87]) << Name(c.lang);
        EXPECT_EQ(Locally_Manager::GetChallengeNames(1), (*Locally_Manager::ChallengeTableOf(c.lang))[1]) << Name(c.lang);
        EXPECT_EQ(Locally_Manager::GetDescriptionsNames(1), c.enemy);
        EXPECT_EQ(Locally_Manager::IsNotDefaultLanguage(), c.lang != L::eng) << Name(c.lang);
    }
    Locally_Manager::current_language = L::tur;
    // 18 is the last valid description index, as the next test expects 19 to be out of range.
    EXPECT_EQ(Locally_Manager::GetDescriptionsNames(18), "STAR");
    EXPECT_EQ(Locally_Manager::GetDescriptionsNames(4), "Canlar");
    // A plain TEST has no fixture to clean up, so without this the Turkish setting would leak into
    // later tests.
    ResetAllClassState();
}

// A language or row out of range reads as the empty text, with a line in
// the debug log, and never reads past a table.
TEST(LocallyManagerLookUp, OutOfRangeGivesTheEmptyText) {
    enum class Kind { Row, Challenge, Description };
    struct Case {
        int lang;
        Kind kind;
        int index;
    };
    // Most cases sit right at an edge: language 9, row kRows, challenge 16 and description 19 are
    // each the first value past the end, and -1 is the last one before the start. The larger
    // values, such as row 1 << 20, show that a far miss is caught as well.
    const Case cases[] = {
        {9, Kind::Row, 0},          {-1, Kind::Row, 12},         {1000, Kind::Row, 87},
        {1, Kind::Row, Locally_Manager::kRows}, {1, Kind::Row, -1},          {0, Kind::Row, 1 << 20},
        {9, Kind::Challenge, 0},    {-3, Kind::Challenge, 1},    {8, Kind::Challenge, 16},
        {0, Kind::Challenge, -1},   {9, Kind::Description, 1},   {-1, Kind::Description, 0},
        {2, Kind::Description, 19}, {2, Kind::Description, -1},
    };
    Debug::SetEcho(false);
    Debug::SetCapture(true);
    for (const Case& c : cases) {
        Locally_Manager::current_language = static_cast<L>(c.lang);
        // Cleared for each case, so that a line logged by an earlier case cannot satisfy the check
        // below.
        Debug::ClearCaptured();
        // Starts non-empty, so the empty result expected below has to come from the lookup itself.
        std::string text = "unset";
        switch (c.kind) {
            case Kind::Row: text = Locally_Manager::GetLocally(static_cast<LType>(c.index)); break;
            case Kind::Challenge: text = Locally_Manager::GetChallengeNames(c.index); break;
            case Kind::Description: text = Locally_Manager::GetDescriptionsNames(c.index); break;
        }
        EXPECT_EQ(text, "") << "language " << c.lang << ", kind " << static_cast<int>(c.kind) << ", index " << c.index;
        EXPECT_FALSE(Debug::Captured().empty()) << "no log line for language " << c.lang << ", index " << c.index;
    }
    Debug::SetCapture(false);
    EXPECT_EQ(Locally_Manager::MainTableOf(static_cast<L>(9)), nullptr);
    EXPECT_EQ(Locally_Manager::ChallengeTableOf(static_cast<L>(-1)), nullptr);
    EXPECT_EQ(Locally_Manager::LanguageCode(static_cast<L>(9)), "");
    ResetAllClassState();
}

TEST(LocallyManagerCodes, EveryLanguageRoundTripsThroughItsStoredCode) {
    // Listed in the order of the enum's values, because the loop uses the language itself as the
    // index: L::fr is 2 and finds "fr".
    const std::string_view codes[] = {"eng", "rus", "fr", "ger", "span", "it", "pt", "ind", "tur"};
    for (L lang : kAllLanguages) {
        EXPECT_EQ(Locally_Manager::LanguageCode(lang), codes[static_cast<int>(lang)]);
        EXPECT_EQ(Locally_Manager::LanguageFromCode(codes[static_cast<int>(lang)]), std::optional<L>(lang));
    }
    // Matching is exact: other capitals, a blank on either side, the full name and two-letter
    // codes such as "ru" or "de" are all refused, and so is the empty text.
    for (std::string_view bad : {"", "Rus", "ENG", "ru", "en", "tr", "russian", " rus", "rus ", "de"})
        EXPECT_EQ(Locally_Manager::LanguageFromCode(bad), std::nullopt) << '"' << bad << '"';
}

TEST(LocallyManagerCodes, SystemLanguagesMapToTheirTables) {
    const std::pair<SystemLanguage, L> cases[] = {
        {SystemLanguage::English, L::eng},   {SystemLanguage::Russian, L::rus},    {SystemLanguage::French, L::fr},
        {SystemLanguage::German, L::ger},    {SystemLanguage::Spanish, L::span},   {SystemLanguage::Italian, L::it},
        {SystemLanguage::Portuguese, L::pt}, {SystemLanguage::Indonesian, L::ind}, {SystemLanguage::Turkish, L::tur},
        {SystemLanguage::Other, L::eng},
    };
    for (const auto& [system, lang] : cases)
        EXPECT_EQ(Locally_Manager::LanguageForSystem(system), lang) << static_cast<int>(system);
}

// The choice as the game makes it: by creating a Locally_Manager in a scene.
class LanguageChoice : public LanguageTest {
protected:
    // The base fixture is constructed before this member and destroyed after it, so the engine
    // lives entirely between the opening and the closing of the store.
    Engine engine;
    // The tests read the chosen language right after this call without running a frame, so the
    // choice has to be made while the component is being added.
    static void CreateManager() {
        SceneManager::Get().CreateGameObject("Locally_Manager")->AddComponent<Locally_Manager>();
    }
};

TEST_F(LanguageChoice, StoredCodeOrElseTheSystemLanguage) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        const char* lang;    // the LANG variable
        L expected;
    };
    // A stored text that is not a known code gives English and does not fall back to the system:
    // "Rus" with LANG ru_RU.UTF-8 expects eng. Only a missing or empty entry lets LANG decide, so
    // "" with it_IT.UTF-8 expects it. System languages without a table, such as uk_UA, end in
    // English too.
    const Case cases[] = {
        {"rus", "fr_FR.UTF-8", L::rus}, {"tur", nullptr, L::tur},        {"eng", "ru_RU.UTF-8", L::eng},
        {"span", "en_US", L::span},     {"ind", "C", L::ind},            {"Rus", "ru_RU.UTF-8", L::eng},
        {"ru", "ru_RU.UTF-8", L::eng},  {"english", "de_DE", L::eng},    {"tur ", "tr_TR", L::eng},
        {nullptr, "pt_BR.UTF-8", L::pt}, {nullptr, "tr_TR.UTF-8", L::tur}, {nullptr, "de_DE@euro", L::ger},
        {nullptr, "uk_UA.UTF-8", L::eng}, {nullptr, "ja_JP.UTF-8", L::eng}, {nullptr, nullptr, L::eng},
        {"", "it_IT.UTF-8", L::it},
    };
    for (const Case& c : cases) {
        // The choice is made once per process, so without this reset the first case's language
        // would stand for all the others.
        ResetAllClassState();
        KeyValueStore::Global().DeleteAll();
        if (c.stored) KeyValueStore::Global().SetString(WORLD::MyPP::SLang, c.stored);
        SetLocaleEnv(nullptr, nullptr, c.lang);
        CreateManager();
        const std::string label = std::string("stored ") + (c.stored ? c.stored : "(none)") + ", LANG " +
                                  (c.lang ? c.lang : "(unset)");
        EXPECT_TRUE(Locally_Manager::isInitialized) << label;
        EXPECT_EQ(Locally_Manager::current_language, c.expected) << label;
        // The choice never writes: an unknown code stays, a system pick is not saved.
        EXPECT_EQ(KeyValueStore::Global().HasKey(WORLD::MyPP::SLang), c.stored != nullptr) << label;
        // For the stored empty text HasKey is true, yet GetString is expected to hand back the
        // default, hence the extra test of *c.stored.
        EXPECT_EQ(KeyValueStore::Global().GetString(WORLD::MyPP::SLang, "<none>"),
                  c.stored && *c.stored ? c.stored : "<none>")
            << label;
    }
}

TEST_F(LanguageChoice, IsMadeOncePerProcess) {
    KeyValueStore::Global().SetString(WORLD::MyPP::SLang, "rus");
    CreateManager();
    ASSERT_EQ(Locally_Manager::current_language, L::rus);

    KeyValueStore::Global().SetString(WORLD::MyPP::SLang, "fr");
    SceneManager::Get().RegisterScene(0, "Menu", [] { CreateManager(); });
    // The stored code is now "fr", but neither a manager built by a scene load nor one added by
    // hand may pick it up.
    SceneManager::Get().LoadSceneNow(0);
    CreateManager();
    EXPECT_EQ(Locally_Manager::current_language, L::rus);

    // The settings page changes the language directly; a later manager leaves it be.
    Locally_Manager::current_language = L::ger;
    CreateManager();
    EXPECT_EQ(Locally_Manager::current_language, L::ger);
}

// Two starts under different LANG values: German gives way to Italian only because the first start
// saved nothing. Had it stored its pick, the second start would have read "ger" and stayed German.
TEST_F(LanguageChoice, WithNothingStoredEveryStartFollowsTheSystem) {
    SetLocaleEnv(nullptr, nullptr, "de_DE.UTF-8");
    CreateManager();
    EXPECT_EQ(Locally_Manager::current_language, L::ger);

    ResetAllClassState();  // the next start of the app
    SetLocaleEnv(nullptr, nullptr, "it_IT.UTF-8");
    CreateManager();
    EXPECT_EQ(Locally_Manager::current_language, L::it);
    EXPECT_FALSE(KeyValueStore::Global().HasKey(WORLD::MyPP::SLang));
}

}  // namespace
}  // namespace locale_test
