#pragma once

// Web addresses the game opens or shares: settings of the app, kept in one
// place so a release can point them at its real pages.
namespace AppAddresses {
inline constexpr const char* StorePage = "https://torim.game/";
inline constexpr const char* PrivacyPolicy = "https://torim.game/privacy";
inline constexpr const char* SocialPage = "https://twitter.com/torim_game";
// The survey in each language, in the order of the language codes: eng, rus,
// fr, ger, span, it, pt, ind, tur.
inline constexpr const char* SurveyPages[] = {
    "https://torim.game/survey/en", "https://torim.game/survey/ru", "https://torim.game/survey/fr",
    "https://torim.game/survey/de", "https://torim.game/survey/es", "https://torim.game/survey/it",
    "https://torim.game/survey/pt", "https://torim.game/survey/id", "https://torim.game/survey/tr"};
}  // namespace AppAddresses
