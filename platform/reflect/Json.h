#pragma once

#include <nlohmann/json.hpp>

namespace sw {

// Data files keep their key order: component order on an object is significant.
using Json = nlohmann::ordered_json;

}  // namespace sw
