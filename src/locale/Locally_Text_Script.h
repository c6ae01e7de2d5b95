#pragma once
#include "locale/Locally_Manager.h"

// Localises the Text on its own object once, when the object is created.
// In English the element keeps the text it was laid out with; in any other
// language it shows row `LocallyType` of the current language, cased by
// `Case`. A language change reloads the scene instead of walking live texts.
class Locally_Text_Script : public Component {
public:
    enum class CaseType : int32_t {
        NotChange = 0,  // the row as written
        UPPER = 1,      // all upper case
        Sentence = 2,   // all lower case, then the first letter upper case
    };

    Locally_Text_Script() = default;
    Locally_Text_Script(Locally_Manager::LType row, CaseType caseType) : LocallyType(row), Case(caseType) {}

    // Set in the layout, before creation.
    Locally_Manager::LType LocallyType = Locally_Manager::LType::restart;
    CaseType Case = CaseType::NotChange;

    // Row `row` of the current language, cased by `caseType` with the current
    // language's rules (Turkish dotted and dotless i).
    static std::string LocalisedText(Locally_Manager::LType row, CaseType caseType);

    void Awake() override;
};
