#include "platform/storage/Persist.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "platform/storage/KeyValueStore.h"

// The page's side is web/pre.js.
namespace Persist {
void Committed(const std::string& file) {
    EM_ASM(
        {
            if (Module.torimCommitted) Module.torimCommitted(UTF8ToString($0));
        },
        file.c_str());
}

void FolderChanged() {
    EM_ASM({
        if (Module.torimPersist) Module.torimPersist();
    });
}
}  // namespace Persist

// For the page and its tests: a stored whole number, as the game reads it.
extern "C" EMSCRIPTEN_KEEPALIVE int torim_store_int(const char* key, int def) {
    return KeyValueStore::Global().GetInt(key ? key : "", def);
}

#else

namespace Persist {
void Committed(const std::string&) {}
void FolderChanged() {}
}  // namespace Persist

#endif
