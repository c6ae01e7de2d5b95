// Rendered lines stay while they are drawn and are let go once they are not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/TextLineCache.h"

namespace {
using Cache = TextLineCache<int>;

// Plays n frames in the order the cache expects: advance the frame, look up what is drawn, then
// drop what is stale. The lookup itself is what keeps a line alive.
void Frames(Cache& c, uint64_t n, const std::vector<std::string>& drawn, std::vector<int>* released) {
    for (uint64_t f = 0; f < n; ++f) {
        c.NextFrame();
        for (const std::string& line : drawn) EXPECT_NE(c.Find(line, 20), nullptr) << line;
        c.DropUnused([&](int& v) { released->push_back(v); });
    }
}
}  // namespace

TEST(TextLineCache, SizeAndTextBothNameTheLine) {
    Cache c;
    c.NextFrame();
    c.Keep("12", 20, 1);
    c.Keep("12", 32, 2);
    // A text holding a separator character must stay a line of its own, even if text and size were
    // joined into one key.
    c.Keep("1|2", 20, 3);
    ASSERT_NE(c.Find("12", 20), nullptr);
    EXPECT_EQ(*c.Find("12", 20), 1);
    EXPECT_EQ(*c.Find("12", 32), 2);
    EXPECT_EQ(*c.Find("1|2", 20), 3);
    EXPECT_EQ(c.Find("12", 24), nullptr);
    EXPECT_EQ(c.size(), 3u);
}

TEST(TextLineCache, LinesNotDrawnForKeepFramesAreReleasedOnce) {
    Cache c;
    std::vector<int> released;
    c.NextFrame();
    c.Keep("score", 20, 1);
    c.Keep("clock", 20, 2);
    // The clock goes on being drawn; the score is not drawn again.
    Frames(c, Cache::KeepFrames, {"clock"}, &released);
    EXPECT_TRUE(released.empty());
    EXPECT_EQ(c.size(), 2u);
    // The score was last used in frame 1. After KeepFrames more frames its age just reaches the
    // limit and it stays; this one extra frame takes it over.
    Frames(c, 1, {"clock"}, &released);
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(c.Find("score", 20), nullptr);
    Frames(c, 2 * Cache::KeepFrames, {"clock"}, &released);
    EXPECT_EQ(released, std::vector<int>{1});
    EXPECT_EQ(c.size(), 1u);
}
