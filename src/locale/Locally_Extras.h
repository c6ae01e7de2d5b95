#pragma once
#include <string>

// Texts of the desktop game that the main tables have no row for: the extra
// options, the controls list and the share notices, in the nine languages,
// looked up in the current language like the main rows.
namespace Locally_Extras {
enum class Text {
    CameraShake,
    MusicVolume,
    EffectsVolume,
    Controls,
    ControlsMove,     // keys and stick that steer
    ControlsPause,    // pause and back
    ControlsMenus,    // moving through the menus
    ControlsPhoto,    // photo mode
    ControlsScreen,   // full screen
    PictureSaved,     // followed by the file's path
    TextCopied,
    ShareFailed,
    Count
};
std::string Get(Text t);
// The name of language `language` (0..8) in that language itself.
std::string LanguageName(int language);
}  // namespace Locally_Extras
