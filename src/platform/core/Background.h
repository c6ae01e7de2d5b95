#pragma once
#include <functional>
#include <memory>
#include <vector>

// Work done beside the frames: a number of independent pieces, then a last step once all of
// them are done. A desktop program runs the pieces on threads of their own (up to four at
// once), so frames never wait for them. A browser page has only the thread that draws: there
// the pieces run on it, a few whenever the game asks whether the work is done, within a time
// budget, so the page keeps drawing while the work goes on.
class BackgroundJob {
public:
    BackgroundJob(std::vector<std::function<void()>> pieces, std::function<void()> last);
    ~BackgroundJob();  // waits for the work (it may already be running)
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;

    // True once every piece and the last step have run. Without threads, first runs pieces on
    // the caller's thread for up to `budgetSeconds`.
    bool Done(double budgetSeconds);
    // Runs or waits for whatever is left.
    void Wait();

    // Where pieces run on threads of their own.
    static bool Threaded();

private:
    struct State;
    std::shared_ptr<State> state_;
};
