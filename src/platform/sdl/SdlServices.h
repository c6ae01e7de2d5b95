#pragma once

// Hands the engine's outside services that SDL can serve (the clipboard,
// opening an address in the browser) to SDL; Uninstall takes them back.
namespace SdlServices {
void Install();
void Uninstall();
}  // namespace SdlServices
