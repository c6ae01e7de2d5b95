#pragma once
#include "menus/FadingPanel.h"

// The challenge screen after a run. The list of challenges, its check marks
// and the skip offer come with the challenges; until then it carries its
// title and leads on with a tap like every post-run screen.
class Challenges_menuScript : public FadingPanel {};
