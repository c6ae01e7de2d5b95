#pragma once

// Web addresses the game opens or shares: settings of the app, kept in one
// place so a release can point them at its real pages.
namespace AppAddresses {
inline constexpr const char* StorePage = "https://torim.game/";
inline constexpr const char* PrivacyPolicy = "https://torim.game/privacy";
inline constexpr const char* SocialPage = "https://twitter.com/torim_game";
}  // namespace AppAddresses
