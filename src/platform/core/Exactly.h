#pragma once
#include <array>
#include <cstddef>
#include <type_traits>
#include <utility>

// An array of exactly `Want` entries, each written out: a list with an entry
// too many or too few does not compile, so no entry can shift the ones after
// it and no count can grow without its table. For tables over an
// enumeration, with its count as `Want`:
//   std::array<float, TotalBosses> SizeOfBosses = Exactly<TotalBosses, float>({1.0f, 1.2f, ...});
template <std::size_t Want, class T, std::size_t N>
constexpr std::array<std::remove_cv_t<T>, Want> Exactly(const T (&items)[N]) {
    static_assert(N == Want, "a table holds exactly one entry per row");
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::remove_cv_t<T>, Want>{{items[I]...}};
    }(std::make_index_sequence<N>{});
}
