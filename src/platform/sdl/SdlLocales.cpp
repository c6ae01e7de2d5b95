/*
 * Copies SDL's locale list into strings, joining language and country with an underscore, before
 * freeing the list; a null list gives an empty result.
 */
#include "platform/sdl/SdlLocales.h"

#include <SDL.h>

std::vector<std::string> SdlPreferredLocales() {
    std::vector<std::string> names;
    SDL_Locale* list = SDL_GetPreferredLocales();
    if (!list) return names;
    for (const SDL_Locale* l = list; l->language; ++l) {
        std::string name = l->language;
        if (l->country) name += std::string("_") + l->country;
        names.push_back(name);
    }
    SDL_free(list);
    return names;
}
