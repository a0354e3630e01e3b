#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include <nlohmann/json_fwd.hpp>

namespace sw {

// Where a world's game events go (the command line's event log, a test); see GameEvents. With no callback set,
// nothing happens.
class EventSink {
 public:
  using Callback = std::function<void(std::string_view event, nlohmann::ordered_json fields)>;

  void Set(Callback callback) { callback_ = std::move(callback); }
  void Emit(std::string_view event, nlohmann::ordered_json fields) const;

 private:
  Callback callback_;
};

}  // namespace sw
