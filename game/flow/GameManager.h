#pragma once

#include "flow/Config.h"
#include "resources/AssetRef.h"
#include "singleton/Singleton.h"

// Holds the game's tuning asset for everyone to read.
class GameManager : public Tovrek::Core::Runtime::Singleton::Singleton<GameManager> {
  SW_TYPE(GameManager, Tovrek::Core::Runtime::Singleton::Singleton<GameManager>)

  static void Describe(sw::TypeBuilder<GameManager>& t);

  void Init() override {}

  sw::AssetRef<Config> config;
};
