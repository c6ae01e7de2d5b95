// Italian. The player is addressed with "tu".
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Supplies the Italian text as two constant tables, one for general interface lines and one for
// challenge descriptions. Each braced list passes through Rows, sized by a constant from
// Locally_Manager, and the result is only read afterwards. The rows carry no key, so a line is
// identified by its position alone, and that position has to mean the same thing in the
// Portuguese, Spanish and Turkish tables too. Because both definitions are constinit, the compiler
// must finish them itself: no start-up code fills them, no call order is needed, and static
// objects elsewhere can read the text while they are being constructed.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_it = Rows<Locally_Manager::kRows>({
    "RICOMINCIA",                                    // 0
    "AVANTI",                                        // 1
    "CONDIVIDI",                                     // 2
    "HOME",                                          // 3
    "MENU PRINCIPALE",                               // 4
    "MUSICA",                                        // 5
    "",                                              // 6
    "",                                              // 7
    "RIPRENDI",                                      // 8
    "TOCCA PER CONTINUARE",                          // 9
    "ATTIVATO",                                      // 10
    "DISATTIVATO",                                   // 11
    "TOCCA PER INIZIARE",                            // 12
    "IMPOSTAZIONI",                                  // 13
    "RICONOSCIMENTI",                                // 14
    "POSIZIONE DELLA PAUSA",                         // 15
    "SINISTRA",                                      // 16
    "DESTRA",                                        // 17
    "SENSIBILITÀ",                                   // 18
    "JOYSTICK",                                      // 19
    "INFORMATIVA SULLA PRIVACY",                     // 20
    "INDIETRO",                                      // 21
    "MOSTRA",                                        // 22
    "NASCONDI",                                      // 23
    "Design e programmazione",                       // 24
    "Un grazie speciale",                            // 25
    "Esci",                                          // 26
    "",                                              // 27
    "Sei sicuro di voler uscire dal gioco?",         // 28
    "ANNULLA",                                       // 29
    "RINASCI",                                       // 30
    "",                                              // 31
    "TERMINA PARTITA",                               // 32
    "Ti piace il gioco?",                            // 33
    "Questo gioco è stato creato da una sola persona.\nPer questo ogni valutazione per me conta molto.\nGrazie per il tuo supporto :)",  // 34
    "PIÙ TARDI",                                     // 35
    "VALUTA",                                        // 36
    "Ho segnato N punti in TORIM!",                  // 37
    "",                                              // 38
    "STATISTICHE",                                   // 39
    "Miglior tempo",                                 // 40
    "Tempo di gioco totale",                         // 41
    "Durata media di una partita",                   // 42
    "Partite totali",                                // 43
    "Power-Up raccolti",                             // 44
    "Vite raccolte",                                 // 45
    "Colpi subiti",                                  // 46
    "GALLERIA",                                      // 47
    "LINGUA",                                        // 48
    "Grazie per aver giocato al mio gioco!",         // 49
    "Boss sconfitti",                                // 50
    "Se ti piace giocare al mio gioco,\nti andrebbe di valutarlo o di lasciarmi un commento?\nGrazie per il tuo supporto :)",  // 51
    "VIBRAZIONE",                                    // 52
    "LAMPI DELLO SCHERMO",                           // 53
    "SCIA DEL GIOCATORE",                            // 54
    "AZZERA I PROGRESSI",                            // 55
    "Sei sicuro di voler azzerare i tuoi progressi\ne ricominciare da capo? Il tuo punteggio andrà perso!",  // 56
    "Conferma l'azzeramento",                        // 57
    "Tocca i pulsanti nel seguente ordine",          // 58
    "Azzeramento completato",                        // 59
    "I tuoi progressi sono stati azzerati",          // 60
    "Seguimi su Twitter",                            // 61
    "Ho bisogno del tuo parere",                     // 62
    "Ti andrebbe di rispondere ad alcune domande?\nMi aiuterebbe a migliorare il gioco.",  // 63
    "NO, GRAZIE",                                    // 64
    "INIZIA IL SONDAGGIO",                           // 65
    "CONGRATULAZIONI!\nHAI RAGGIUNTO IL LIVELLO MASSIMO!",  // 66
    "NON VEDO L'ORA DI SENTIRE IL TUO PARERE!",      // 67
    "Sfide completate",                              // 68
    "Salta",                                         // 69
    "Salta la sfida",                                // 70
    "Vuoi saltare?",                                 // 71
    "",                                              // 72
    "",                                              // 73
    "Sei sicuro?",                                   // 74
    "Tutti i progressi di questa partita andranno persi!",  // 75
    "Tocca per la descrizione",                      // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MULTIGIOCATORE",                                // 82
    "Tieni premuto per potenziare il Power-Up",      // 83
    "MODALITÀ FOTO",                                 // 84
    "Puoi zoomare con due dita e trascinare la telecamera",  // 85
    "Hai punti non utilizzati",                      // 86
    "RESETTA",                                       // 87
    "PARTITA DEL GIORNO",                            // 88
    "Migliori partite",                              // 89
});

// A capital N between two blanks marks where a number belongs: with 30, row 0 reads "Sopravvivi
// per 30 secondi". The blanks matter, because rows 4 and 5 begin with "Non", where the first
// capital N is part of a word and the count comes later, in "per N s". Row 13 has no N, as it asks
// for a single boss, while row 14 asks for a number of them, so code that fills in a count has to
// accept a row without a place for it. "Power-Up" and "boss" are also the words in rows 44 and 50
// of the main table; rename them in both.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_it = Rows<Locally_Manager::kChallenges>({
    "Sopravvivi per N secondi",                      // 0
    "Resisti N s senza subire danni",                // 1
    "Raccogli N Power-Up",                           // 2
    "Raccogli N vite",                               // 3
    "Non raccogliere Power-Up per N s",              // 4
    "Non raccogliere vite per N s",                  // 5
    "Termina la partita in meno di N secondi",       // 6
    "Fatti colpire N volte",                         // 7
    "Tocca un laser N volte",                        // 8
    "Tocca un boss N volte",                         // 9
    "Tocca una mina N volte",                        // 10
    "Tocca una bomba N volte",                       // 11
    "Attiva una mina N volte",                       // 12
    "Incontra un boss",                              // 13
    "Incontra N boss",                               // 14
    "Sopravvivi con una sola vita per N s",          // 15
});
