#pragma once
#include <string>

// The trained network the game ships (assets/Best.txt): beside the game's
// binary when the build copied it there, else in the source tree it was built from.
std::string ShippedNetworkPath();
