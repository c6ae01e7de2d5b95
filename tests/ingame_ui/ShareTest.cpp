// Sharing the score and a picture: one share at a time, a PNG in the cache
// folder, the text on the clipboard, and the interface always back, also
// when the picture cannot be written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ingame_ui/MenuFixture.h"
#include "menus/Notice_script.h"
#include "menus/PhotoMod_Menu_script.h"
#include "platform/services/Clipboard.h"
#include "platform/services/Png.h"
#include "platform/services/ScreenCapture.h"
#include "platform/ui/Text.h"
#include "progress/Points_Manager.h"

namespace {
namespace fs = std::filesystem;

// Stands in for the screen and the clipboard with handlers that count and record, and points the
// cache at a folder of its own, so no real screen or clipboard is needed. A test turns
// `captureWorks` off to make the capture fail.
class Share : public MenuTest {
protected:
    Share() {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder_ = fs::temp_directory_path() / ("torim-share-test-" + std::to_string(::getpid()));
        // Removed and not created again: a share has to make the folder itself, and a failing case
        // can put a file at this path.
        fs::remove_all(folder_);
        ::setenv("TORIM_CACHE_DIR", folder_.c_str(), 1);
        ScreenCapture::SetHandler([this](int& w, int& h, std::vector<uint8_t>& rgb) {
            ++captures;
            // Counted before this return, so `captures` holds attempts, failed ones included.
            if (!captureWorks) return false;
            w = 4;
            h = 2;
            // Three bytes for each pixel, 4 × 2 × 3 = 24, all of one grey.
            rgb.assign(4 * 2 * 3, 200);
            return true;
        });
        Clipboard::SetHandler([this](const std::string& t) {
            clipboard = t;
            return true;
        });
    }
    ~Share() override {
        // Both handlers hold `this`, so they must be taken out before the fixture is gone.
        ScreenCapture::SetHandler(nullptr);
        Clipboard::SetHandler(nullptr);
        ::unsetenv("TORIM_CACHE_DIR");
        fs::remove_all(folder_);
    }
    fs::path picture() const { return folder_ / "torim_screenshot.png"; }
    std::string notice() const { return menu().ShareNotice->NoticeText->text(); }
    void OpenPhotoMode() {
        StartRun();
        Frames(2);
        menu().Pause();
        menu().GoToPhotoMod();
        Frames(1);
    }

    fs::path folder_;
    int captures = 0;
    bool captureWorks = true;
    std::string clipboard;
};

TEST_F(Share, TheScoreLineNamesTheGameInFull) {
    Points_Manager::TotalSCORE = 12345;
    EXPECT_EQ(In_Game_Menu_Script::ShareMessage(), "I scored 12 345 points in TORIM – Minimal Arcade Game!");
}

TEST_F(Share, AScoreShareWritesThePictureAndCopiesTheText) {
    RunSetup setup;
    setup.totalScore = 12345;
    StartRun(setup);
    Frames(2);
    // Two taps in one frame start one share.
    menu().DoShare();
    menu().DoShare();
    // DoShare only marks the share as begun. The picture is taken in the next frame, which also
    // clears the mark, and the second call finds it set and adds nothing.
    EXPECT_TRUE(menu().StartShare);
    Frames(1);
    EXPECT_EQ(captures, 1);
    EXPECT_FALSE(menu().StartShare);
    int w = 0, h = 0;
    std::vector<uint8_t> rgb;
    ASSERT_TRUE(Png::ReadRgb(picture().string(), w, h, rgb));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(clipboard, "I scored 12 345 points in TORIM – Minimal Arcade Game! https://torim.game/");
    EXPECT_TRUE(menu().ShareNotice->gameObject()->activeSelf());
    EXPECT_NE(notice().find(picture().string()), std::string::npos);
    // The notice goes by itself.
    Frames(static_cast<int>((Notice_script::HoldSeconds + Notice_script::FadeSeconds) * 60) + 2);
    // The wait above is the hold and fade time at 60 frames a second, with two frames to spare.
    EXPECT_FALSE(menu().ShareNotice->gameObject()->activeSelf());
    // And the next share may start.
    menu().DoShare();
    Frames(1);
    EXPECT_EQ(captures, 2);
}

TEST_F(Share, APhotoHidesTheButtonsForThePictureAndBringsThemBack) {
    OpenPhotoMode();
    PhotoMod_Menu_script& p = *menu().PhotoModMenuScript;
    Tap(p.Photo_Button);
    EXPECT_EQ(captures, 1);
    EXPECT_TRUE(p.Photo_Button->activeSelf());
    EXPECT_TRUE(p.BackToPause->activeSelf());
    EXPECT_TRUE(p.Resume->activeSelf());
    // A photo has no score line, so the text is empty and the copy begins with the space that
    // joins it to the link.
    EXPECT_EQ(clipboard, " https://torim.game/");
    EXPECT_TRUE(fs::exists(picture()));
}

struct FailCase {
    const char* name;
    bool captureWorks;
    bool folderIsAFile;
};

class ShareFails : public Share, public ::testing::WithParamInterface<FailCase> {};

TEST_P(ShareFails, ClearsTheShareShowsTheInterfaceAndSaysSo) {
    captureWorks = GetParam().captureWorks;
    // A plain file at the folder's path makes it impossible to create the folder. It must be there
    // before the share starts.
    if (GetParam().folderIsAFile) std::ofstream(folder_.string()) << "not a folder";
    OpenPhotoMode();
    PhotoMod_Menu_script& p = *menu().PhotoModMenuScript;
    // Called directly and not through Tap, so the moment before the next frame can be seen, with
    // the buttons hidden and no picture yet.
    menu().DoPhoto();
    EXPECT_FALSE(p.Photo_Button->activeSelf()) << "hidden until the picture is taken";
    Frames(1);
    EXPECT_FALSE(menu().StartShare);
    EXPECT_TRUE(p.Photo_Button->activeSelf());
    EXPECT_TRUE(p.Resume->activeSelf());
    EXPECT_EQ(notice(), "The picture could not be saved");
    // The text may be copied only once the picture is written, so both failures, no capture and no
    // folder, must leave the clipboard untouched.
    EXPECT_TRUE(clipboard.empty()) << "nothing copied for a picture that is not there";
    EXPECT_FALSE(fs::exists(picture()));
    fs::remove_all(folder_);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShareFails,
                         ::testing::Values(FailCase{"NoScreen", false, false}, FailCase{"FolderCannotBeMade", true, true}));

}  // namespace
