/*
 * Passes each event to the callback before Emit returns, moving its fields.
 */
#include "platform/log/EventSink.h"

#include <nlohmann/json.hpp>

namespace sw {

void EventSink::Emit(std::string_view event, nlohmann::ordered_json fields) const {
  if (callback_) callback_(event, std::move(fields));
}

}  // namespace sw
