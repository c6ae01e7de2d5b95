#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ClassState.h"
#include "platform/scene/Component.h"
#include "platform/services/Locale.h"

// Every text a player reads, in nine languages, and the one current language.
//
// The tables are constant data, complete from the start of the process. The
// current language is decided once per process by the first Locally_Manager
// created in any scene (from the stored "SLang" choice, else the system's
// language); every later one returns at once.
//
// Texts: a line break is "\n"; a count is " N " (capital N, one blank each
// side), which callers replace by the number framed by blanks, so a text that
// begins with the count begins with a blank. Look-ups out of range give "".
class Locally_Manager : public Component {
public:
    // The enumerator's name is also the code under which the choice is stored.
    enum class Languages : int32_t { eng = 0, rus = 1, fr = 2, ger = 3, span = 4, it = 5, pt = 6, ind = 7, tur = 8 };

    // Row keys of the main tables. Reserved rows hold nothing a screen shows,
    // but keep their places so every other row keeps its index.
    enum class LType : int32_t {
        restart = 0, next, share, home, main_menu, music, music_on, music_off, resume, tap_to_continue,
        on = 10, off, tap_start, settings, credits, pause_position, left, right, sensitivity, show_joy,
        privacy = 20, back, show, hide, design, big_thanks, exit1, exit2, exit_question, cancel,
        revive = 30, reserved_31, end_run, like_game, game_is_made_by, later, rate, i_scored, points_in, stats,
        MaxTotalTime = 40, CurrentPlayingTime, MeanRunTime, TotalRuns, PoweUpsCollected, HealthCollected,
        TotalPlayerHits, Gallery, Language, ThanksForPlaying,
        BossesDefeated = 50, If_you_enjoy_playing, Vibration, Flashes, Trail, ResetProgress, Are_you_sure_reset,
        Confirm_reset, Tap_in_order, Reset_complete,
        Progress_has_been_reset = 60, Twitter, SurveyTitle, SurveyQuestion, No_thanks, Survey, Congratulations,
        Feedback, Challenges, Skip,
        SkipChallenge = 70, SkipQuestion, reserved_72, reserved_73, AreYouSure, ProgressLost, TapForDescription,
        reserved_77, reserved_78, reserved_79,
        reserved_80 = 80, reserved_81, Multipleer, HoldToUpgrade, PhotoMod, YouCanZoom, YouHaveUnusedPoints, Reset,
        DailyRun, BestRuns,
    };

    static constexpr int kLanguages = static_cast<int>(Languages::tur) + 1;
    static constexpr int kRows = static_cast<int>(LType::BestRuns) + 1;  // main table rows, one per LType
    static constexpr int kChallenges = 16;    // challenge lines, one per challenge type
    static constexpr int kDescriptions = 19;  // gallery description names
    using MainTable = std::array<std::string_view, kRows>;
    using ChallengeTable = std::array<std::string_view, kChallenges>;

private:
    // Class-wide values; ResetAllClassState() puts them back to these defaults.
    struct ClassWide {
        bool isInitialized = false;
        Languages current_language = Languages::eng;
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& isInitialized = state_.value.isInitialized;
    // Written by the language choice and by the settings' language page.
    static inline Languages& current_language = state_.value.current_language;

    static const MainTable Locally_eng, Locally_rus, Locally_fr, Locally_ger, Locally_span, Locally_it, Locally_pt,
        Locally_ind, Locally_tur;
    // Indexed by the challenge type.
    static const ChallengeTable ChallengesNames_eng, ChallengesNames_rus, ChallengesNames_fr, ChallengesNames_ger,
        ChallengesNames_span, ChallengesNames_it, ChallengesNames_pt, ChallengesNames_ind, ChallengesNames_tur;
    // [entry][language]: 0 the kind label, 1..3 the kinds, 4..5 the value labels,
    // 6 + unit type the unit names.
    static const std::array<std::array<std::string_view, kLanguages>, kDescriptions> DescriptionsNames;
    // The note on the language page that the translations are the author's own, in language order.
    static const std::array<std::string_view, kLanguages> TempLangNote;

    // Row `locallyType` of the current language; "" for a language or row out of range.
    static std::string GetLocally(LType locallyType);
    // Challenge line `challengeType` of the current language; "" out of range.
    static std::string GetChallengeNames(int challengeType);
    // Description name `row` in the current language's column; "" out of range.
    static std::string GetDescriptionsNames(int row);
    static bool IsNotDefaultLanguage() { return current_language != Languages::eng; }

    // The tables of `language`; null outside eng..tur.
    static const MainTable* MainTableOf(Languages language);
    static const ChallengeTable* ChallengeTableOf(Languages language);

    // "eng", "rus", ...; "" outside eng..tur.
    static std::string_view LanguageCode(Languages language);
    // The language stored under exactly `code` (case matters); none for any other text.
    static std::optional<Languages> LanguageFromCode(std::string_view code);
    static Languages LanguageForSystem(SystemLanguage system);

    // Once per process: the stored choice when there is one (an unknown code
    // gives English and is left as it is), else the system's language, which
    // is not stored, so the app follows the system until the player picks.
    static void ChooseLanguage();

    void Awake() override { ChooseLanguage(); }
};
