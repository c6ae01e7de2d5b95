#pragma once
#include <string>

#include "platform/scene/Component.h"

class Text;

// A short line of news over the screen (where a picture was saved): shown at
// once, held a few seconds, faded out, then closed. Runs on real time, so it
// works while the game is paused.
class Notice_script : public Component {
public:
    Text* NoticeText = nullptr;
    static constexpr float HoldSeconds = 4, FadeSeconds = 0.5f;

    void Show(const std::string& text);
    void Update() override;
    float timeLeft() const { return timeLeft_; }

private:
    float timeLeft_ = 0;
};
