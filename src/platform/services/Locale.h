#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The user's preferred language as the system reports it. Only the languages
// the game has texts for are named; everything else reads as Other.
enum class SystemLanguage { Other = 0, English, Russian, French, German, Spanish, Italian, Portuguese, Indonesian, Turkish };

namespace Locale {

// The locale name that decides message language under POSIX: the first of
// LC_ALL, LC_MESSAGES and LANG that is set and not empty ("" when none is).
std::string PreferredLocaleName();

// The language of a POSIX locale name such as "pt_BR.UTF-8", "de" or
// "sr_RS@latin": its language code, up to the first '_', '.', '@' or '-',
// compared without regard to letter case. "C", "POSIX" and "" are Other.
SystemLanguage LanguageOfLocaleName(std::string_view name);

// The system's list of preferred locales, most wanted first. A window
// backend installs the system's own list (the window system's); with no
// source, or an empty answer, it is read as gettext does: the entries of
// LANGUAGE (a colon-separated list), then PreferredLocaleName(), with
// LANGUAGE ignored while that locale is "C" or "POSIX" or unset.
using LocalesSource = std::function<std::vector<std::string>()>;
void SetPreferredLocalesSource(LocalesSource source);
std::vector<std::string> PreferredLocaleNames();

// The first language of `names` that the game has texts for; Other when
// none is.
SystemLanguage LanguageOfLocaleNames(const std::vector<std::string>& names);

// LanguageOfLocaleNames(PreferredLocaleNames()).
SystemLanguage PreferredLanguage();

}  // namespace Locale
