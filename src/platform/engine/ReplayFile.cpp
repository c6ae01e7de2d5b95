/*
 * Writes and reads recorded sessions as a magic, a version and a chain of tagged, hashed blocks:
 * the header first, then seconds of frames, summaries and an end mark. ReplayWriter stores what
 * changed since the frame before, and ReplayDecoder rebuilds the frames by carrying the same
 * state, so one decoder must take the seconds in order from the first. Writing and reading mirror
 * each other field by field and must change together. Damage refuses a file, while one that merely
 * stops early after its header is accepted as incomplete.
 */
#include "platform/engine/ReplayFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/core/Hash.h"
#include "platform/core/Log.h"

namespace {
constexpr char kMagic[8] = {'T', 'O', 'R', 'I', 'M', 'R', 'P', 'L'};
// Bounds the reader puts on lengths and counts before it allocates or loops, so a wrong number in
// a file cannot ask for huge memory.
constexpr size_t kMaxString = 1u << 20;
constexpr size_t kMaxNames = 256, kMaxList = 4096;
// Frame time steps are kept in steps of 10 microseconds when they are whole steps.
constexpr double kUnitsPerSecond = 100000.0;

// Which parts a frame changes (a frame's first varint: mask << 1 | 1).
enum Part : uint32_t {
    // A frame holds its parts in the order of these bits, so a new part needs the same place in
    // AddFrame and Second. Keys and scroll give mask 34 and a first varint of 69.
    kDt = 1, kKeys = 2, kButtons = 4, kAxes = 8, kPointers = 16, kScroll = 32, kFocus = 64, kScreen = 128,
};

// Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC 0x02.
void PutVarint(std::string& out, uint64_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
}
// Folds the sign into the lowest bit so that small negative numbers stay short as varints: 0, -1,
// 1, -2 become 0, 1, 2, 3.
uint64_t ZigZag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
int64_t UnZigZag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }
void PutU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Stores the bits themselves, lowest byte first, so the value survives exactly, whatever the
// machine's byte order.
void PutFloat(std::string& out, float f) {
    uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
}
void PutString(std::string& out, const std::string& s) {
    PutVarint(out, s.size());
    out += s;
}

// Reads from a byte range; every read fails once past the end, and stays failed.
class Reader {
public:
    Reader(const char* p, size_t n) : p_(p), end_(p + n) {}
    bool ok() const { return ok_; }
    bool atEnd() const { return p_ == end_; }
    size_t left() const { return static_cast<size_t>(end_ - p_); }
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            if (p_ == end_) return Fail();
            const auto b = static_cast<unsigned char>(*p_++);
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail();
    }
    // A varint that must not exceed `max`.
    uint64_t Count(uint64_t max) {
        const uint64_t v = Varint();
        return v <= max ? v : Fail();
    }
    uint64_t U64() {
        if (left() < 8) return Fail();
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<unsigned char>(*p_++)) << (8 * i);
        return v;
    }
    float Float() {
        if (left() < 4) return static_cast<float>(Fail());
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<unsigned char>(*p_++)) << (8 * i);
        float f = 0;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    uint8_t Byte() {
        if (p_ == end_) return static_cast<uint8_t>(Fail());
        return static_cast<uint8_t>(*p_++);
    }
    std::string String(size_t max = kMaxString) {
        const uint64_t n = Count(max);
        if (!ok_ || n > left()) return Fail(), std::string();
        std::string s(p_, static_cast<size_t>(n));
        p_ += n;
        return s;
    }

private:
    // Moves to the end as well, so loops that wait for atEnd stop and later reads fail too. The 0
    // it returns can pass for real data: ask ok before relying on it.
    uint64_t Fail() {
        ok_ = false;
        p_ = end_;
        return 0;
    }
    const char* p_;
    const char* end_;
    bool ok_ = true;
};

// The tag is hashed with the payload, so a block whose tag was altered is noticed too.
uint64_t BlockHash(char tag, const std::string& payload) {
    Hash64 h;
    h.Add(&tag, 1);
    h.Add(payload);
    return h.value();
}

