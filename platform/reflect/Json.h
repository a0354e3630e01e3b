#pragma once

#include <nlohmann/json.hpp>

#include "platform/reflect/JsonFwd.h"
