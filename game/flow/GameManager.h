#pragma once

#include "core/singleton/Singleton.h"
#include "game/flow/Config.h"
#include "platform/resources/AssetRef.h"

// Holds the game's tuning asset for everyone to read.
class GameManager : public Tovrek::Core::Runtime::Singleton::Singleton<GameManager> {
  SW_TYPE(GameManager, Tovrek::Core::Runtime::Singleton::Singleton<GameManager>)

  static void Describe(sw::TypeBuilder<GameManager>& t);

  void Init() override {}

  sw::AssetRef<Config> config;
};