std::string EncodeHeader(const ReplayHeader& h) {
    std::string out;
    PutString(out, h.build);
    PutVarint(out, h.options.size());
    for (const auto& [name, value] : h.options) {
        PutString(out, name);
        PutString(out, value);
    }
    PutVarint(out, h.store.size());
    for (const KeyValueStore::Entry& e : h.store) {
        PutString(out, e.key);
        // The letter tells DecodeHeader how to read what follows: a varint, four bytes or a string
        // with its length.
        if (const int* i = std::get_if<int>(&e.value)) {
            out.push_back('i');
            PutVarint(out, ZigZag(*i));
        } else if (const float* f = std::get_if<float>(&e.value)) {
            out.push_back('f');
            PutFloat(out, *f);
        } else {
            out.push_back('s');
            PutString(out, std::get<std::string>(e.value));
        }
    }
    return out;
}

// Appends to `h`, which must start empty and may be left half filled on failure. The loops stop at
// the first failed read, so a count larger than the data ends early; bytes left over after the
// last entry are an error.
bool DecodeHeader(const std::string& bytes, ReplayHeader& h) {
    Reader r(bytes.data(), bytes.size());
    h.build = r.String(256);
    const uint64_t options = r.Count(kMaxList);
    for (uint64_t i = 0; i < options && r.ok(); ++i) {
        std::string name = r.String(256);
        std::string value = r.String(4096);
        h.options.emplace_back(std::move(name), std::move(value));
    }
    const uint64_t entries = r.Count(1u << 16);
    for (uint64_t i = 0; i < entries && r.ok(); ++i) {
        KeyValueStore::Entry e;
        e.key = r.String(4096);
        const uint8_t type = r.Byte();
        if (type == 'i') {
            const int64_t v = UnZigZag(r.Varint());
            if (v < INT32_MIN || v > INT32_MAX) return false;
            e.value = static_cast<int>(v);
        } else if (type == 'f') {
            e.value = r.Float();
        } else if (type == 's') {
            e.value = r.String();
        } else {
            return false;
        }
        h.store.push_back(std::move(e));
    }
    return r.ok() && r.atEnd();
}
}  // namespace

// Searches in order, so the first of two equal names wins. The pointer looks into `options` and
// holds until that list changes; null means absent.
const std::string* ReplayHeader::Option(const std::string& name) const {
    for (const auto& [n, v] : options)
        if (n == name) return &v;
    return nullptr;
}

