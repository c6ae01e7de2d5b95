/*
 * Checks that Locally_Text_Script replaces the text of the Text on its object with the current
 * language's row, in the requested case, and does so once, at creation. The tests set
 * Locally_Manager::current_language before they build the element, because the script reads it
 * during the build. The base fixture resets that static state afterwards.
 */
#include <gtest/gtest.h>

#include "LocaleTestSupport.h"
#include "locale/Locally_Text_Script.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace locale_test {
namespace {

using Case = Locally_Text_Script::CaseType;

class LocallyText : public LanguageTest {
protected:
    Engine engine;

    // A text element as a screen's layout builds it: the authored text, then
    // the row and case, all before the element's creation step runs.
    static Text* Element(const std::string& authored, LType row, Case caseType) {
        SceneManager& sm = SceneManager::Get();
        // Holds the creation step back until EndBuild. Otherwise the script would localise inside
        // AddComponent, before LocallyType and Case are assigned below.
        sm.BeginBuild();
        GameObject* go = RectTransform::Create("Label")->gameObject();
        Text* text = go->AddComponent<Text>();
        text->SetText(authored);
        auto* script = go->AddComponent<Locally_Text_Script>();
        script->LocallyType = row;
        script->Case = caseType;
        sm.EndBuild();
        return text;
    }
};

TEST_F(LocallyText, InEnglishTheAuthoredTextStays) {
    Locally_Manager::current_language = L::eng;
    // In English the case setting is ignored as well: UPPER leaves this mixed-case text alone, and
    // the empty text below is not filled from its row.
    EXPECT_EQ(Element("Tap anywhere to begin", LType::tap_start, Case::UPPER)->text(), "Tap anywhere to begin");
    EXPECT_EQ(Element("", LType::restart, Case::Sentence)->text(), "");
}

TEST_F(LocallyText, OtherLanguagesShowTheirRowInItsCase) {
    struct Row {
        L lang;
        LType row;
        Case caseType;
        const char* shown;
    };
    // NotChange shows the row as the table holds it, here "TOUCHEZ POUR COMMENCER", and Sentence
    // turns that into "Touchez pour commencer". The last entry names a row that is empty in the
    // table, and the empty text still replaces "authored".
    const Row rows[] = {
        {L::fr, LType::tap_start, Case::Sentence, "Touchez pour commencer"},
        {L::fr, LType::tap_start, Case::UPPER, "TOUCHEZ POUR COMMENCER"},
        {L::fr, LType::tap_start, Case::NotChange, "TOUCHEZ POUR COMMENCER"},
        {L::rus, LType::tap_start, Case::Sentence, "Нажмите, чтобы начать"},
        {L::rus, LType::design, Case::UPPER, "ДИЗАЙН И ПРОГРАММИРОВАНИЕ"},
        {L::tur, LType::tap_start, Case::Sentence, "Başlamak için dokunun"},
        {L::tur, LType::like_game, Case::UPPER, "OYUNU BEĞENDİNİZ Mİ?"},
        {L::tur, LType::cancel, Case::Sentence, "İptal"},
        {L::ger, LType::Language, Case::Sentence, "Sprache"},
        {L::span, LType::exit_question, Case::UPPER, "¿SEGURO QUE QUIERES SALIR DEL JUEGO?"},
        {L::span, LType::Gallery, Case::Sentence, "Galería"},
        {L::pt, LType::settings, Case::Sentence, "Configurações"},
        {L::ind, LType::Reset, Case::NotChange, "RESET"},
        {L::it, LType::music_on, Case::UPPER, ""},
    };
    for (const Row& r : rows) {
        Locally_Manager::current_language = r.lang;
        EXPECT_EQ(Element("authored", r.row, r.caseType)->text(), r.shown)
            << Name(r.lang) << " row " << static_cast<int>(r.row) << " case " << static_cast<int>(r.caseType);
    }
}

// The element is localised once, at creation: a later language change does
// not touch it (the menu scene is reloaded for that).
TEST_F(LocallyText, LocalisesOnlyAtCreation) {
    Locally_Manager::current_language = L::it;
    Text* text = Element("Settings", LType::settings, Case::NotChange);
    EXPECT_EQ(text->text(), "IMPOSTAZIONI");
    Locally_Manager::current_language = L::ger;
    // Several frames are run so that a script that localised again on a later update would be
    // caught.
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(text->text(), "IMPOSTAZIONI");
}

TEST_F(LocallyText, WithoutATextItLogsAndCarriesOn) {
    Locally_Manager::current_language = L::rus;
    Debug::SetCapture(true);
    Debug::ClearCaptured();
    GameObject* go = SceneManager::Get().CreateGameObject("Bare");
    // The row and case are passed to the constructor here, so they are in place when the creation
    // step runs and no build bracket is needed. The log is read at once and must name the object,
    // "Bare".
    go->AddComponent<Locally_Text_Script>(LType::back, Case::UPPER);
    EXPECT_NE(Debug::Captured().find("Bare"), std::string::npos);
    Debug::SetCapture(false);
    // The component stays on the object, so a frame must also pass without a Text to work on.
    engine.RunFrame(1.0f / 60.0f);
}

}  // namespace
}  // namespace locale_test
