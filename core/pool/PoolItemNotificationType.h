/*
 * Defines the ways a pool can notify its objects, and lists their names for reflection.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/reflect/EnumInfo.h"

namespace Tovrek::Core::Runtime::Pool {

// How a pool tells an object that it is taken out or put back.
enum class PoolItemNotificationType : int32_t { None = 0, Interface = 1, SendMessage = 2, BroadcastMessage = 3 };

}  // namespace Tovrek::Core::Runtime::Pool

// Stands outside the pool namespace because a template of sw can only be specialised from a
// namespace that encloses it.
template <>
struct sw::EnumInfo<Tovrek::Core::Runtime::Pool::PoolItemNotificationType> {
  using T = Tovrek::Core::Runtime::Pool::PoolItemNotificationType;
  // A value added to the enum needs its own pair here.
  static constexpr std::pair<T, std::string_view> kValues[] = {{T::None, "None"},
                                                               {T::Interface, "Interface"},
                                                               {T::SendMessage, "SendMessage"},
                                                               {T::BroadcastMessage, "BroadcastMessage"}};
};
