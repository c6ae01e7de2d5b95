#include "platform/core/Background.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <thread>

struct BackgroundJob::State {
    std::vector<std::function<void()>> pieces;
    std::function<void()> last;
    size_t next = 0;  // without threads: the next piece to run
    std::future<void> running;
    std::atomic<bool> done{false};

    void Finish() {
        if (last) last();
        done = true;
    }
};

#ifdef __EMSCRIPTEN__

bool BackgroundJob::Threaded() { return false; }

BackgroundJob::BackgroundJob(std::vector<std::function<void()>> pieces, std::function<void()> last)
    : state_(std::make_shared<State>()) {
    state_->pieces = std::move(pieces);
    state_->last = std::move(last);
}

BackgroundJob::~BackgroundJob() = default;  // what is left is never needed

bool BackgroundJob::Done(double budgetSeconds) {
    State& s = *state_;
    if (s.done) return true;
    using Clock = std::chrono::steady_clock;
    const auto until = Clock::now() + std::chrono::duration<double>(budgetSeconds);
    // At least one piece a call, so the work ends whatever the budget.
    do {
        if (s.next < s.pieces.size()) {
            s.pieces[s.next]();
            s.pieces[s.next++] = nullptr;
        }
        if (s.next == s.pieces.size()) {
            s.Finish();
            return true;
        }
    } while (Clock::now() < until);
    return false;
}

void BackgroundJob::Wait() {
    while (!Done(1.0)) {
    }
}

#else

bool BackgroundJob::Threaded() { return true; }

BackgroundJob::BackgroundJob(std::vector<std::function<void()>> pieces, std::function<void()> last)
    : state_(std::make_shared<State>()) {
    state_->pieces = std::move(pieces);
    state_->last = std::move(last);
    // The work holds the state by plain pointer: the state owns the work's future, and a shared
    // pointer in the work would keep both alive for ever. The destructor waits for the work, so
    // the state outlives it.
    state_->running = std::async(std::launch::async, [s = state_.get()] {
        const size_t n = s->pieces.size();
        const size_t threads = std::min<size_t>(n, std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        for (size_t t = 0; t < threads; ++t)
            workers.emplace_back([&] {
                for (size_t i; (i = next++) < n;) s->pieces[i]();
            });
        for (std::thread& w : workers) w.join();
        s->Finish();
    });
}

BackgroundJob::~BackgroundJob() { Wait(); }

bool BackgroundJob::Done(double) { return state_->done; }

void BackgroundJob::Wait() {
    if (state_->running.valid()) state_->running.wait();
}

#endif
