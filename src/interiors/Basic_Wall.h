#pragma once
#include <cstdint>

#include "objects/BasicObject.h"

// The interior objects of the arena: walls, mines, frozen enemies, chests,
// pulsars and the elements of the composite structures. Each kind has a
// free and a used list in the InteriorPool.
class Basic_Wall : public BasicObject {
public:
    enum class InteriorType : int32_t {
        Wall = 0, Mine = 1, Enemy_Wall = 2, Enemy_Bomb_Wall = 3, HexaChest = 4, Pulsar = 5, Tri_Wind = 6,
        Carabiner = 7, Enemy_RR_Wall = 8, RCover_element = 9, RCover = 10, TF_petal = 11, Tri_Flower = 12,
        PPath_element = 13, PPath = 14, SWave = 15, Mimic = 16
    };
    static constexpr int InteriorTypeCount = 17;
};
