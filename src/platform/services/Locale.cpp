/*
 * Turns the system's locale names into one of the game's languages. The names come from an
 * installed source or, when that gives nothing, from the environment, most wanted first; each is
 * cut down to its language code and looked up in a small table, and the first hit decides. The
 * source sits in one slot shared by the whole process, so it has to be installed before the
 * language is asked for.
 */
#include "platform/services/Locale.h"

#include <cstdlib>
#include <utility>

namespace Locale {

std::string PreferredLocaleName() {
    // An empty variable counts as unset, as setlocale(LC_MESSAGES, "") treats it.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(var); value && *value) return value;
    return "";
}

SystemLanguage LanguageOfLocaleName(std::string_view name) {
    std::string code;
    // The lowering is done by hand for ASCII, so the C locale in force cannot change it: "PT-br"
    // stops at '-' and gives "pt".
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

namespace {
LocalesSource& Source() {
    // Built on first use, so a source can be installed even while other statics are still being
    // set up.
    static LocalesSource source;
    return source;
}

bool IsPlainCLocale(std::string_view name) {
    // Without a dot find gives npos and the whole name is kept; "C.UTF-8" is cut to "C".
    const std::string_view base = name.substr(0, name.find('.'));
    return base.empty() || base == "C" || base == "POSIX";
}
}  // namespace

void SetPreferredLocalesSource(LocalesSource source) { Source() = std::move(source); }

std::vector<std::string> PreferredLocaleNames() {
    if (Source()) {
        std::vector<std::string> names = Source()();
        if (!names.empty()) return names;
    }
    std::vector<std::string> names;
    const std::string messages = PreferredLocaleName();
    if (IsPlainCLocale(messages)) {
        if (!messages.empty()) names.push_back(messages);
        return names;
    }
    if (const char* list = std::getenv("LANGUAGE"))
        for (std::string_view rest = list; !rest.empty();) {
            // "de::fr" gives "de", then an empty entry that is skipped, then "fr".
            const size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) names.emplace_back(entry);
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    names.push_back(messages);
    return names;
}

SystemLanguage LanguageOfLocaleNames(const std::vector<std::string>& names) {
    for (const std::string& n : names)
        if (const SystemLanguage l = LanguageOfLocaleName(n); l != SystemLanguage::Other) return l;
    return SystemLanguage::Other;
}

SystemLanguage PreferredLanguage() { return LanguageOfLocaleNames(PreferredLocaleNames()); }

}  // namespace Locale
