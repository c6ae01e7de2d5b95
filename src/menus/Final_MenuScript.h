#pragma once
#include "platform/scene/Component.h"

class Text;

// The screen of thanks shown once, when a run lifts the player to the top
// skill level.
class Final_MenuScript : public Component {
public:
    Text* ContinueText = nullptr;
    void OnEnable() override;
};
