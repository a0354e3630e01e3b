#pragma once

#include <string>
#include <utility>

#include "platform/reflect/Attribute.h"

namespace Tovrek::Core::Runtime::Singleton {

// Put on a single-instance class: the template its instance is made from when the scene has
// none, and whether that instance survives scene loads. Subclasses inherit it.
class SingletonAttribute : public sw::Attribute {
 public:
  SingletonAttribute(std::string name, bool isDontDestroy) : name_(std::move(name)), isDontDestroy_(isDontDestroy) {}

  // A template under the resource folder; empty when there is none.
  const std::string& GetName() const { return name_; }
  bool IsDontDestroy() const { return isDontDestroy_; }

 private:
  const std::string name_;
  const bool isDontDestroy_;
};

}  // namespace Tovrek::Core::Runtime::Singleton
