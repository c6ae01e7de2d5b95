#pragma once
#include <array>
#include <cstddef>
#include <string_view>

namespace Locally_Rows {

// A table of exactly `Want` entries; a table with an entry too many or too
// few does not compile, so no row can shift the ones after it.
template <std::size_t Want, class T, std::size_t N>
consteval std::array<T, Want> Exactly(const T (&items)[N]) {
    static_assert(N == Want, "a table holds exactly one entry per row");
    std::array<T, Want> out{};
    for (std::size_t i = 0; i < N; ++i) out[i] = items[i];
    return out;
}

template <std::size_t Want, std::size_t N>
consteval std::array<std::string_view, Want> Rows(const std::string_view (&texts)[N]) {
    return Exactly<Want, std::string_view>(texts);
}

}  // namespace Locally_Rows
