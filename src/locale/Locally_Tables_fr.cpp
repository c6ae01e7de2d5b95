// French. Punctuation follows the given rows, with no blank before ! and ?.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Entries 6, 7, 27, 31, 38, 72, 73 and 77 to 81 are empty here exactly as in English; removing one
// would shift all that follow. A look-up of such a row gives "", the same result as a key out of
// range, so a caller cannot tell the two apart. Line breaks also match English row for row: two in
// 34 and 51, one in 56, 63 and 66. Accented capitals are written out in the text. In UTF-8 each
// takes two bytes, so "ACTIVÉ" is six letters but seven bytes, and size() must not be used as a
// letter count.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_fr = Rows<Locally_Manager::kRows>({
    "REDEMARRER",                                    // 0
    "SUIVANT",                                       // 1
    "PARTAGER",                                      // 2
    "ACCUEIL",                                       // 3
    "MENU PRINCIPAL",                                // 4
    "MUSIQUE",                                       // 5
    "",                                              // 6
    "",                                              // 7
    "REPRENDRE",                                     // 8
    "TOUCHEZ POUR CONTINUER",                        // 9
    "ACTIVÉ",                                        // 10
    "DÉSACTIVÉ",                                     // 11
    "TOUCHEZ POUR COMMENCER",                        // 12
    "PARAMÈTRES",                                    // 13
    "CRÉDITS",                                       // 14
    "POSITION DE LA PAUSE",                          // 15
    "GAUCHE",                                        // 16
    "DROITE",                                        // 17
    "SENSIBILITÉ",                                   // 18
    "JOYSTICK",                                      // 19
    "POLITIQUE DE CONFIDENTIALITÉ",                  // 20
    "RETOUR",                                        // 21
    "AFFICHER",                                      // 22
    "MASQUER",                                       // 23
    "Conception et programmation",                   // 24
    "Un grand merci",                                // 25
    "Quitter",                                       // 26
    "",                                              // 27
    "Voulez-vous vraiment quitter le jeu?",          // 28
    "ANNULER",                                       // 29
    "RESSUSCITER",                                   // 30
    "",                                              // 31
    "TERMINER LA PARTIE",                            // 32
    "Vous aimez le jeu?",                            // 33
    "Ce jeu a été créé par une seule personne.\nChaque note compte donc beaucoup pour moi.\nMerci pour votre soutien :)",  // 34
    "PLUS TARD",                                     // 35
    "NOTER",                                         // 36
    "J'ai marqué N points dans TORIM!",              // 37
    "",                                              // 38
    "STATISTIQUES",                                  // 39
    "Meilleur temps",                                // 40
    "Temps de jeu total",                            // 41
    "Durée moyenne d'une partie",                    // 42
    "Parties jouées",                                // 43
    "Bonus ramassés",                                // 44
    "Vies ramassées",                                // 45
    "Coups reçus",                                   // 46
    "GALERIE",                                       // 47
    "LANGUE",                                        // 48
    "Merci d'avoir joué à mon jeu!",                 // 49
    "Boss vaincus",                                  // 50
    "Si vous aimez jouer à mon jeu,\nvoulez-vous le noter ou me donner votre avis?\nMerci pour votre soutien :)",  // 51
    "VIBRATIONS",                                    // 52
    "FLASHS DE L'ÉCRAN",                             // 53
    "TRAÎNÉE DU JOUEUR",                             // 54
    "RÉINITIALISER LA PROGRESSION",                  // 55
    "Voulez-vous vraiment remettre votre progression\nà zéro? Votre score sera perdu!",  // 56
    "Confirmer la réinitialisation",                 // 57
    "Touchez les boutons dans l'ordre suivant",      // 58
    "Réinitialisation terminée",                     // 59
    "Votre progression a été réinitialisée",         // 60
    "Suivez-moi sur Twitter",                        // 61
    "J'ai besoin de votre avis",                     // 62
    "Accepteriez-vous de répondre à quelques questions?\nCela m'aiderait à améliorer le jeu.",  // 63
    "NON MERCI",                                     // 64
    "COMMENCER LE SONDAGE",                          // 65
    "FÉLICITATIONS!\nVOUS AVEZ ATTEINT LE NIVEAU MAX!",  // 66
    "J'AI HÂTE DE CONNAÎTRE VOTRE AVIS!",            // 67
    "Défis relevés",                                 // 68
    "Passer",                                        // 69
    "Passer le défi",                                // 70
    "Voulez-vous passer?",                           // 71
    "",                                              // 72
    "",                                              // 73
    "Vous êtes sûr?",                                // 74
    "Toute la progression de cette partie sera perdue!",  // 75
    "Touchez pour voir la description",              // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MULTIJOUEUR",                                   // 82
    "Maintenez pour améliorer le bonus",             // 83
    "MODE PHOTO",                                    // 84
    "Pincez pour zoomer et faites glisser la caméra",  // 85
    "Vous avez des points non utilisés",             // 86
    "RÉINITIALISER",                                 // 87
    "COURSE DU JOUR",                                // 88
    "Meilleures parties",                            // 89
});

// The order is that of the English lines, because the same challenge type indexes every language.
// Seconds are shortened to "s" in 1, 4, 5 and 15, where the count stands between blanks as
// elsewhere: type 1 with 20 becomes "Tenez 20 s sans subir de dégâts". Writing "Ns" without the
// blank would hide the token from the replacement and show the letter to the player. Type 14 needs
// no plural ending, since "boss" is the same for one or many. Type 13 has no token and is shown as
// it stands.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_fr = Rows<Locally_Manager::kChallenges>({
    "Survivez N secondes",                        // 0
    "Tenez N s sans subir de dégâts",             // 1
    "Ramassez N bonus",                           // 2
    "Ramassez N vies",                            // 3
    "Ne ramassez aucun bonus pendant N s",        // 4
    "Ne ramassez aucune vie pendant N s",         // 5
    "Terminez la partie en moins de N secondes",  // 6
    "Faites-vous toucher N fois",                 // 7
    "Touchez un laser N fois",                    // 8
    "Touchez un boss N fois",                     // 9
    "Touchez une mine N fois",                    // 10
    "Touchez une bombe N fois",                   // 11
    "Déclenchez une mine N fois",                 // 12
    "Rencontrez un boss",                         // 13
    "Rencontrez N boss",                          // 14
    "Survivez avec une seule vie pendant N s",    // 15
});
