#pragma once
// The replay file: a recorded session as its starting point and its frames.
//
//   "TORIMRPL", then the format version (varint), then blocks. A block is a
//   tag byte, its length (varint), its bytes and a 64-bit hash of tag and
//   bytes, so damage anywhere is found before anything is played.
//     'H' header: the build, the options (text pairs) and a copy of the store
//     'C' one second of frames (the last may be shorter) and the world's hash after it
//     'S' the JSON summary of a run, when it is known
//     'E' the end: the number of frames; a file without one was cut short
//   A frame is its time step and what reached the input from outside, both
//   as changes from the frame before; frames that change nothing are runs.
//
// The writer appends and flushes a block at a time, so a game that dies
// leaves a file that plays up to its last whole second.
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputWatch.h"
#include "platform/storage/KeyValueStore.h"

struct ReplayFrame {
    float dt = 1.0f / 60.0f;  // unscaled seconds
    OutsideInput input;
    bool focusChanged = false, focused = true;
    bool screenChanged = false;
    int width = 0, height = 0;  // with screenChanged: the screen's new size in pixels
};

struct ReplayHeader {
    std::string build;
    std::vector<std::pair<std::string, std::string>> options;  // name, value
    std::vector<KeyValueStore::Entry> store;
    const std::string* Option(const std::string& name) const;
};

// Frames are decoded in order: each is a change from the one before.
class ReplayDecoder {
public:
    // One 'C' block's frames and the hash after them; false when its bytes do not decode.
    bool Second(const std::string& payload, std::vector<ReplayFrame>& frames, uint64_t& hash);
    uint32_t keysHeld() const { return keys_; }
    uint32_t buttonsHeld() const { return buttons_; }

private:
    float dt_ = 1.0f / 60.0f;
    int64_t units_ = 0;
    uint32_t keys_ = 0, buttons_ = 0;
    std::vector<std::string> names_;
};

// A whole replay, read and checked.
struct ReplayData {
    ReplayHeader header;
    std::vector<std::string> seconds;  // the 'C' blocks' bytes, in order
    std::vector<std::string> summaries;
    bool complete = false;             // the end block was there
    int64_t frames = 0;                // frames in the seconds
};

namespace ReplayFormat {
constexpr uint32_t kVersion = 1;
constexpr size_t kMaxBlockBytes = 4u << 20;
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr uint32_t kMaxFramesPerSecond = 100000;
// Reads `bytes` as a replay of this format version: every block checked and
// every frame decoded once. False with a message for a player: not a replay,
// another version, or damaged (where). A file cut short reads as far as its
// last whole block, with `complete` false.
bool Read(const std::string& bytes, ReplayData& out, std::string& error);
// Reads the file at `path` (at most kMaxFileBytes) and then as Read.
bool ReadFile(const std::string& path, ReplayData& out, std::string& error);
}  // namespace ReplayFormat

// Appends a replay to a file as the session goes.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    // Creates (replaces) `path` and writes the header; false with the reason.
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    bool isOpen() const { return file_ != nullptr; }
    void AddFrame(const ReplayFrame& f);
    // Ends the second: its frames and the world's hash go to the file.
    void EndSecond(uint64_t worldHash);
    void AddSummary(const std::string& json);
    // The frames not yet in a second are written as one, with `worldHash`, then the end.
    void Close(uint64_t worldHash);
    size_t bytesWritten() const { return written_; }
    // A file that would grow past this stops recording (the game goes on).
    static constexpr size_t kMaxBytes = ReplayFormat::kMaxFileBytes / 4;

private:
    void FlushRun();
    void WriteBlock(char tag, const std::string& payload);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string second_;      // the frames of the second being recorded
    uint32_t framesInSecond_ = 0;
    uint32_t run_ = 0;        // plain frames not yet written
    int64_t frames_ = 0;
    float dt_ = 1.0f / 60.0f;
    int64_t units_ = 0;
    std::vector<std::string> names_;
    size_t written_ = 0;
    bool full_ = false;
};
