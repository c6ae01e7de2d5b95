#include "progress/Challenges_Manager.h"

#include "platform/storage/KeyValueStore.h"
#include "world/WORLD.h"

void Challenges_Manager::ResetChallenges() {
    KeyValueStore& kv = KeyValueStore::Global();
    kv.SetString(WORLD::MyPP::Challenges, "");
    kv.SetString(WORLD::MyPP::CurrentChallenges, "");
    ResetCounters();
    ChallengeCompleted = false;
}
