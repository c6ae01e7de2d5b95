#include "menus/Survey_Box_Script.h"

#include <iterator>

#include "locale/Locally_Manager.h"
#include "menus/AppAddresses.h"
#include "platform/services/Analytics.h"
#include "platform/services/OpenAddress.h"

static_assert(std::size(AppAddresses::SurveyPages) == Locally_Manager::kLanguages, "a survey address per language");

void Survey_Box_Script::OnEnable() {
    FadingPanel::OnEnable();
    Analytics::ScreenVisit("SurveyBox");
}

void Survey_Box_Script::Survey() {
    // A machine without a browser has logged why; the box closes all the same.
    OpenAddress::Open(AppAddresses::SurveyPages[static_cast<int>(Locally_Manager::current_language)]);
    Close();
}
