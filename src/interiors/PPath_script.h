#pragma once
#include <vector>

#include "interiors/Basic_Wall.h"

class PPath_element_script;

// The path: a small reward game laid into the arena. A curved line of faint
// dots leads away from a player; touched in order from the first, each
// shrinks away, and when the last is touched the bigger dots that continue
// the line turn into pickups. A player who waits more than 1.2 s sees the
// touched dots come back, the latest first, one every 1.2 s. The path object
// itself is never shown; the pool still runs its frame step.
class PPath_script : public Basic_Wall {
public:
    int WaitFor = 0;        // the dot to touch next (0 = the first)
    int TotalElements = 3;  // dots to touch (the tail)
    std::vector<PPath_element_script*> MyTail;  // in order 0 .. TotalElements - 1
    std::vector<PPath_element_script*> MyHead;  // the reward dots, TotalElements - 2 of them
    float TimeToRevertTail = 0;  // seconds until the latest touched dot comes back; 0 = none
    static constexpr float RevertSeconds = 1.2f;

    void WakeUp(Vector3 position, float rotation, int size, int isEnemy) override;
    void MyUpdate() override;

    // Takes one dot from the pool; false (and the whole path given up) when the pool has none.
    bool CreateMyElement(Vector2 pos, int num, bool isHead);
    void PlayerTouchMyElement(int eNum);
    // Lava took one of its dots: the path can no longer be walked, so it dissolves.
    void LostElement(const PPath_element_script* e);
    void CreateAward();
    void RemoveAll();

    bool ended() const { return ended_; }
    // TotalElements for the draw `a` of 3 .. min(6, level - 2): 4 counts as 3.
    static int TailLength(int a) { return a == 4 ? 3 : a; }

private:
    bool ended_ = false;
};

// One dot of a path: a faint trigger that a player touches (tail) or a
// bigger one that cannot be touched and turns into a pickup (head).
class PPath_element_script : public Basic_Wall {
public:
    PPath_script* MyMaster = nullptr;
    int MyNum = 0;  // its place in the tail; TotalElements for every reward dot
    bool IsHead = false;
    bool HouldBeRemoved = false;  // goes back to the pool once it has shrunk below 0.1
    static constexpr float TailScale = 0.62f, HeadScale = 1.0f;

    void WakeUp(Vector3 position, float rotation, int size, int makeItEnemy) override;
    void MyUpdate() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
    void OnTriggerEnter2D(Collider2D* other) override;

    void SetFromMyMaster(PPath_script* master, int num, bool isHead);
    void ShowMe();
    void HideMe();

private:
    void EnableColliders(bool on);
};
