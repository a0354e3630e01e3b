#pragma once

#include <string>
#include <utility>

namespace Tovrek::Core::Runtime::Utils {

// A key and its value, as the rows of a table in data: {"Key": ..., "Value": ...} (PairCodec.h reads and writes it).
template <class T1, class T2>
class Pair {
 public:
  const T1& Key() const { return _key; }
  void SetKey(T1 key) { _key = std::move(key); }
  const T2& Value() const { return _value; }
  void SetValue(T2 value) { _value = std::move(value); }

 private:
  T1 _key{};
  T2 _value{};
};

}  // namespace Tovrek::Core::Runtime::Utils
