// The gallery's description names, one row per entry and one column per
// language, and the translation note of the language page.
#include "locale/Locally_Manager.h"
#include "locale/Locally_Rows.h"

namespace {
using Row = std::array<std::string_view, Locally_Manager::kLanguages>;
}

// Columns: eng, rus, fr, ger, span, it, pt, ind, tur.
constinit const std::array<Row, Locally_Manager::kDescriptions> Locally_Manager::DescriptionsNames =
    Exactly<Locally_Manager::kDescriptions, Row>({
    {"Type", "Тип", "Type", "Typ", "Tipo", "Tipo", "Tipo", "Jenis", "Tür"},                              // 0 kind label
    {"Enemy", "Враг", "Ennemi", "Gegner", "Enemigo", "Nemico", "Inimigo", "Musuh", "Düşman"},            // 1
    {"Environment", "Окружение", "Environnement", "Umgebung", "Entorno", "Ambiente", "Ambiente", "lingkungan",
     "Çevre"},                                                                                             // 2
    {"Boss", "Босс", "Boss", "Boss", "Jefe", "Boss", "Chefe", "Bos", "Boss"},                            // 3
    {"Health", "Жизней", "Vies", "Leben", "Salud", "Vita", "Vidas", "Nyawa", "Canlar"},                  // 4 value label
    {"Mass", "Масса", "Masse", "Masse", "Masa", "Massa", "Massa", "Massa", "Kütle"},                     // 5 value label
    {"Square", "Квадрат", "Carré", "Quadrat", "Cuadrado", "Quadrato", "Quadrado", "Kotak", "Kare"},      // 6 units from here
    {"Bomb", "Бомба", "Bombe", "Bombe", "Bomba", "Bomba", "Bomba", "Bom", "Bomba"},                      // 7
    {"Trifire", "Trifire", "Trifire", "Trifire", "Trifire", "Trifire", "Trifire", "Trifire", "Trifire"},  // 8
    {"Mine", "Мина", "Mine", "Mine", "Mina", "Mina", "Mina", "Ranjau", "Mina"},                          // 9
    {"Phaser", "Фэйзер", "Phaser", "Phaser", "Fasor", "Phaser", "Fasor", "Phaser", "Fazör"},             // 10
    {"S-Waver", "S-Waver", "S-Waver", "S-Waver", "S-Waver", "S-Waver", "S-Waver", "S-Waver", "S-Waver"},  // 11
    {"Snake", "Змея", "Serpent", "Schlange", "Serpiente", "Serpente", "Cobra", "Ular", "Yılan"},         // 12
    {"Pulsar", "Пульсар", "Pulsar", "Pulsar", "Pulsar", "Pulsar", "Pulsar", "Pulsar", "Pulsar"},         // 13
    {"Black Hole", "Black Hole", "Black Hole", "Black Hole", "Black Hole", "Black Hole", "Black Hole", "Black Hole",
     "Black Hole"},                                                                                        // 14
    {"CUBE", "CUBE", "CUBE", "CUBE", "CUBE", "CUBE", "CUBE", "CUBE", "CUBE"},                            // 15
    {"Cell", "Cell", "Cell", "Cell", "Cell", "Cell", "Cell", "Cell", "Cell"},                            // 16
    {"RR", "RR", "RR", "RR", "RR", "RR", "RR", "RR", "RR"},                                              // 17
    {"STAR", "STAR", "STAR", "STAR", "STAR", "STAR", "STAR", "STAR", "STAR"},                            // 18
});

// Holds one note per language in the same order as the columns above, eng first and tur last.
// Unlike DescriptionsNames, which is indexed by row and then by language, this array takes the
// language index directly. The order matters because each entry is told apart only by its place:
// two swapped notes would still compile and show the wrong language. Each note carries two line
// breaks of its own and so fills three lines; a new wording should keep to that if the space on
// the page is fixed. constinit makes the compiler reject an initial value that would need code at
// start-up.
constinit const std::array<std::string_view, Locally_Manager::kLanguages> Locally_Manager::TempLangNote =
    Locally_Rows::Rows<Locally_Manager::kLanguages>({
        "The translation was done by myself\nand may contain inaccuracies or errors.\nIf you find any, please let me know.",
        "Перевод выполнен мной самостоятельно\nи может содержать неточности или ошибки.\nЕсли вы их найдёте, пожалуйста, сообщите мне.",
        "J'ai fait la traduction moi-même,\nelle peut donc contenir des imprécisions ou des erreurs.\nSi vous en trouvez, merci de me le signaler.",
        "Die Übersetzung habe ich selbst angefertigt,\nsie kann Ungenauigkeiten oder Fehler enthalten.\nFalls Sie welche finden, lassen Sie es mich bitte wissen.",
        "La traducción la he hecho yo mismo\ny puede contener imprecisiones o errores.\nSi encuentras alguno, por favor, házmelo saber.",
        "La traduzione l'ho fatta io\ne potrebbe contenere imprecisioni o errori.\nSe ne trovi, per favore fammelo sapere.",
        "A tradução foi feita por mim mesmo\ne pode conter imprecisões ou erros.\nSe encontrar algum, por favor, me avise.",
        "Terjemahan ini saya buat sendiri\ndan mungkin mengandung ketidakakuratan atau kesalahan.\nJika Anda menemukannya, mohon beri tahu saya.",
        "Çeviriyi kendim yaptım,\nbu yüzden yanlışlıklar veya hatalar içerebilir.\nBulursanız lütfen bana bildirin.",
    });
