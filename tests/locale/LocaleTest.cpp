#include <gtest/gtest.h>

#include "LocaleTestSupport.h"
#include "platform/services/Locale.h"

namespace locale_test {
namespace {

using SL = SystemLanguage;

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
        EXPECT_EQ(Locale::PreferredLocaleName(), c.name);
        EXPECT_EQ(Locale::PreferredLanguage(), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace locale_test
