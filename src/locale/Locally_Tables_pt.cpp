// Portuguese (Brazil), as the given rows are.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

using Locally_Rows::Rows;

// Holds the Brazilian Portuguese wording, split into a large table for menus, dialogs and
// statistics and a small one for challenges. Rows turns each braced list into a finished table
// during compilation, and constinit makes the build fail if that stops being possible. Without
// that keyword, a change to Rows could quietly turn these into objects filled at start-up, in an
// order that C++ does not fix between source files. The two tables are numbered independently from
// 0: row 3 is "INÍCIO" in the first and "Colete N vidas" in the second, so an index means
// something only together with its table.
constinit const Locally_Manager::MainTable Locally_Manager::Locally_pt = Rows<Locally_Manager::kRows>({
    "REINICIAR",                                     // 0
    "PRÓXIMO",                                       // 1
    "COMPARTILHAR",                                  // 2
    "INÍCIO",                                        // 3
    "MENU PRINCIPAL",                                // 4
    "MÚSICA",                                        // 5
    "",                                              // 6
    "",                                              // 7
    "CONTINUAR",                                     // 8
    "TOQUE PARA CONTINUAR",                          // 9
    "ATIVADO",                                       // 10
    "DESATIVADO",                                    // 11
    "TOQUE PARA INICIAR",                            // 12
    "CONFIGURAÇÕES",                                 // 13
    "CRÉDITOS",                                      // 14
    "POSIÇÃO DA PAUSA",                              // 15
    "ESQUERDA",                                      // 16
    "DIREITA",                                       // 17
    "SENSIBILIDADE",                                 // 18
    "JOYSTICK",                                      // 19
    "POLÍTICA DE PRIVACIDADE",                       // 20
    "VOLTAR",                                        // 21
    "MOSTRAR",                                       // 22
    "OCULTAR",                                       // 23
    "Design e programação",                          // 24
    "Muito obrigado",                                // 25
    "Sair",                                          // 26
    "",                                              // 27
    "Tem certeza de que deseja sair do jogo?",       // 28
    "CANCELAR",                                      // 29
    "REVIVER",                                       // 30
    "",                                              // 31
    "ENCERRAR PARTIDA",                              // 32
    "Gostou do jogo?",                               // 33
    "Este jogo foi feito por uma única pessoa.\nPor isso, cada avaliação significa muito para mim.\nObrigado pelo seu apoio :)",  // 34
    "MAIS TARDE",                                    // 35
    "AVALIAR",                                       // 36
    "Fiz N pontos no TORIM!",                        // 37
    "",                                              // 38
    "ESTATÍSTICAS",                                  // 39
    "Melhor tempo",                                  // 40
    "Tempo total de jogo",                           // 41
    "Duração média da partida",                      // 42
    "Total de partidas",                             // 43
    "Power-Ups coletados",                           // 44
    "Vidas coletadas",                               // 45
    "Golpes sofridos",                               // 46
    "GALERIA",                                       // 47
    "IDIOMA",                                        // 48
    "Obrigado por jogar o meu jogo!",                // 49
    "Chefes derrotados",                             // 50
    "Se você gosta de jogar o meu jogo,\ngostaria de avaliá-lo ou deixar sua opinião?\nObrigado pelo seu apoio :)",  // 51
    "VIBRAÇÃO",                                      // 52
    "FLASHES NA TELA",                               // 53
    "RASTRO DO JOGADOR",                             // 54
    "REINICIAR PROGRESSO",                           // 55
    "Tem certeza de que deseja reiniciar seu progresso\ne voltar ao começo? Sua pontuação será perdida!",  // 56
    "Confirmar reinício",                            // 57
    "Toque nos botões na seguinte ordem",            // 58
    "Reinício concluído",                            // 59
    "Seu progresso foi reiniciado",                  // 60
    "Siga-me no Twitter",                            // 61
    "Preciso da sua opinião",                        // 62
    "Você estaria disposto a responder algumas perguntas?\nIsso me ajudaria a melhorar o jogo.",  // 63
    "NÃO, OBRIGADO",                                 // 64
    "INICIAR PESQUISA",                              // 65
    "PARABÉNS!\nVOCÊ ATINGIU O NÍVEL MÁXIMO!",       // 66
    "ESTOU ANSIOSO PARA OUVIR SUA OPINIÃO!",         // 67
    "Desafios concluídos",                           // 68
    "Pular",                                         // 69
    "Pular desafio",                                 // 70
    "Deseja pular?",                                 // 71
    "",                                              // 72
    "",                                              // 73
    "Tem certeza?",                                  // 74
    "Todo o progresso desta partida será perdido!",  // 75
    "Toque para ver a descrição",                    // 76
    "",                                              // 77
    "",                                              // 78
    "",                                              // 79
    "",                                              // 80
    "",                                              // 81
    "MULTIJOGADOR",                                  // 82
    "Segure para melhorar o Power-Up",               // 83
    "MODO FOTO",                                     // 84
    "Você pode aproximar com os dedos e arrastar a câmera",  // 85
    "Você tem pontos não utilizados",                // 86
    "REINICIAR",                                     // 87
    "PARTIDA DO DIA",                                // 88
    "Melhores partidas",                             // 89
});

// Row by row these are the same tasks as in the other languages, so reordering them here alone
// would describe the wrong task: with 10 and 11 swapped, Portuguese would name a bomb where
// Italian names a mine. Rows 4 and 5 open with "Não", whose N is not the count. Replacing each
// capital N with 20 would turn row 5 into "20ão colete vidas por 20 s"; matching an N with a blank
// on both sides finds the count alone. Nouns after the count are plural, which suits numbers above
// 1, and row 13 words the single case separately as "um chefe".
constinit const Locally_Manager::ChallengeTable Locally_Manager::ChallengesNames_pt = Rows<Locally_Manager::kChallenges>({
    "Sobreviva por N segundos",                      // 0
    "Fique N s sem sofrer dano",                     // 1
    "Colete N Power-Ups",                            // 2
    "Colete N vidas",                                // 3
    "Não colete Power-Ups por N s",                  // 4
    "Não colete vidas por N s",                      // 5
    "Encerre a partida em menos de N segundos",      // 6
    "Seja atingido N vezes",                         // 7
    "Toque em um laser N vezes",                     // 8
    "Toque em um chefe N vezes",                     // 9
    "Toque em uma mina N vezes",                     // 10
    "Toque em uma bomba N vezes",                    // 11
    "Ative uma mina N vezes",                        // 12
    "Encontre um chefe",                             // 13
    "Encontre N chefes",                             // 14
    "Sobreviva com uma só vida por N s",             // 15
});
