/*
 * Isolates a test from the machine's locale and from other tests. The constructor saves four
 * environment variables, unsets LANGUAGE, resets class state and opens the store; the destructor
 * closes the store, resets again and puts the variables back.
 */
#include "LocaleTestSupport.h"

#include <cstdlib>

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/storage/KeyValueStore.h"

namespace locale_test {
namespace {
constexpr const char* kVars[4] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};

void Put(const char* var, const char* value) {
    if (value)
        setenv(var, value, 1);
    else
        unsetenv(var);
}
}  // namespace

LanguageTest::LanguageTest() {
    Debug::SetEcho(false);
    for (size_t i = 0; i < 4; ++i) {
        const char* v = std::getenv(kVars[i]);
        // The value is copied because a later setenv or unsetenv may invalidate getenv's pointer;
        // `set` keeps an unset variable apart from an empty one.
        saved_[i] = {v != nullptr, v ? v : ""};
    }
    // The list of languages would come before the three variables the tests set.
    Put("LANGUAGE", nullptr);
    ResetAllClassState();
    KeyValueStore::Global().Open("");
}

LanguageTest::~LanguageTest() {
    KeyValueStore::Global().Close();
    ResetAllClassState();
    for (size_t i = 0; i < 4; ++i) Put(kVars[i], saved_[i].set ? saved_[i].value.c_str() : nullptr);
}

void LanguageTest::SetLocaleEnv(const char* lcAll, const char* lcMessages, const char* lang) {
    Put("LC_ALL", lcAll);
    Put("LC_MESSAGES", lcMessages);
    Put("LANG", lang);
}

}  // namespace locale_test
