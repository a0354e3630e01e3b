#pragma once

#include "platform/reflect/TypeMacros.h"

// The game's tuning, a data asset: assets/config/Config.json.
struct Config {
  SW_STRUCT(Config)
  static void Describe(sw::TypeBuilder<Config>& t);

  float enemySpeed = 1.0f;  // m/s, the enemies' chase speed
};
