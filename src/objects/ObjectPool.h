#pragma once
#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"

// The free and used lists of a pool of game objects of `Kinds` kinds, made
// once per process and reused, that the enemy and interior pools share.
// Every object is free (asleep) or used (awake, advanced by the pool's pass).
// An object asks to go back through its pool, which raises its
// `MustBeReturnedToPool()` and calls `NoteAsked()`; the pool files it as free
// after its pass, so no list changes under a pass. A pool keeps its lists in
// its class-wide state, so a fresh process has none.
// `T` is the component that `MyUpdate()`s, `Sleep()`s, tells whether it asked
// to go back and `ForgetReturnRequest()`s.
template <class T, int Kinds>
class ObjectPool {
public:
    static constexpr bool Holds(int kind) { return kind >= 0 && kind < Kinds; }
    bool created() const { return created_; }
    void MarkCreated() { created_ = true; }
    // Some object asked to go back: the next return pass looks for it. Most
    // frames nobody asks, and the pass then walks no list.
    void NoteAsked() { asked_ = true; }

    const std::vector<T*>& FreeList(int kind) const { return free_[kind]; }
    const std::vector<T*>& UsedList(int kind) const { return used_[kind]; }
    std::vector<T*>& UsedList(int kind) { return used_[kind]; }
    // Free objects of the kind over all of them, 0 to 1; 0 for a kind with none.
    float FreeShare(int kind) const {
        const size_t freeN = free_[kind].size(), all = freeN + used_[kind].size();
        return all == 0 ? 0.0f : static_cast<float>(freeN) / static_cast<float>(all);
    }

    // Empties the kind's lists and makes `count` objects of it from `templ`,
    // asleep and kept across scene loads. An object the template builds
    // without a T is destroyed, `broken` is called and no more are made.
    // Returns how many were made.
    template <class Broken>
    int Fill(int kind, const Template& templ, int count, Broken broken) {
        std::vector<T*>& freeL = free_[kind];
        freeL.clear();
        used_[kind].clear();
        const size_t capacity = static_cast<size_t>(std::max(count, 0));
        freeL.reserve(capacity);
        used_[kind].reserve(capacity);
        plain_[kind] = true;
        if (!templ) return 0;
        for (int i = 0; i < count; ++i) {
            GameObject* g = Instantiate(templ);
            T* t = g ? g->GetComponent<T>() : nullptr;
            if (!t) {
                broken();
                if (g) Destroy(g);
                return i;
            }
            g->dontDestroyOnLoad = true;
            g->SetActive(false);
            if (typeid(*t) != typeid(T)) plain_[kind] = false;
            freeL.push_back(t);
        }
        return count;
    }

    // The last free object of the kind, now used; null when none is free.
    T* TakeFree(int kind) {
        std::vector<T*>& freeL = free_[kind];
        if (freeL.empty()) return nullptr;
        T* t = freeL.back();
        freeL.pop_back();
        used_[kind].push_back(t);
        // One asked while asleep: it goes back at the next pass, as if just asked.
        if (t->MustBeReturnedToPool()) NoteAsked();
        return t;
    }

    // A later scene: the used objects survived the unload and were put to
    // sleep then; every one of them is free again.
    void FreeAllUsed() {
        for (int k = 0; k < Kinds; ++k) {
            for (T* t : used_[k]) {
                t->ForgetReturnRequest();
                free_[k].push_back(t);
            }
            used_[k].clear();
        }
        asked_ = false;
    }

    // The pool's pass. By index, re-reading the length: objects woken during
    // the pass (the elements of a structure) are updated in the same pass.
    // A kind whose objects are all plain T (no class derived from T, as with
    // a final T) is stepped by direct calls, which the compiler can inline.
    void UpdateUsed() {
        for (int k = 0; k < Kinds; ++k) {
            std::vector<T*>& used = used_[k];
            if (std::is_final_v<T> || plain_[k])
                for (size_t i = 0; i < used.size(); ++i) used[i]->T::MyUpdate();
            else
                for (size_t i = 0; i < used.size(); ++i) used[i]->MyUpdate();
        }
    }

    // After the pass: every object that asked to go back sleeps and is free.
    // An object that asks while this pass puts others to sleep is noted for
    // the next one (and still goes back in this one if it stands further on).
    void ReturnMarked() {
        if (!asked_) return;
        asked_ = false;
        for (int k = 0; k < Kinds; ++k) {
            std::vector<T*>& used = used_[k];
            const auto first = std::find_if(used.begin(), used.end(), [](const T* t) { return t->MustBeReturnedToPool(); });
            for (size_t i = static_cast<size_t>(first - used.begin()); i < used.size();) {
                T* t = used[i];
                if (t->MustBeReturnedToPool()) {
                    t->ForgetReturnRequest();
                    t->Sleep();
                    used.erase(used.begin() + static_cast<std::ptrdiff_t>(i));
                    free_[k].push_back(t);
                } else {
                    ++i;
                }
            }
        }
    }

    // The pool's scene ends: the used objects sleep (and stay used until the
    // next scene files them as free).
    void SleepUsed() {
        for (std::vector<T*>& used : used_)
            for (T* t : used)
                if (t && !t->destroyPending()) t->Sleep();
    }

private:
    std::vector<T*> free_[static_cast<size_t>(Kinds)];
    std::vector<T*> used_[static_cast<size_t>(Kinds)];
    bool plain_[static_cast<size_t>(Kinds)] = {};  // every object of the kind is a T itself
    bool created_ = false;
    bool asked_ = false;  // some object may have asked since the last return pass
};
