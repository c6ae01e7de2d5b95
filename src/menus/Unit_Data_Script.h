#pragma once
#include <array>
#include <vector>

#include "interiors/Basic_Wall.h"
#include "objects/EnemyScript.h"
#include "platform/core/ClassState.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"

class Boss_Script;
class Button;
class Camera;
class Description_Script;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;

// The gallery (scene 2): a strip of thirteen slots, each a live window onto
// a real specimen of the gallery scene, seen by a camera of its own, with
// ordinary enemies thrown at some of them as in a run. Locked slots show a
// placeholder; a tap opens the description cards of every unlocked slot.
// Only the slots on or near the screen render and run their specimens.
class Unit_Data_Script : public Component {
private:
    struct ClassWide {
        bool AlreadyTapForDescription = false;   // tapped for descriptions since the app was launched
        bool TapForDescriptionFromSave = false;  // the store says the player did so before
        bool ScreenVisitGallery = false;         // the visit has been reported
    };
    static inline ClassState<ClassWide> state_;

public:
    static inline bool& AlreadyTapForDescription = state_.value.AlreadyTapForDescription;
    static inline bool& TapForDescriptionFromSave = state_.value.TapForDescriptionFromSave;
    static inline bool& ScreenVisitGallery = state_.value.ScreenVisitGallery;

    enum class UnitType { Enemy = 0, Boss = 1 };
    struct UnitS {
        UnitType Type = UnitType::Enemy;
        int NumInMass = 0;  // the enemy flag, or the boss in Bosses
        bool Enable = false;
    };
    static constexpr int Slots = 13, EnemyFlags = 6;
    static constexpr float SlotSpacing = 450, FirstSlotX = 300;  // strip units

    // ---- scene references, per slot unless said otherwise ----------------------------
    std::vector<GameObject*> Bosses;  // by boss number
    std::vector<Boss_Script*> Bosses_Script;
    std::vector<Camera*> Cameras;
    std::vector<GameObject*> RawImages;  // the pictures in the strip
    std::vector<RectTransform*> RawImagesTransform;
    std::vector<Description_Script*> Units_Descriptions;
    std::vector<Button*> Units_DescriptionsButtons;
    std::vector<GameObject*> Empty_und;  // placeholders of locked slots
    RectTransform* Tap_For_Description = nullptr;
    Text* TapForDescriptionText = nullptr;
    ScrollRect* ScrollView = nullptr;
    // The environment specimens, taken from the interior pool at the start.
    struct InteriorSpecimen {
        Basic_Wall::InteriorType type;
        Vector3 at;
    };
    std::vector<InteriorSpecimen> Interiors;

    // ---- state --------------------------------------------------------------------------
    Rect ScreenBounds;  // pixels: a picture inside it is on or near the screen
    Vector2 Resolution;
    bool Init = false;  // bosses activated
    std::vector<UnitS> Units;
    static constexpr float TimeToBasicEnemy = 0.4f, TimeToBombEnemy = 2.0f, ThrowForce = 2800;
    float BasicEnemyTime = 0, BombEnemyTime = 0;
    std::array<bool, EnemyFlags> DoEnemy{true, true, true, true, true, true};
    float TimeToTapForDescription = 2;
    bool ScrollAnimation = true;
    Vector2 SVelocity{}, TargetPos{};
    Vector2 ScrollViewNormalizedPositionOld{};
    bool ChangeButtonsEnable = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowUnitsDescriptions(int num);
    void OnScrollChanged();
    void GoToMain_Menu();
    // Throws an enemy of `type` at `camera` when the countdown has run out;
    // returns the new countdown.
    static float ThrowThisEnemy(EnemyScript::EnemyType type, float interval, float countdown, float force,
                                const Camera* camera);
    // Part of the progress reset: the hint comes early again.
    static void ResetTapForDescription();
    // The slot table as the player's progress unlocks it.
    static std::vector<UnitS> BuildUnits();

private:
    void SetScreenBounds();
    void SwitchSlot(size_t slot, bool on);
    void SetButtons(bool on);
    void KeepSelectionInView();
    bool slotsOn_[Slots] = {};
    const void* lastSelected_ = nullptr;
};
