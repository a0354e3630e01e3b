#pragma once

namespace sw {

// For components that keep data in a form their fields cannot describe directly: told
// before their fields are written and after they have been read.
class SerializationCallbacks {
 public:
  virtual ~SerializationCallbacks() = default;
  virtual void OnBeforeWrite() {}
  virtual void OnAfterRead() {}
};

}  // namespace sw
