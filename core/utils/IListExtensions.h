#pragma once

#include <vector>

namespace Tovrek::Core::Runtime::Utils {

struct IListExtensions {
  // True when the list is absent or holds nothing.
  template <class T>
  static bool IsNullOrEmpty(const std::vector<T>* list) {
    return list == nullptr || list->empty();
  }
};

}  // namespace Tovrek::Core::Runtime::Utils
