// Sharing the score or a picture from the in-game menu.
#include <filesystem>
#include <system_error>

#include "ingame_ui/In_Game_Menu_Script.h"
#include "locale/Locally_Extras.h"
#include "locale/Locally_Manager.h"
#include "menus/AppAddresses.h"
#include "menus/Notice_script.h"
#include "menus/PhotoMod_Menu_script.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Png.h"
#include "platform/services/ScreenCapture.h"
#include "platform/storage/CacheFolder.h"
#include "progress/Points_Manager.h"
#include "world/WORLD.h"

namespace {
// `s` with every `from` replaced by `to`, built anew (no replace in place).
std::string ReplaceAll(const std::string& s, const std::string& from, const std::string& to) {
    std::string out;
    size_t start = 0;
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, start)) {
        out.append(s, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(s, start, std::string::npos);
    return out;
}

// Writes the last drawn frame to `path`; false with the reason in `error`.
bool WriteScreenshot(const std::filesystem::path& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    if (!ScreenCapture::Read(w, h, rgb)) {
        error = "the screen could not be read";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        error = "cannot make " + path.parent_path().string() + ": " + ec.message();
        return false;
    }
    return Png::WriteRgb(path.string(), w, h, rgb, &error);
}
}  // namespace

std::string In_Game_Menu_Script::ShareMessage() {
    std::string framed(" ");
    framed.append(Points_Manager::GetNewSCORE_String());
    framed.push_back(' ');
    const std::string m = ReplaceAll(Locally_Manager::GetLocally(Locally_Manager::LType::i_scored), " N ", framed);
    return ReplaceAll(m, "TORIM", "TORIM – Minimal Arcade Game");
}

void In_Game_Menu_Script::DoShare() {
    if (StartShare) return;
    Analytics::CustomEvent("SocialShare", {{"content", "image and text"}});
    StartShare = true;
    TakeSSAndShare(ShareMessage());
}

void In_Game_Menu_Script::DoPhoto() {
    if (StartShare) return;
    // The picture shows only the game.
    if (PhotoModMenuScript) PhotoModMenuScript->HideInterface();
    Analytics::CustomEvent("SocialShare", {{"content", "screenshot"}});
    StartShare = true;
    TakeSSAndShare("");
}

void In_Game_Menu_Script::TakeSSAndShare(const std::string& message) {
    Engine* engine = Engine::instance();
    if (!engine) {
        FinishShare(message);
        return;
    }
    // The menu may be gone by the end of the frame (a scene load): then so
    // is the share.
    Handle<In_Game_Menu_Script> self(this);
    engine->WaitForEndOfFrame([self, message] {
        if (In_Game_Menu_Script* m = self.get()) m->FinishShare(message);
    });
}

// At the end of the frame, once the screen has been drawn: whatever happens,
// the interface comes back and the next share may start.
void In_Game_Menu_Script::FinishShare(const std::string& message) {
    using X = Locally_Extras::Text;
    const std::filesystem::path path = ResolveCacheFolder() / ScreenshotFile;
    std::string error, notice;
    if (WriteScreenshot(path, error)) {
        std::string text = message;
        text.push_back(' ');
        text.append(AppAddresses::StorePage);
        notice = Locally_Extras::Get(X::PictureSaved);
        notice.push_back('\n');
        notice.append(path.string());
        if (Clipboard::SetText(text)) {
            notice.push_back('\n');
            notice.append(Locally_Extras::Get(X::TextCopied));
        }
        Debug::Log("Share: picture " + path.string() + ", text \"" + text + "\"");
    } else {
        Debug::LogWarning("Share failed: " + error);
        notice = Locally_Extras::Get(X::ShareFailed);
    }
    if (ShareNotice) ShareNotice->Show(notice);
    if (WORLD::IsPause && PhotoModMenuScript) PhotoModMenuScript->ShowInterface();
    StartShare = false;
}
