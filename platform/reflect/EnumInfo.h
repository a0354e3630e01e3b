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

}  // namespace sw
