#pragma once

#include <functional>
#include <string>

#include "platform/reflect/JsonFwd.h"

namespace sw {

class ReadContext;
class WriteContext;

// One described field. `self` points at an instance of the class that described it.
struct FieldInfo {
  std::string name;
  // What the file must hold, for messages and inspectors. A function, because a field may
  // name its own class, whose description is still being built.
  std::function<std::string()> expected;
  bool required = false;  // a reference that must be set
  std::function<void(void* self, const Json& value, ReadContext& ctx)> read;
  std::function<Json(const void* self, WriteContext& ctx)> write;
  std::function<bool(const void* self)> isSet;  // for required references
};

}  // namespace sw
