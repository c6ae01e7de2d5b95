#pragma once
#include <array>

#include "menus/BasicUI.h"

class Text;

// One description card of the gallery: the unit's name, kind, health and
// mass. Cards start closed and invisible; the gallery opens and closes all
// cards of unlocked slots at once.
class Description_Script : public BasicUI {
public:
    enum class UnitType {
        Box = 0, Bomb, Triangle, Mine, Lazer, SWave, Snake, Pulsar, BlackHole, Cube, Cell, RR, Snowflake
    };
    static constexpr int UnitType_Length = static_cast<int>(UnitType::Snowflake) + 1;
    enum class UnitTypeType { Enemy = 0, Interior = 1, Boss = 2 };
    struct UInfo {
        UnitType Unit;
        UnitTypeType Type;
        int Lives;
        int Mass;
    };
    static const std::array<UInfo, UnitType_Length> UnitsInfo;

    UnitType Unit = UnitType::Box;  // set per card by the layout
    Text* NameText = nullptr;
    Text* TypeText = nullptr;
    Text* LivesText = nullptr;
    Text* MassText = nullptr;
    UInfo MyInfo{};

    void OnEnable() override;
    void Update() override;
    void Show();
    void Hide();
    bool closing() const { return shouldFadeOutAndClose; }

private:
    bool setUp_ = false;
};
