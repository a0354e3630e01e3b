#pragma once

#include <string_view>
#include <utility>

namespace sw {

// Specialise for an enum to read and write it by name:
//   template <> struct EnumInfo<ScaleType> {
//     static constexpr std::pair<ScaleType, std::string_view> kValues[] = {{ScaleType::UP, "UP"}, ...};
//   };
template <class E>
struct EnumInfo;

// The name EnumInfo gives a value, or "" for a value it does not list.
template <class E>
constexpr std::string_view EnumName(E value) {
  for (const auto& [v, text] : EnumInfo<E>::kValues) {
    if (v == value) return text;
  }
  return {};
}

}  // namespace sw
