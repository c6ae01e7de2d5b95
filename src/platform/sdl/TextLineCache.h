#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

// Rendered text lines by pixel size and text, for a drawer that shows the
// same texts frame after frame. A line not drawn for more than KeepFrames
// frames is let go, so counters and clocks do not pile up.
template <class Entry>
class TextLineCache {
public:
    static constexpr uint64_t KeepFrames = 300;

    // Starts a frame: what is found or kept from here on is used in it.
    void NextFrame() { ++frame_; }
    // The line's entry, marked as used this frame; null when it is not cached.
    Entry* Find(const std::string& line, int pixelSize) {
        auto it = slots_.find(Key(line, pixelSize));
        if (it == slots_.end()) return nullptr;
        it->second.lastUse = frame_;
        return &it->second.entry;
    }
    Entry& Keep(const std::string& line, int pixelSize, Entry entry) {
        Slot& s = slots_[Key(line, pixelSize)];
        s = Slot{std::move(entry), frame_};
        return s.entry;
    }
    // Lets go of the entries unused for too long; `release` sees each first.
    template <class Release>
    void DropUnused(Release release) {
        for (auto it = slots_.begin(); it != slots_.end();)
            if (frame_ - it->second.lastUse > KeepFrames) {
                release(it->second.entry);
                it = slots_.erase(it);
            } else {
                ++it;
            }
    }
    template <class Visit>
    void ForEach(Visit visit) {
        for (auto& [key, s] : slots_) visit(s.entry);
    }
    size_t size() const { return slots_.size(); }

private:
    struct Slot {
        Entry entry;
        uint64_t lastUse = 0;
    };
    static std::string Key(const std::string& line, int pixelSize) { return std::to_string(pixelSize) + '|' + line; }
    std::unordered_map<std::string, Slot> slots_;
    uint64_t frame_ = 0;
};
