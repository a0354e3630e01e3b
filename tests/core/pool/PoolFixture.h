#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreTypes.h"
#include "core/pool/FastPool.h"
#include "core/pool/FastPoolManager.h"
#include "core/pool/IFastPoolItem.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::Pool::test {

inline std::vector<std::string> calls;

// Says when its object goes in and out of a pool, told either way.
class Item : public sw::Behaviour, public IFastPoolItem {
  SW_TYPE(Item, sw::Behaviour)
  static void Describe(sw::TypeBuilder<Item>& t) {
    t.Field("label", &Item::label);
    t.Operation("OnFastInstantiate", &Item::OnFastInstantiate);
    t.Operation("OnFastDestroy", &Item::OnFastDestroy);
  }
  void OnFastInstantiate() override { calls.push_back(label + ".in"); }
  void OnFastDestroy() override { calls.push_back(label + ".out"); }
  std::string label;
};

// A world with a pool manager and a template: "Bullet" with two Items ("a", "b") and a child "Trail" with
// an Item ("trail") that no pool tells.
class PoolFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreTypes();
    sw::TypeRegistry::Add<Item>();
  }
  void SetUp() override { calls.clear(); }

  FastPoolManager& MakeManager(const std::string& name = "Pools") {
    return scene.CreateGameObject(name).AddComponent<FastPoolManager>();
  }
  sw::GameObject& MakeTemplate(const std::string& name = "Bullet") {
    sw::GameObject& root = scene.CreateGameObject(name);
    root.AddComponent<Item>().label = "a";
    root.AddComponent<Item>().label = "b";
    scene.CreateGameObject("Trail", &root.GetTransform()).AddComponent<Item>().label = "trail";
    return root;
  }
  int CountNamed(const std::string& name) const {
    int n = 0;
    for (sw::GameObject* root : scene.GetRootObjects()) n += CountIn(*root, name);
    return n;
  }
  static int CountIn(const sw::GameObject& object, const std::string& name) {
    int n = object.GetName() == name ? 1 : 0;
    for (const sw::GameObject* child : object.GetChildren()) n += CountIn(*child, name);
    return n;
  }
  std::vector<std::string> TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  sw::test::TestWorld world;
  sw::Scene& scene = world.GetScene();
};

}  // namespace Tovrek::Core::Runtime::Pool::test
