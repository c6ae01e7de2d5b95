// The two stored challenge strings ("Challenges", then a line break, then
// "CurrentChallenges") as a damaged or edited store could hold them: read
// into a valid set of challenges, never a crash, never a count past its
// kind's limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/core/ClassState.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "progress/Challenges_Manager.h"
#include "world/WORLD.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Debug::SetEcho(false), KeyValueStore::Global().Open(""), true);
    static_cast<void>(quiet);
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t cut = text.find('\n');
    Engine engine;
    ResetAllClassState();
    KeyValueStore& kv = KeyValueStore::Global();
    kv.SetString(WORLD::MyPP::Challenges, text.substr(0, cut));
    kv.SetString(WORLD::MyPP::CurrentChallenges, cut == std::string::npos ? "" : text.substr(cut + 1));
    Challenges_Manager::Start();
    for (const CChallenge& c : Challenges_Manager::CurrentChallenges) {
        const int t = static_cast<int>(c.Type);
        if (t < 0 || t >= Challenges_Manager::TotalChallenges) std::abort();
    }
    for (int t = 0; t < Challenges_Manager::TotalChallenges; ++t) {
        const int n = Challenges_Manager::CompletionCount(static_cast<ChallengesType>(t));
        if (n < 0 || n > Challenges_Manager::ChallengesInfo[t].MaxCount) std::abort();
    }
    // What was read is stored back in a form that reads the same; three
    // holdouts not done write as the never-drawn "0,0,0,0,0,0", which draws anew.
    const std::string counts = Challenges_Manager::CountsToString(), slots = Challenges_Manager::SlotsToString();
    if (slots == "0,0,0,0,0,0") return 0;
    ResetAllClassState();
    kv.SetString(WORLD::MyPP::Challenges, counts);
    kv.SetString(WORLD::MyPP::CurrentChallenges, slots);
    Challenges_Manager::Start();
    if (Challenges_Manager::CountsToString() != counts || Challenges_Manager::SlotsToString() != slots) std::abort();
    return 0;
}
