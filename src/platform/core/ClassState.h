#pragma once
#include <functional>
#include <utility>
#include <vector>

// Class-wide values of a class, kept in one struct whose member initialisers
// are the defaults. Every ClassState registers itself when the program starts,
// so ResetAllClassState() puts all of them back to their defaults without a
// hand-kept list: that is a fresh "process" for the headless runner, the
// tests and the trainer, which play many runs in one real process.
//
//     struct ScoreState { int Best = 0; std::vector<int> Runs; };
//     class Score {
//         static inline ClassState<ScoreState> state_;
//     public:
//         static inline int& Best = state_.value.Best;  // the public name stays
//     };
//
// A class resets only its own state; nothing resets another class's.
void RegisterClassStateReset(std::function<void()> reset);
void ResetAllClassState();

template <class State>
class ClassState {
public:
    ClassState() {
        RegisterClassStateReset([this] { Reset(); });
    }
    ClassState(const ClassState&) = delete;
    ClassState& operator=(const ClassState&) = delete;

    void Reset() { value = State{}; }

    State value{};
};
