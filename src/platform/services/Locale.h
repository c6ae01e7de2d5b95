#pragma once
#include <string>
#include <string_view>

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

// LanguageOfLocaleName(PreferredLocaleName()).
SystemLanguage PreferredLanguage();

}  // namespace Locale
