#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/log/Log.h"
#include "platform/loop/World.h"
#include "platform/scene/Template.h"
#include "tests/support/TempDir.h"

namespace sw::test {

// A template from JSON text, named `source` in errors; nested templates come from the bound resources.
std::shared_ptr<const Template> ParseTemplate(const std::string& json, const std::string& source = "test.json");

// Options for a world whose resource folder is `assetsDir`.
WorldOptions WithAssets(const std::filesystem::path& assetsDir);

// A headless world for a test, with the engine's types registered and the log captured.
class TestWorld {
 public:
  explicit TestWorld(WorldOptions options = {});

  World& operator*() { return world_; }
  World* operator->() { return &world_; }
  Scene& GetScene() { return world_.GetScene(); }
  LogCapture& GetLog() { return log_; }
  void Step(int frames = 1) { world_.Step(frames); }

 private:
  LogCapture log_;
  World world_;
};

}  // namespace sw::test
