#pragma once
#include "platform/scene/Component.h"

class GameObject;
class Text;

// A one-line hint that appears after a delay and fades away once the player
// has done what it suggests. The panel that owns it calls MyUpdate each frame.
class AlphaHint : public Component {
public:
    void SetOwner(GameObject* owner);
    void SetDelayFromStart(float delay) { TimeTotal = delay + 1; }
    void Show();
    void Hide();
    void MyUpdate();

    float textAlpha() const;
    bool alreadyShown() const { return AlreadyShown; }

private:
    void SetAlpha(float a);
    GameObject* Owner = nullptr;
    Text* OwnerText = nullptr;
    float TimeTotal = 1.8f;  // the delay plus one second; also the speed of the fades
    float TimeTo = 0;
    bool AlreadyShown = false;
    float HintAlphaFrom = 0, HintAlphaTo = 0.625f;
};