// Replaces `frames` with those of one block. The time step, its count of units and the axis names
// carry over from earlier blocks, so a skipped or repeated block would misread the rest. After a
// failure the decoder may have moved on halfway and should not be used further.
bool ReplayDecoder::Second(const std::string& payload, std::vector<ReplayFrame>& frames, uint64_t& hash) {
    frames.clear();
    if (payload.size() < 8) return false;
    Reader r(payload.data(), payload.size() - 8);
    while (!r.atEnd() && r.ok()) {
        const uint64_t head = r.Varint();
        if (!r.ok()) return false;
        // An even head is a run of frames in which nothing changed: 118 stands for 59 frames at
        // the current time step.
        if (!(head & 1)) {
            const uint64_t n = head >> 1;
            if (n == 0 || frames.size() + n > ReplayFormat::kMaxFramesPerSecond) return false;
            ReplayFrame plain;
            plain.dt = dt_;
            frames.insert(frames.end(), static_cast<size_t>(n), plain);
            continue;
        }
        if (frames.size() >= ReplayFormat::kMaxFramesPerSecond) return false;
        const uint64_t mask = head >> 1;
        if (mask == 0 || mask > 0xff) return false;
        ReplayFrame f;
        if (mask & kDt) {
            const uint64_t v = r.Varint();
            // An odd code means that a raw float follows; an even one holds the zigzagged change
            // in units. With units_ at 2000, a code of 2000 unfolds to +500, giving 2500 units or
            // 0.025 s.
            if (v & 1) {
                dt_ = r.Float();
            } else {
                const int64_t d = UnZigZag(v >> 1);
                if (d < -10000000 || d > 10000000) return false;
                units_ += d;
                dt_ = static_cast<float>(static_cast<double>(units_) / kUnitsPerSecond);
            }
            if (!std::isfinite(dt_) || dt_ < 0 || dt_ > 10) return false;
        }
        f.dt = dt_;
        OutsideInput& in = f.input;
        if (mask & kKeys) {
            in.keysChanged = true;
            in.keysHeld = static_cast<uint32_t>(r.Count(0xffffffffu));
            in.keysPressed = static_cast<uint32_t>(r.Count(0xffffffffu));
            keys_ = in.keysHeld;
        }
        if (mask & kButtons) {
            in.buttonsChanged = true;
            in.buttonsHeld = static_cast<uint32_t>(r.Count(0xffffffffu));
            in.buttonsPressed = static_cast<uint32_t>(r.Count(0xffffffffu));
            buttons_ = in.buttonsHeld;
        }
        if (mask & kAxes) {
            const uint64_t n = r.Count(kMaxList);
            for (uint64_t i = 0; i < n && r.ok(); ++i) {
                OutsideInput::Axis a;
                // An index equal to the table's size brings in a new name, spelled out right after
                // it; smaller ones refer to names already met.
                const uint64_t name = r.Count(names_.size());
                if (name == names_.size()) {
                    if (names_.size() >= kMaxNames) return false;
                    names_.push_back(r.String(256));
                }
                if (!r.ok()) return false;
                a.name = names_[static_cast<size_t>(name)];
                const int64_t source = UnZigZag(r.Varint());
                if (source < INT32_MIN || source > INT32_MAX) return false;
                a.source = static_cast<int>(source);
                a.value = r.Float();
                in.axes.push_back(std::move(a));
            }
        }
        if (mask & kPointers) {
            const uint64_t n = r.Count(kMaxList);
            for (uint64_t i = 0; i < n && r.ok(); ++i) {
                PointerEvent p;
                p.id = static_cast<int>(r.Count(1u << 20));
                const uint8_t type = r.Byte();
                if (type > PointerEvent::Up) return false;
                p.type = static_cast<PointerEvent::Type>(type);
                p.position.x = r.Float();
                p.position.y = r.Float();
                in.pointers.push_back(p);
            }
        }
        if (mask & kScroll) in.scroll = r.Float();
        if (mask & kFocus) {
            f.focusChanged = true;
            const uint8_t b = r.Byte();
            if (b > 1) return false;
            f.focused = b == 1;
        }
        if (mask & kScreen) {
            f.screenChanged = true;
            f.width = static_cast<int>(r.Count(1u << 16));
            f.height = static_cast<int>(r.Count(1u << 16));
        }
        if (!r.ok()) return false;
        frames.push_back(std::move(f));
    }
    if (!r.ok() || frames.empty()) return false;
    Reader tail(payload.data() + payload.size() - 8, 8);
    hash = tail.U64();
    return true;
}

// Checks each block's hash and decodes each second once before reporting success. A file cut
// inside a later block still succeeds: `out` has the seconds before the cut and `complete` stays
// false. After a failure `out` may hold part of the file.
bool ReplayFormat::Read(const std::string& bytes, ReplayData& out, std::string& error) {
    out = ReplayData{};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a replay file";
        return false;
    }
    Reader r(bytes.data() + sizeof kMagic, bytes.size() - sizeof kMagic);
    const uint64_t version = r.Varint();
    if (!r.ok()) {
        error = "the replay file is cut short before its header";
        return false;
    }
    if (version != kVersion) {
        error = "the replay has format version " + std::to_string(version) + "; this game plays version " +
                std::to_string(kVersion) + " only";
        return false;
    }
    bool haveHeader = false;
    ReplayDecoder decoder;
    std::vector<ReplayFrame> frames;
    auto damaged = [&](const std::string& where) {
        error = "the replay file is damaged (" + where + "); nothing was played";
        return false;
    };
    while (!r.atEnd()) {
        const char tag = static_cast<char>(r.Byte());
        const uint64_t length = r.Varint();
        if (!r.ok()) break;  // cut short inside a block's start
        if (length > kMaxBlockBytes) return damaged("a block of " + std::to_string(length) + " bytes");
        if (r.left() < length + 8) break;  // cut short inside the block
        std::string payload;
        payload.resize(static_cast<size_t>(length));
        for (char& c : payload) c = static_cast<char>(r.Byte());
        if (r.U64() != BlockHash(tag, payload)) {
            if (!haveHeader) return damaged("the header");
            return damaged("after second " + std::to_string(out.seconds.size()));
        }
        if (!haveHeader) {
            if (tag != 'H' || !DecodeHeader(payload, out.header)) return damaged("the header");
            haveHeader = true;
            continue;
        }
        if (out.complete) return damaged("blocks after the end");
        switch (tag) {
            case 'C': {
                uint64_t hash = 0;
                if (!decoder.Second(payload, frames, hash))
                    return damaged("the frames of second " + std::to_string(out.seconds.size() + 1));
                // The decoded frames serve only as a check and a count. The payload is kept
                // encoded, so playing it takes a new decoder that starts from the first second.
                out.frames += static_cast<int64_t>(frames.size());
                out.seconds.push_back(std::move(payload));
                break;
            }
            case 'S':
                out.summaries.push_back(std::move(payload));
                break;
            case 'E': {
                Reader end(payload.data(), payload.size());
                const uint64_t total = end.Varint();
                // The total must match the frames found, which catches a missing second even
                // though each block's own hash is right.
                if (!end.ok() || !end.atEnd() || total != static_cast<uint64_t>(out.frames)) return damaged("its end");
                out.complete = true;
                break;
            }
            default:
                return damaged(std::string("an unknown block after second ") + std::to_string(out.seconds.size()));
        }
    }
    if (!haveHeader) {
        error = "the replay file is cut short before its header";
        return false;
    }
    return true;
}

