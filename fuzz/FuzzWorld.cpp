/*
 * Builds the shared world on the first Get, registering the game's types beforehand.
 */
#include "fuzz/FuzzWorld.h"

#include "game/GameTypes.h"

FuzzWorld& FuzzWorld::Get() {
  static FuzzWorld instance;
  return instance;
}

FuzzWorld::FuzzWorld() {
  RegisterGameTypes();
  world_ = std::make_unique<sw::World>(sw::WorldOptions{});
}
