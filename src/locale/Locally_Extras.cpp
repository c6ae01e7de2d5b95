/*
 * Looks up the extra interface texts and the languages' own names in fixed tables built at compile
 * time. Get picks the table by the current language and the entry by the Text value; LanguageName
 * takes its index from the caller and does not depend on the current language. Both answer an
 * index out of range with an empty string and log nothing. The tables are matched by position
 * only, so the order of languages and of Text values must be the same everywhere.
 */
#include "locale/Locally_Extras.h"

#include <array>
#include <string_view>

#include "locale/Locally_Manager.h"

namespace Locally_Extras {
namespace {
// Count stands last in Text, so its value is the number of texts before it, here 12. A new text
// goes before Count and needs a string at the same place in each language table. A table that is
// one string short still compiles: std::array fills the end with an empty view, and Get would
// return an empty text.
constexpr int kTexts = static_cast<int>(Text::Count);
using Table = std::array<std::string_view, kTexts>;

// In language order: eng, rus, fr, ger, span, it, pt, ind, tur.
constexpr std::array<Table, Locally_Manager::kLanguages> kTables = {{
    {"CAMERA SHAKE", "MUSIC VOLUME", "EFFECTS VOLUME", "CONTROLS", "Move: WASD, arrows or the left stick",
     "Pause and back: Escape or the pad's start button", "Menus: arrows or the stick, Enter or the pad's A button",
     "Photo mode: drag, mouse wheel, + and -", "Full screen: F11", "Picture saved:", "Text copied to the clipboard",
     "The picture could not be saved"},
    {"ТРЯСКА КАМЕРЫ", "ГРОМКОСТЬ МУЗЫКИ", "ГРОМКОСТЬ ЭФФЕКТОВ", "УПРАВЛЕНИЕ", "Движение: WASD, стрелки или левый стик",
     "Пауза и назад: Escape или кнопка Start", "Меню: стрелки или стик, Enter или кнопка A",
     "Фоторежим: перетаскивание, колесо мыши, + и -", "Полный экран: F11", "Снимок сохранён:",
     "Текст скопирован в буфер обмена", "Не удалось сохранить снимок"},
    {"TREMBLEMENT", "VOLUME MUSIQUE", "VOLUME EFFETS", "COMMANDES", "Déplacer : ZQSD/WASD, flèches ou stick gauche",
     "Pause et retour : Échap ou bouton Start", "Menus : flèches ou stick, Entrée ou bouton A",
     "Mode photo : glisser, molette, + et -", "Plein écran : F11", "Image enregistrée :",
     "Texte copié dans le presse-papiers", "L'image n'a pas pu être enregistrée"},
    {"KAMERAWACKELN", "MUSIKLAUTSTÄRKE", "EFFEKTLAUTSTÄRKE", "STEUERUNG", "Bewegen: WASD, Pfeiltasten oder linker Stick",
     "Pause und zurück: Esc oder Start-Taste", "Menüs: Pfeiltasten oder Stick, Enter oder A-Taste",
     "Fotomodus: ziehen, Mausrad, + und -", "Vollbild: F11", "Bild gespeichert:",
     "Text in die Zwischenablage kopiert", "Das Bild konnte nicht gespeichert werden"},
    {"TEMBLOR DE CÁMARA", "VOLUMEN MÚSICA", "VOLUMEN EFECTOS", "CONTROLES", "Mover: WASD, flechas o stick izquierdo",
     "Pausa y atrás: Escape o botón Start", "Menús: flechas o stick, Enter o botón A",
     "Modo foto: arrastrar, rueda, + y -", "Pantalla completa: F11", "Imagen guardada:",
     "Texto copiado al portapapeles", "No se pudo guardar la imagen"},
    {"TREMOLIO CAMERA", "VOLUME MUSICA", "VOLUME EFFETTI", "COMANDI", "Muovi: WASD, frecce o levetta sinistra",
     "Pausa e indietro: Esc o tasto Start", "Menu: frecce o levetta, Invio o tasto A",
     "Modalità foto: trascina, rotella, + e -", "Schermo intero: F11", "Immagine salvata:",
     "Testo copiato negli appunti", "Impossibile salvare l'immagine"},
    {"TREMOR DA CÂMERA", "VOLUME DA MÚSICA", "VOLUME DOS EFEITOS", "CONTROLES", "Mover: WASD, setas ou analógico esquerdo",
     "Pausa e voltar: Esc ou botão Start", "Menus: setas ou analógico, Enter ou botão A",
     "Modo foto: arrastar, roda do mouse, + e -", "Tela cheia: F11", "Imagem salva:",
     "Texto copiado para a área de transferência", "Não foi possível salvar a imagem"},
    {"GUNCANGAN KAMERA", "VOLUME MUSIK", "VOLUME EFEK", "KONTROL", "Gerak: WASD, panah atau stik kiri",
     "Jeda dan kembali: Escape atau tombol Start", "Menu: panah atau stik, Enter atau tombol A",
     "Mode foto: geser, roda mouse, + dan -", "Layar penuh: F11", "Gambar disimpan:", "Teks disalin ke papan klip",
     "Gambar tidak dapat disimpan"},
    {"KAMERA SARSINTISI", "MÜZİK SESİ", "EFEKT SESİ", "KONTROLLER", "Hareket: WASD, ok tuşları veya sol çubuk",
     "Duraklat ve geri: Escape veya Start düğmesi", "Menüler: ok tuşları veya çubuk, Enter veya A düğmesi",
     "Fotoğraf modu: sürükle, fare tekerleği, + ve -", "Tam ekran: F11", "Resim kaydedildi:", "Metin panoya kopyalandı",
     "Resim kaydedilemedi"},
}};

// Each name is written in its own language, so players can find theirs whatever language is set
// now. The order is that of kTables.
constexpr std::array<std::string_view, Locally_Manager::kLanguages> kLanguageNames = {
    "English", "Русский", "Français", "Deutsch", "Español", "Italiano", "Português", "Bahasa Indonesia", "Türkçe"};
}  // namespace

std::string Get(Text t) {
    const int l = static_cast<int>(Locally_Manager::current_language);
    const int i = static_cast<int>(t);
    // Both indices are tested while still signed, since a negative one cast to size_t would become
    // a huge index. Text::Count itself is turned away too, because it equals kTexts. With language
    // 0 and PictureSaved, which is 9, the lookup gives "Picture saved:".
    if (l < 0 || l >= Locally_Manager::kLanguages || i < 0 || i >= kTexts) return "";
    return std::string(kTables[static_cast<size_t>(l)][static_cast<size_t>(i)]);
}

std::string LanguageName(int language) {
    // Checked here because the index is a plain int from the caller: 0 gives "English", 8 gives
    // "Türkçe", and -1 or 9 gives an empty string.
    if (language < 0 || language >= Locally_Manager::kLanguages) return "";
    return std::string(kLanguageNames[static_cast<size_t>(language)]);
}
}  // namespace Locally_Extras
