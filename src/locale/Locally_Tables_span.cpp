// Spanish (Spain). The player is addressed with "tú".
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Defines the Spanish wording as data that is complete before the program starts, with interface
// lines in one table and challenge lines in the other. The sizes come from Locally_Manager as
// kRows and kChallenges, not from counting the lists here, so a new line concerns that constant
// and the same position in the other languages as well as this list. Accented letters and the
// opening marks ¿ and ¡ lie outside ASCII. The file therefore has to be saved in the encoding the
// compiler expects, or the wrong bytes end up in the tables without any change to the visible
// code.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_span = Rows<Locally_Manager::kRows>({
    "REINICIAR",                                     // 0
    "SIGUIENTE",                                     // 1
    "COMPARTIR",                                     // 2
    "INICIO",                                        // 3
    "MENÚ PRINCIPAL",                                // 4
    "MÚSICA",                                        // 5
    "",                                              // 6
    "",                                              // 7
    "REANUDAR",                                      // 8
    "TOCA PARA CONTINUAR",                           // 9
    "ACTIVADO",                                      // 10
    "DESACTIVADO",                                   // 11
    "TOCA PARA EMPEZAR",                             // 12
    "AJUSTES",                                       // 13
    "CRÉDITOS",                                      // 14
    "POSICIÓN DE LA PAUSA",                          // 15
    "IZQUIERDA",                                     // 16
    "DERECHA",                                       // 17
    "SENSIBILIDAD",                                  // 18
    "JOYSTICK",                                      // 19
    "POLÍTICA DE PRIVACIDAD",                        // 20
    "ATRÁS",                                         // 21
    "MOSTRAR",                                       // 22
    "OCULTAR",                                       // 23
    "Diseño y programación",                         // 24
    "Muchas gracias",                                // 25
    "Salir",                                         // 26
    "",                                              // 27
    "¿Seguro que quieres salir del juego?",          // 28
    "CANCELAR",                                      // 29
    "REVIVIR",                                       // 30
    "",                                              // 31
    "TERMINAR PARTIDA",                              // 32
    "¿Te gusta el juego?",                           // 33
    "Este juego lo ha hecho una sola persona.\nAsí que cada valoración significa mucho para mí.\n¡Gracias por tu apoyo! :)",  // 34
    "MÁS TARDE",                                     // 35
    "VALORAR",                                       // 36
    "¡He conseguido N puntos en TORIM!",             // 37
    "",                                              // 38
    "ESTADÍSTICAS",                                  // 39
    "Mejor tiempo",                                  // 40
    "Tiempo total de juego",                         // 41
    "Duración media de partida",                     // 42
    "Partidas totales",                              // 43
    "Potenciadores recogidos",                       // 44
    "Vidas recogidas",                               // 45
    "Golpes recibidos",                              // 46
    "GALERÍA",                                       // 47
    "IDIOMA",                                        // 48
    "¡Gracias por jugar a mi juego!",                // 49
    "Jefes derrotados",                              // 50
    "Si te gusta jugar a mi juego,\n¿te gustaría valorarlo o darme tu opinión?\n¡Gracias por tu apoyo! :)",  // 51
    "VIBRACIÓN",                                     // 52
    "DESTELLOS DE PANTALLA",                         // 53
    "ESTELA DEL JUGADOR",                            // 54
    "REINICIAR PROGRESO",                            // 55
    "¿Seguro que quieres reiniciar tu progreso\ndesde el principio? ¡Perderás tu puntuación!",  // 56
    "Confirmar reinicio",                            // 57
    "Toca los botones en el siguiente orden",        // 58
    "Reinicio completado",                           // 59
    "Tu progreso se ha reiniciado",                  // 60
    "Sígueme en Twitter",                            // 61
    "Necesito tu opinión",                           // 62
    "¿Te importaría responder unas preguntas?\nMe ayudaría a mejorar el juego.",  // 63
    "NO, GRACIAS",                                   // 64
    "EMPEZAR ENCUESTA",                              // 65
    "¡ENHORABUENA!\n¡HAS ALCANZADO EL NIVEL MÁXIMO!",  // 66
    "¡ESTOY DESEANDO CONOCER TU OPINIÓN!",           // 67
    "Desafíos completados",                          // 68
    "Saltar",                                        // 69
    "Saltar desafío",                                // 70
    "¿Quieres saltarlo?",                            // 71
    "",                                              // 72
    "",                                              // 73
    "¿Estás seguro?",                                // 74
    "¡Se perderá todo el progreso de esta partida!",  // 75
    "Toca para ver la descripción",                  // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MULTIJUGADOR",                                  // 82
    "Mantén pulsado para mejorar el potenciador",    // 83
    "MODO FOTO",                                     // 84
    "Pellizca para hacer zoom y arrastra la cámara",  // 85
    "Tienes puntos sin usar",                        // 86
    "REINICIAR",                                     // 87
    "PARTIDA DEL DÍA",                               // 88
    "Mejores partidas",                              // 89
});

// Each text is a whole sentence with the count inside it, because the place of the number depends
// on the language: row 7 is "Recibe N golpes" here and " N kez hasar al" in Turkish. Rows 4 and 5
// start with "No", so their first capital N is not the count; with 45, row 5 becomes "No recojas
// vidas durante 45 s". The unit is part of the text, spelled out in rows 0 and 6 and shortened to
// "s" in 1, 4, 5 and 15. A duration must therefore be given in seconds: two minutes go in as 120,
// not 2.
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_span = Rows<Locally_Manager::kChallenges>({
    "Sobrevive N segundos",                          // 0
    "Aguanta N s sin recibir daño",                  // 1
    "Recoge N potenciadores",                        // 2
    "Recoge N vidas",                                // 3
    "No recojas potenciadores durante N s",          // 4
    "No recojas vidas durante N s",                  // 5
    "Termina la partida en menos de N segundos",     // 6
    "Recibe N golpes",                               // 7
    "Toca un láser N veces",                         // 8
    "Toca a un jefe N veces",                        // 9
    "Toca una mina N veces",                         // 10
    "Toca una bomba N veces",                        // 11
    "Activa una mina N veces",                       // 12
    "Encuentra a un jefe",                           // 13
    "Encuentra a N jefes",                           // 14
    "Sobrevive con una sola vida durante N s",       // 15
});
