#include "menus/Final_MenuScript.h"

#include "menus/MenuLayout.h"
#include "platform/ui/Text.h"

void Final_MenuScript::OnEnable() {
    using L = Locally_Manager::LType;
    using Case = Locally_Text_Script::CaseType;
    if (ContinueText)
        ContinueText->SetText(MenuLayout::Row(L::Congratulations) + "\n" + MenuLayout::Row(L::ThanksForPlaying, Case::UPPER) +
                              "\n" + MenuLayout::Row(L::Feedback));
}
