// English: the game's own texts, and the language every other table follows
// row for row.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// A text is found by position alone: LType::Reset is 87, so the 88th entry, "RESET", is its text.
// The numbers at the line ends are only for the reader. Inserting a text in the middle would push
// each later one under the wrong key, for example "Best time" from 40 to 41, the key for total
// play time. Rows deduces the number of texts at compile time and wants kRows = 89 + 1 = 90. A
// forgotten comma joins two neighbouring literals into one, leaving 89. Two swapped texts keep the
// count at 90, so the count cannot reveal them.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_eng = Rows<Locally_Manager::kRows>({
    "RESTART",                                  // 0 restart
    "NEXT",                                     // 1 next
    "SHARE",                                    // 2 share
    "HOME",                                     // 3 home
    "MAIN MENU",                                // 4 main_menu
    "MUSIC",                                    // 5 music
    "",                                         // 6 music_on
    "",                                         // 7 music_off
    "RESUME",                                   // 8 resume
    "TAP TO CONTINUE",                          // 9 tap_to_continue
    "ON",                                       // 10 on
    "OFF",                                      // 11 off
    "TAP TO START",                             // 12 tap_start
    "SETTINGS",                                 // 13 settings
    "CREDITS",                                  // 14 credits
    "PAUSE POSITION",                           // 15 pause_position
    "LEFT",                                     // 16 left
    "RIGHT",                                    // 17 right
    "SENSITIVITY",                              // 18 sensitivity
    "JOYSTICK",                                 // 19 show_joy
    "PRIVACY POLITICS",                         // 20 privacy
    "BACK",                                     // 21 back
    "SHOW",                                     // 22 show
    "HIDE",                                     // 23 hide
    "Design and coding",                        // 24 design
    "Big thanks",                               // 25 big_thanks
    "Exit",                                     // 26 exit1
    "",                                         // 27 exit2
    "Are you sure you want to quit the game?",  // 28 exit_question
    "CANCEL",                                   // 29 cancel
    "REVIVE",                                   // 30 revive
    "",                                         // 31 reserved
    "END RUN",                                  // 32 end_run
    "Like the game?",                           // 33 like_game
    "This game is made by a single person.\nSo every rate means a lot to me.\nThanks for your support :)",  // 34
    "LATER",                                    // 35 later
    "RATE",                                     // 36 rate
    "I scored N points in TORIM!",              // 37 i_scored
    "",                                         // 38 points_in
    "STATS",                                    // 39 stats
    "Best time",                                // 40 MaxTotalTime
    "Total play time",                          // 41 CurrentPlayingTime
    "Average run time",                         // 42 MeanRunTime
    "Total runs",                               // 43 TotalRuns
    "Power-Ups collected",                      // 44 PoweUpsCollected
    "Health collected",                         // 45 HealthCollected
    "Total player hits",                        // 46 TotalPlayerHits
    "GALLERY",                                  // 47 Gallery
    "LANGUAGE",                                 // 48 Language
    "Thank you for playing my game!",           // 49 ThanksForPlaying
    "Bosses defeated",                          // 50 BossesDefeated
    "If you enjoy playing my game,\nwould you like to rate it or give feedback?\nThanks for your support :)",  // 51
    "VIBRATION",                                // 52 Vibration
    "SCREEN FLASHES",                           // 53 Flashes
    "PLAYER TRAIL",                             // 54 Trail
    "RESET PROGRESS",                           // 55 ResetProgress
    "Are you sure you want to reset your progress\nto the beginning? Your score will be lost!",  // 56
    "Confirm reset",                            // 57 Confirm_reset
    "Tap the buttons in the following order",   // 58 Tap_in_order
    "Reset complete",                           // 59 Reset_complete
    "Your progress has been reset",             // 60 Progress_has_been_reset
    "Follow me on Twitter",                     // 61 Twitter
    "I need your feedback",                     // 62 SurveyTitle
    "Would you be willing to answer a few questions?\nThis would help me making the game better.",  // 63
    "NO THANKS",                                // 64 No_thanks
    "BEGIN SURVEY",                             // 65 Survey
    "CONGRATULATIONS!\nYOU REACH MAX LEVEL!",   // 66 Congratulations
    "I AM EAGER TO HEAR YOUR FEEDBACK!",        // 67 Feedback
    "Challenges completed",                     // 68 Challenges
    "Skip",                                     // 69 Skip
    "Skip Challenge",                           // 70 SkipChallenge
    "Would you like to skip?",                  // 71 SkipQuestion
    "",                                         // 72 reserved
    "",                                         // 73 reserved
    "Are you sure?",                            // 74 AreYouSure
    "All this run's progress will be lost!",    // 75 ProgressLost
    "Tap for description",                      // 76 TapForDescription
    "",                                         // 77 reserved
    "",                                         // 78 reserved
    "",                                         // 79 reserved
    "",                                         // 80 reserved
    "",                                         // 81 reserved
    "MULTIPLAYER",                              // 82 Multipleer
    "Hold to upgrade Power-Up",                 // 83 HoldToUpgrade
    "PHOTO MOD",                                // 84 PhotoMod
    "You can pinch zoom and drag the camera",   // 85 YouCanZoom
    "You have unused points",                   // 86 YouHaveUnusedPoints
    "RESET",                                    // 87 Reset
    "DAILY RUN",                                // 88 DailyRun
    "Best runs",                                // 89 BestRuns
});

// The index is the challenge type, so GetChallengeNames(0) starts from "Survive N seconds", and a
// caller with the count 30 turns " N " into " 30 ", giving "Survive 30 seconds". The blanks belong
// to the token: they tell the count apart from a capital N inside a word, and they must come back
// with the number or the words run together. Each line holds the token once except 13, "Meet a
// boss", which has no count and passes through the replacement unchanged. Types 13 and 14 are
// separate lines for that reason: one boss is worded without a number.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_eng = Rows<Locally_Manager::kChallenges>({
    "Survive N seconds",                   // 0 holdout
    "Go N sec without taking damage",      // 1 without_damage
    "Collect N Power-Ups",                 // 2 collect_powerups
    "Collect N health",                    // 3 collect_health
    "Do not collect Power-Ups for N sec",  // 4 not_collect_powerups
    "Do not collect health for N sec",     // 5 not_collect_health
    "End run in less than N seconds",      // 6 fast_end_run
    "Get hit N times",                     // 7 touch_enemy
    "Touch a laser N times",               // 8 touch_laser
    "Touch a boss N times",                // 9 touch_boss
    "Touch a mine N times",                // 10 touch_mine
    "Touch a bomb N times",                // 11 touch_bomb
    "Trigger a mine N times",              // 12 activate_mine
    "Meet a boss",                         // 13 meet_boss
    "Meet N bosses",                       // 14 meet_bosses
    "Survive with one health for N sec",   // 15 survive_one_health
});
