#include "platform/services/Locale.h"

#include <cstdlib>

namespace Locale {

std::string PreferredLocaleName() {
    // An empty variable counts as unset, as setlocale(LC_MESSAGES, "") treats it.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return value;
    return "";
}

SystemLanguage LanguageOfLocaleName(std::string_view name) {
    std::string code;
    for (char ch : name) {
        if (ch == '_' || ch == '.' || ch == '@' || ch == '-') break;
        code += (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch;
    }
    struct Entry {
        std::string_view code;
        SystemLanguage language;
    };
    // "in" is the withdrawn ISO 639 code of Indonesian that older systems still report.
    static constexpr Entry kCodes[] = {
        {"en", SystemLanguage::English},    {"ru", SystemLanguage::Russian},    {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"id", SystemLanguage::Indonesian}, {"in", SystemLanguage::Indonesian},
        {"tr", SystemLanguage::Turkish},
    };
    for (const Entry& e : kCodes)
        if (code == e.code) return e.language;
    return SystemLanguage::Other;
}

SystemLanguage PreferredLanguage() { return LanguageOfLocaleName(PreferredLocaleName()); }

}  // namespace Locale
