// German. The player is addressed with "Sie", as in the given rows; challenge
// lines are written as tasks ("N Sekunden überleben"), so several begin with
// the count.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// The views point at string literals, which live as long as the process, so the table owns nothing
// and frees nothing. With constinit the table is filled before any dynamic initializer runs, so
// static objects in other source files may read it in any order. GetLocally hands out a
// std::string, so a caller changing its text leaves the table untouched. Row 37 is the one main
// row with a count: 120 gives "Ich habe 120 Punkte in" and so on. German often runs longer than
// English: row 9 has 27 characters against 15, so the English width is no guide for a label.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_ger = Rows<Locally_Manager::kRows>({
    "NEUSTART",                                      // 0
    "WEITER",                                        // 1
    "TEILEN",                                        // 2
    "MENÜ",                                          // 3
    "HAUPTMENÜ",                                     // 4
    "MUSIK",                                         // 5
    "",                                              // 6
    "",                                              // 7
    "FORTSETZEN",                                    // 8
    "TIPPEN SIE, UM FORTZUFAHREN",                   // 9
    "AN",                                            // 10
    "AUS",                                           // 11
    "TIPPEN SIE, UM ZU STARTEN",                     // 12
    "EINSTELLUNGEN",                                 // 13
    "MITWIRKENDE",                                   // 14
    "PAUSE-POSITION",                                // 15
    "LINKS",                                         // 16
    "RECHTS",                                        // 17
    "EMPFINDLICHKEIT",                               // 18
    "JOYSTICK",                                      // 19
    "DATENSCHUTZERKLÄRUNG",                          // 20
    "ZURÜCK",                                        // 21
    "ZEIGEN",                                        // 22
    "VERBERGEN",                                     // 23
    "Design und Programmierung",                     // 24
    "Vielen Dank",                                   // 25
    "Beenden",                                       // 26
    "",                                              // 27
    "Möchten Sie das Spiel wirklich beenden?",       // 28
    "ABBRECHEN",                                     // 29
    "WIEDERBELEBEN",                                 // 30
    "",                                              // 31
    "RUNDE BEENDEN",                                 // 32
    "Gefällt Ihnen das Spiel?",                      // 33
    "Dieses Spiel wurde von einer einzigen Person gemacht.\nDeshalb bedeutet mir jede Bewertung sehr viel.\nDanke für Ihre Unterstützung :)",  // 34
    "SPÄTER",                                        // 35
    "BEWERTEN",                                      // 36
    "Ich habe N Punkte in TORIM erzielt!",           // 37
    "",                                              // 38
    "STATISTIK",                                     // 39
    "Bestzeit",                                      // 40
    "Gesamtspielzeit",                               // 41
    "Durchschnittliche Rundenzeit",                  // 42
    "Runden insgesamt",                              // 43
    "Gesammelte Power-Ups",                          // 44
    "Gesammelte Leben",                              // 45
    "Erlittene Treffer",                             // 46
    "GALERIE",                                       // 47
    "SPRACHE",                                       // 48
    "Danke, dass Sie mein Spiel gespielt haben!",    // 49
    "Besiegte Bosse",                                // 50
    "Wenn Ihnen mein Spiel gefällt,\nmöchten Sie es bewerten oder mir Feedback geben?\nDanke für Ihre Unterstützung :)",  // 51
    "VIBRATION",                                     // 52
    "BILDSCHIRMBLITZE",                              // 53
    "SPIELERSPUR",                                   // 54
    "FORTSCHRITT ZURÜCKSETZEN",                      // 55
    "Möchten Sie Ihren Fortschritt wirklich\nauf den Anfang zurücksetzen? Ihre Punkte gehen verloren!",  // 56
    "Zurücksetzen bestätigen",                       // 57
    "Tippen Sie die Tasten in dieser Reihenfolge an",  // 58
    "Zurücksetzen abgeschlossen",                    // 59
    "Ihr Fortschritt wurde zurückgesetzt",           // 60
    "Folgen Sie mir auf Twitter",                    // 61
    "Ich brauche Ihr Feedback",                      // 62
    "Wären Sie bereit, ein paar Fragen zu beantworten?\nDas würde mir helfen, das Spiel besser zu machen.",  // 63
    "NEIN DANKE",                                    // 64
    "UMFRAGE STARTEN",                               // 65
    "GLÜCKWUNSCH!\nSIE HABEN DAS HÖCHSTE LEVEL ERREICHT!",  // 66
    "ICH BIN GESPANNT AUF IHR FEEDBACK!",            // 67
    "Abgeschlossene Herausforderungen",              // 68
    "Überspringen",                                  // 69
    "Herausforderung überspringen",                  // 70
    "Möchten Sie überspringen?",                     // 71
    "",                                              // 72
    "",                                              // 73
    "Sind Sie sicher?",                              // 74
    "Der gesamte Fortschritt dieser Runde geht verloren!",  // 75
    "Tippen für Beschreibung",                       // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MEHRSPIELER",                                   // 82
    "Halten, um das Power-Up zu verbessern",         // 83
    "FOTOMODUS",                                     // 84
    "Sie können mit zwei Fingern zoomen und die Kamera ziehen",  // 85
    "Sie haben ungenutzte Punkte",                   // 86
    "RESET",                                         // 87
    "TAGESLAUF",                                     // 88
    "Beste Läufe",                                   // 89
});

// The leading blank in 0 to 5, 7, 14 and 15 is part of the token, not stray spacing. The
// replacement looks for " N " with both blanks; trimmed to "N Sekunden überleben", type 0 would
// not match and the player would see the letter N. With 30 it becomes " 30 Sekunden überleben", so
// the finished text still begins with a blank, which a caller that joins or aligns it has to
// expect. Types 6 and 8 to 12 have the count inside the sentence: type 8 with 10 gives "Einen
// Laser 10 Mal berühren". Type 13 has no count at all.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_ger = Rows<Locally_Manager::kChallenges>({
    " N Sekunden überleben",                    // 0
    " N Sek. ohne Schaden überstehen",          // 1
    " N Power-Ups sammeln",                     // 2
    " N Leben sammeln",                         // 3
    " N Sek. keine Power-Ups sammeln",          // 4
    " N Sek. keine Leben sammeln",              // 5
    "Runde in weniger als N Sekunden beenden",  // 6
    " N Mal getroffen werden",                  // 7
    "Einen Laser N Mal berühren",               // 8
    "Einen Boss N Mal berühren",                // 9
    "Eine Mine N Mal berühren",                 // 10
    "Eine Bombe N Mal berühren",                // 11
    "Eine Mine N Mal auslösen",                 // 12
    "Einem Boss begegnen",                      // 13
    " N Bossen begegnen",                        // 14
    " N Sek. mit nur einem Leben überleben",    // 15
});
