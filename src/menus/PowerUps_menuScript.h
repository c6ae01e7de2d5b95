#pragma once
#include "menus/FadingPanel.h"

// The power-up upgrade screen, shown after a run that earned a skill point
// that can be spent. The upgrade cards come with the power-ups; until then it
// says that points wait to be spent and leads on with a tap.
class PowerUps_menuScript : public FadingPanel {};
