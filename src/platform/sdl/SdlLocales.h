#pragma once
#include <string>
#include <vector>

// The system's preferred locales as SDL reports them ("pt_BR", "ru", ...),
// most wanted first; empty when SDL cannot tell. SDL reads the platform's own
// settings, LANGUAGE and LANG among them on Linux; it needs no SDL_Init.
std::vector<std::string> SdlPreferredLocales();