bool ReplayFormat::ReadFile(const std::string& path, ReplayData& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the replay '" + path + "'";
        return false;
    }
    std::string bytes;
    char buffer[1 << 16];
    // The last piece usually comes up short, which fails the read yet leaves bytes to keep, so
    // gcount is asked too. Testing the size after each piece gives up an oversized file early.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) {
            error = "the replay '" + path + "' is larger than any replay this game writes";
            return false;
        }
    }
    if (!Read(bytes, out, error)) {
        error = "'" + path + "': " + error;
        return false;
    }
    return true;
}

// Without Close there is no end block and the unfinished second is lost; the file then reads as
// incomplete.
ReplayWriter::~ReplayWriter() {
    if (file_) std::fclose(file_);
}

// Leaves a recording still open without its end block. Resets the state that frames are coded
// against; the decoder must begin with the same values, since a first frame of 1/60 s is written
// with no time step.
bool ReplayWriter::Open(const std::string& path, const ReplayHeader& header, std::string& error) {
    if (file_) std::fclose(file_);
    second_.clear();
    names_.clear();
    framesInSecond_ = run_ = 0;
    frames_ = units_ = 0;
    dt_ = 1.0f / 60.0f;
    written_ = 0;
    full_ = false;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        error = "cannot write the replay '" + path + "': " + std::strerror(errno);
        return false;
    }
    path_ = path;
    std::string start(kMagic, sizeof kMagic);
    PutVarint(start, ReplayFormat::kVersion);
    std::fwrite(start.data(), 1, start.size(), file_);
    written_ = start.size();
    WriteBlock('H', EncodeHeader(header));
    return true;
}

// Writes the pending run of unchanged frames. This must come before anything else is added to
// `second_`, or the frames would change order.
void ReplayWriter::FlushRun() {
    if (run_ == 0) return;
    PutVarint(second_, static_cast<uint64_t>(run_) << 1);
    run_ = 0;
}

