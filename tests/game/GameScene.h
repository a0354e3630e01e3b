#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "game/GameTypes.h"
#include "game/flow/GameController.h"
#include "game/flow/GameEvents.h"
#include "game/scaling/LazeRaycast.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/Json.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "tests/support/TestWorld.h"

namespace sw::test {

// The shipped scene and levels, played headless.
class GameScene : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void SetUp() override { Start(); }

  // A run of the game on the test's data folder; a second call is a restart.
  void Start() {
    world.reset();
    events.clear();
    sw::WorldOptions options;
    options.dataDir = data.GetPath();
    world = std::make_unique<TestWorld>(std::move(options));
    GameEvents::SetSink([this](std::string_view event, sw::Json fields) {
      events.push_back({std::string(event), (*world)->GetClock().Now(), std::move(fields)});
    });
    script = &(*world)->GetInput().SetSource(std::make_unique<sw::ScriptInputSource>("test"));
    // The first level's lesson covers the screen; a test that is about it clears this.
    sw::Settings::SetInt("Tutorial Done", 1);
    auto scene = (*world)->GetResources().LoadTemplateAsset("scene/game");
    ASSERT_NE(scene, nullptr);
    (*world)->GetScene().Load(*scene);
    world->Step();
  }

  void Next(std::function<void(sw::ScriptInputSource::FrameEvents&)> events) {
    auto frame = script->At((*world)->GetClock().FrameCount() + 1);
    events(frame);
    world->Step();
  }
  // Looks down, a few pixels a frame, until the laser rests on a scalable object.
  ScalableObject* AimDown() {
    for (int i = 0; i < 200 && LazeRaycast::Instance()->GetTarget() == nullptr; ++i) {
      Next([](auto& f) { f.MouseMove({0, -10}); });
    }
    return LazeRaycast::Instance()->GetTarget();
  }
  struct Event {
    std::string name;
    double t;
    sw::Json fields;
  };
  const Event* Find(const std::string& name, int nth = 0) const {
    for (const Event& e : events) {
      if (e.name == name && nth-- == 0) return &e;
    }
    return nullptr;
  }
  void Click(const std::string& buttonName) {
    sw::GameObject* object = (*world)->GetScene().Find(buttonName);
    ASSERT_NE(object, nullptr) << buttonName;
    EXPECT_TRUE(object->GetComponent<sw::Button>()->Click());
  }
  // Replaces the shipped levels with this one and plays it from its first stage.
  void LoadLevel(const sw::Json& level) {
    auto parsed = sw::Template::FromJson(level, "test-level.json", &(*world)->GetResources());
    GameController& game = *GameController::Instance();
    game.SetLevels({sw::AssetRef<sw::Template>("test-level.json", parsed)});
    game.currentLevel = 0;
    game.SetLevel(0);
    game.LoadLevel();
    world->Step();
  }
  // An object by name, or one of its components.
  template <class T = sw::GameObject>
  T& Get(const std::string& name) {
    return As<T>((*world)->GetScene().Find(name), name);
  }
  // The same by its id in the level file.
  template <class T = sw::GameObject>
  T& Id(const std::string& id) {
    return As<T>(GameEvents::Find((*world)->GetScene(), id), id);
  }
  template <class T>
  static T& As(sw::GameObject* object, const std::string& what) {
    if (object == nullptr) throw std::runtime_error("no object " + what);
    if constexpr (std::is_same_v<T, sw::GameObject>) {
      return *object;
    } else {
      T* component = object->GetComponent<T>();
      if (component == nullptr) throw std::runtime_error("no component on " + what);
      return *component;
    }
  }
  int Count(const std::string& name) const {
    int n = 0;
    for (const Event& e : events) n += e.name == name;
    return n;
  }
  // Info lines equal to text.
  int Logged(const std::string& text) { return world->GetLog().Count(sw::LogLevel::Info, text); }
  glm::vec3 PlayerPosition() { return GameController::Instance()->GetPlayer()->GetTransform().GetPosition(); }

  TempDir data;
  std::vector<Event> events;
  std::unique_ptr<TestWorld> world;
  sw::ScriptInputSource* script = nullptr;
};

}  // namespace sw::test
