#pragma once

#include <memory>

#include "platform/log/Log.h"
#include "platform/loop/World.h"

// What every fuzz target stands on: the game's types, a headless world over the source tree's assets, kept for the
// whole run, and a log that says nothing.
class FuzzWorld {
 public:
  static FuzzWorld& Get();

  sw::World& GetWorld() { return *world_; }
  // Drops what the log has heard; called once an input.
  void ClearLog() { log_.Clear(); }

 private:
  FuzzWorld();

  sw::LogCapture log_;
  std::unique_ptr<sw::World> world_;
};