// Adds a frame to the second held in memory; EndSecond passes it on to the file. A frame without
// changes only lengthens the run, so 60 still frames come to the single byte 120.
void ReplayWriter::AddFrame(const ReplayFrame& f) {
    if (!file_) return;
    uint32_t mask = 0;
    uint64_t dtCode = 0;
    uint32_t now = 0, before = 0;
    std::memcpy(&now, &f.dt, sizeof now);
    std::memcpy(&before, &dt_, sizeof before);
    if (now != before) mask |= kDt;
    int64_t units = units_;
    if (mask & kDt) {
        const double u = std::round(static_cast<double>(f.dt) * kUnitsPerSecond);
        // A step goes as units only if dividing them gives back the same float. 0.02 makes 2000
        // units and passes; 1/60 rounds to 1667 units, which is 0.01667, so it is sent raw.
        const bool whole = std::fabs(u) < 1e7 && static_cast<float>(u / kUnitsPerSecond) == f.dt;
        if (whole) {
            units = static_cast<int64_t>(u);
            dtCode = ZigZag(units - units_) << 1;
        } else {
            dtCode = 1;
        }
    }
    const OutsideInput& in = f.input;
    if (in.keysChanged) mask |= kKeys;
    if (in.buttonsChanged) mask |= kButtons;
    if (!in.axes.empty()) mask |= kAxes;
    if (!in.pointers.empty()) mask |= kPointers;
    if (in.scroll != 0) mask |= kScroll;
    if (f.focusChanged) mask |= kFocus;
    if (f.screenChanged) mask |= kScreen;
    ++frames_;
    ++framesInSecond_;
    if (mask == 0) {
        ++run_;
        return;
    }
    FlushRun();
    PutVarint(second_, (static_cast<uint64_t>(mask) << 1) | 1);
    if (mask & kDt) {
        PutVarint(second_, dtCode);
        // units_ stays put after a raw float, as it does in the decoder, so the next difference
        // counts from the last whole step.
        if (dtCode == 1) PutFloat(second_, f.dt);
        else units_ = units;
        dt_ = f.dt;
    }
    if (mask & kKeys) {
        PutVarint(second_, in.keysHeld);
        PutVarint(second_, in.keysPressed);
    }
    if (mask & kButtons) {
        PutVarint(second_, in.buttonsHeld);
        PutVarint(second_, in.buttonsPressed);
    }
    if (mask & kAxes) {
        PutVarint(second_, in.axes.size());
        for (const OutsideInput::Axis& a : in.axes) {
            // A name is written out once per file and goes by its index after that.
            size_t k = 0;
            while (k < names_.size() && names_[k] != a.name) ++k;
            PutVarint(second_, k);
            if (k == names_.size()) {
                names_.push_back(a.name);
                PutString(second_, a.name);
            }
            PutVarint(second_, ZigZag(a.source));
            PutFloat(second_, a.value);
        }
    }
    if (mask & kPointers) {
        PutVarint(second_, in.pointers.size());
        for (const PointerEvent& p : in.pointers) {
            PutVarint(second_, static_cast<uint64_t>(std::max(p.id, 0)));
            second_.push_back(static_cast<char>(p.type));
            PutFloat(second_, p.position.x);
            PutFloat(second_, p.position.y);
        }
    }
    if (mask & kScroll) PutFloat(second_, in.scroll);
    if (mask & kFocus) second_.push_back(f.focused ? 1 : 0);
    if (mask & kScreen) {
        PutVarint(second_, static_cast<uint64_t>(std::max(f.width, 0)));
        PutVarint(second_, static_cast<uint64_t>(std::max(f.height, 0)));
    }
}

// Puts the world's hash behind the frames gathered so far and writes them as one block. Without
// frames nothing is written, as the decoder refuses an empty second.
void ReplayWriter::EndSecond(uint64_t worldHash) {
    if (!file_ || framesInSecond_ == 0) return;
    FlushRun();
    PutU64(second_, worldHash);
    WriteBlock('C', second_);
    second_.clear();
    framesInSecond_ = 0;
}

void ReplayWriter::AddSummary(const std::string& json) {
    if (file_) WriteBlock('S', json);
}

// Ends the last second first, so that its frames are in the file before the total that counts
// them. A second call does nothing, file_ being null by then.
void ReplayWriter::Close(uint64_t worldHash) {
    if (!file_) return;
    EndSecond(worldHash);
    std::string end;
    PutVarint(end, static_cast<uint64_t>(frames_));
    WriteBlock('E', end);
    std::fclose(file_);
    file_ = nullptr;
}

// Writes tag, length, payload and hash, in that order. Once full_ is set, later blocks are dropped
// too: seconds are coded against earlier ones, so a gap would make the rest unreadable.
void ReplayWriter::WriteBlock(char tag, const std::string& payload) {
    if (!file_ || full_) return;
    std::string block(1, tag);
    PutVarint(block, payload.size());
    block += payload;
    PutU64(block, BlockHash(tag, payload));
    if (written_ + block.size() > kMaxBytes || payload.size() > ReplayFormat::kMaxBlockBytes) {
        // The file stays what it was: a replay cut short, which plays up to here.
        Debug::LogWarning("replay: '" + path_ + "' is full; the rest of this session is not recorded");
        full_ = true;
        return;
    }
    // Flushing each block hands it to the system, so a crash of the game costs at most the second
    // in progress.
    if (std::fwrite(block.data(), 1, block.size(), file_) != block.size() || std::fflush(file_) != 0) {
        Debug::LogWarning("replay: cannot write '" + path_ + "': " + std::strerror(errno) + "; recording stops");
        full_ = true;
        return;
    }
    written_ += block.size();
}
