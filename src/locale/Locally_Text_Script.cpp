/*
 * Looks up a localised row, applies the requested letter case and writes the result into the Text
 * on the same object. The lookup and casing sit in a static method, so they can be used without a
 * component.
 */
#include "locale/Locally_Text_Script.h"

#include "locale/TextCase.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

std::string Locally_Text_Script::LocalisedText(Locally_Manager::LType row, CaseType caseType) {
    const std::string text = Locally_Manager::GetLocally(row);
    const TextCase::Rules rules = Locally_Manager::current_language == Locally_Manager::Languages::tur
                                      ? TextCase::Rules::Turkish
                                      : TextCase::Rules::Default;
    switch (caseType) {
        case CaseType::UPPER: return TextCase::ToUpper(text, rules);
        case CaseType::Sentence: return TextCase::ToSentence(text, rules);
        case CaseType::NotChange: break;
    }
    return text;
}

void Locally_Text_Script::Awake() {
    if (!Locally_Manager::IsNotDefaultLanguage()) return;
    Text* text = GetComponent<Text>();
    if (!text) {
        Debug::LogWarning("Locally_Text_Script on \"" + gameObject()->name + "\": no Text to localise");
        return;
    }
    text->SetText(LocalisedText(LocallyType, Case));
}
