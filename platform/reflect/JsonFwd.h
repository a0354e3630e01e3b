#pragma once

#include <nlohmann/json_fwd.hpp>

namespace sw {

// Data files keep their key order: component order on an object is significant. Headers that only name the type
// include this; code that reads or builds JSON includes Json.h.
using Json = nlohmann::ordered_json;

}  // namespace sw
