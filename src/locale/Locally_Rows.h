#pragma once
#include <array>
#include <cstddef>
#include <string_view>

#include "platform/core/Exactly.h"

namespace Locally_Rows {

// A column of exactly `Want` texts, one per row or language.
template <std::size_t Want, std::size_t N>
consteval std::array<std::string_view, Want> Rows(const std::string_view (&texts)[N]) {
    return Exactly<Want, std::string_view>(texts);
}

}  // namespace Locally_Rows
