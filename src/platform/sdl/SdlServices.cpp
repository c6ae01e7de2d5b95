/*
 * Routes clipboard writes and opening an address to SDL through two handlers, each turning SDL's
 * zero for success into true and logging SDL_GetError on failure before returning false; Uninstall
 * sets both handlers back to null.
 */
#include "platform/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/core/Log.h"
#include "platform/services/Clipboard.h"
#include "platform/services/OpenAddress.h"

namespace SdlServices {

void Install() {
    Clipboard::SetHandler([](const std::string& text) {
        if (SDL_SetClipboardText(text.c_str()) == 0) return true;
        Debug::LogWarning(std::string("Clipboard: ") + SDL_GetError());
        return false;
    });
    OpenAddress::SetHandler([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0) return true;
        Debug::LogWarning(std::string("Open address: ") + SDL_GetError());
        return false;
    });
}

void Uninstall() {
    Clipboard::SetHandler(nullptr);
    OpenAddress::SetHandler(nullptr);
}

}  // namespace SdlServices
