/*
 * Checks how the player's language is found, from the text of one locale name up to the full
 * choice. A name is reduced to its language code, and a list of names gives the first language
 * that has texts. PreferredLanguage puts these together: it asks the system's source if one is
 * set, and otherwise reads the environment variables. The variables and the source are shared by
 * the whole process, so each case sets them again before it asks.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "LocaleTestSupport.h"
#include "platform/services/Locale.h"

namespace locale_test {
namespace {

using SL = SystemLanguage;

// The code ends at an underscore, dot, at sign or hyphen, and upper or lower case makes no
// difference. It has to match as a whole: "ita" and "frp_IT" begin like known codes but give
// Other. Both "id" and "in" mean Indonesian. English has a value of its own and is not the same as
// Other, which stands for a language without texts.
TEST(LocaleName, LanguageCodeDecides) {
    const std::pair<const char*, SL> cases[] = {
        {"ru_RU.UTF-8", SL::Russian},  {"ru", SL::Russian},        {"RU_RU", SL::Russian},
        {"fr_CA.UTF-8", SL::French},   {"fr_BE@euro", SL::French}, {"de_DE.UTF-8", SL::German},
        {"de_AT@euro", SL::German},    {"es_MX", SL::Spanish},     {"es", SL::Spanish},
        {"it_IT.UTF-8", SL::Italian},  {"pt_BR.UTF-8", SL::Portuguese}, {"pt_PT", SL::Portuguese},
        {"id_ID.UTF-8", SL::Indonesian}, {"in_ID", SL::Indonesian}, {"tr_TR.UTF-8", SL::Turkish},
        {"tr", SL::Turkish},           {"en_US.UTF-8", SL::English}, {"en_GB", SL::English},
        {"uk_UA.UTF-8", SL::Other},    {"ja_JP.UTF-8", SL::Other}, {"zh-Hans", SL::Other},
        {"C", SL::Other},              {"C.UTF-8", SL::Other},     {"POSIX", SL::Other},
        {"", SL::Other},               {"frp_IT", SL::Other},      {"ita", SL::Other},
        {"tru", SL::Other},            {"rus_RU", SL::Other},      {"pt-BR", SL::Portuguese},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Locale::LanguageOfLocaleName(name), expected) << '"' << name << '"';
}

class LocaleEnv : public LanguageTest {};

// POSIX order for messages: LC_ALL, then LC_MESSAGES, then LANG; a variable
// set to the empty text counts as unset.
TEST_F(LocaleEnv, FirstSetVariableWins) {
    struct Case {
        const char *lcAll, *lcMessages, *lang;
        SL expected;
        const char* name;
    };
    // A null is a variable that is not set. In the sixth case LC_ALL is "C", which counts as set,
    // so the Russian names after it are not used and the result is Other.
    const Case cases[] = {
        {"fr_FR.UTF-8", "de_DE.UTF-8", "ru_RU.UTF-8", SL::French, "fr_FR.UTF-8"},
        {nullptr, "de_DE.UTF-8", "ru_RU.UTF-8", SL::German, "de_DE.UTF-8"},
        {nullptr, nullptr, "ru_RU.UTF-8", SL::Russian, "ru_RU.UTF-8"},
        {"", "", "tr_TR.UTF-8", SL::Turkish, "tr_TR.UTF-8"},
        {"", "id_ID", "pt_BR", SL::Indonesian, "id_ID"},
        {"C", "ru_RU", "ru_RU", SL::Other, "C"},
        {nullptr, nullptr, nullptr, SL::Other, ""},
        {"", "", "", SL::Other, ""},
    };
    for (const Case& c : cases) {
        SetLocaleEnv(c.lcAll, c.lcMessages, c.lang);
        // The name is compared as well as the language because "C" and the empty name both give
        // Other; only the name shows which variable was read.
        EXPECT_EQ(Locale::PreferredLocaleName(), c.name);
        EXPECT_EQ(Locale::PreferredLanguage(), c.expected) << c.name;
    }
}

// A list of preferred locales, most wanted first: the first language the
// game has texts for wins.
TEST(LocaleList, FirstLanguageWithTextsWins) {
    struct Case {
        std::vector<std::string> names;
        SL expected;
    };
    // In the first list Ukrainian has no texts and is passed over, so Russian wins before English
    // is reached. English counts as a language with texts and stops the search in the second list.
    // A "C" is merely skipped here, which lets "de" win.
    const Case cases[] = {
        {{"uk_UA", "ru_RU", "en_US"}, SL::Russian},
        {{"en_US", "fr_FR"}, SL::English},
        {{"pt_BR"}, SL::Portuguese},
        {{"ja", "zh_CN"}, SL::Other},
        {{"C", "de"}, SL::German},
        {{}, SL::Other},
    };
    for (const Case& c : cases) EXPECT_EQ(Locale::LanguageOfLocaleNames(c.names), c.expected) << testing::PrintToString(c.names);
}

class LocaleSource : public LanguageTest {
protected:
    // The source is static and outlives the test, and the one set below refers to a local
    // variable. Leaving it in place would let later calls read a vector that is gone.
    ~LocaleSource() override { Locale::SetPreferredLocalesSource(nullptr); }
};

// Without the system's own list the variables are read as gettext reads
// them: LANGUAGE first, unless the message locale is plain C.
TEST_F(LocaleSource, WithoutASourceLanguageListsComeFirst) {
    struct Case {
        const char *language, *lang;
        SL expected;
    };
    // "uk" alone has no texts, so the search goes on to LANG and finds Turkish. With LANG at "C"
    // the list "fr:de" is ignored altogether. Empty entries are skipped, so "::pt" gives
    // Portuguese.
    const Case cases[] = {
        {"uk:ru:en", "uk_UA.UTF-8", SL::Russian},
        {"it", "en_US.UTF-8", SL::Italian},
        {"uk", "tr_TR.UTF-8", SL::Turkish},
        {"fr:de", "C", SL::Other},
        {"", "es_ES", SL::Spanish},
        {"::pt", "ja_JP", SL::Portuguese},
    };
    for (const Case& c : cases) {
        // With LC_ALL and LC_MESSAGES unset, LANG alone is the message locale that decides whether
        // LANGUAGE counts.
        SetLocaleEnv(nullptr, nullptr, c.lang);
        setenv("LANGUAGE", c.language, 1);
        EXPECT_EQ(Locale::PreferredLanguage(), c.expected) << "LANGUAGE=" << c.language << " LANG=" << c.lang;
    }
}

TEST_F(LocaleSource, TheSystemsListDecidesAndAnEmptyOneFallsBack) {
    SetLocaleEnv(nullptr, nullptr, "de_DE.UTF-8");
    std::vector<std::string> system = {"uk_UA", "it_IT"};
    // The list is captured by reference, so clearing it below changes the next answer without
    // setting the source again. This works only because the source is asked anew at each call.
    Locale::SetPreferredLocalesSource([&] { return system; });
    // Ukrainian is passed over and Italian comes from the same list, so the German in LANG is not
    // reached.
    EXPECT_EQ(Locale::PreferredLanguage(), SL::Italian);
    system.clear();
    EXPECT_EQ(Locale::PreferredLanguage(), SL::German) << "no answer from the system: the variables";
}

}  // namespace
}  // namespace locale_test
