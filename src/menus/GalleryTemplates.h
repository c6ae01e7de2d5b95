#pragma once
#include <vector>

class Camera;
class Unit_Data_Script;

// The gallery's interface: the strip of thirteen slots (a live picture of
// each slot's camera, its placeholder, its tap area and description card),
// the hint and the way back, on a canvas of its own.
namespace GalleryTemplates {
// `cameras` holds the slot cameras in slot order; `units` is the card's unit
// of each slot (a Description_Script::UnitType value).
Unit_Data_Script* Gallery(const std::vector<Camera*>& cameras, const std::vector<int>& units);
}
