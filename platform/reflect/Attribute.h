#pragma once

namespace sw {

// A class-level declaration carried by a TypeInfo and read through reflection.
class Attribute {
 public:
  virtual ~Attribute() = default;
};

}  // namespace sw
