/*
 * Checks that operations named in data or in messages reach the right component methods. Small
 * behaviours register operations and a list of bindings, a JSON template wires them together, and
 * the cloned objects are then driven by Invoke and SendMessage. Counters on the door show which
 * calls arrived, and the world's log shows why the others did not.
 */
#include <gtest/gtest.h>

#include "reflect/Binding.h"
#include "reflect/TypeBuilder.h"
#include "reflect/TypeRegistry.h"
#include "scene/Behaviour.h"
#include "scene/Scene.h"
#include "scene/Template.h"
#include "support/TestWorld.h"

namespace sw::test {
namespace {

class Door : public Behaviour {
  SW_TYPE(Door, Behaviour)
  static void Describe(TypeBuilder<Door>& t) {
    t.Operation("Open", &Door::Open);
    // The registered name differs from the method's, so a message that arrives proves the lookup
    // goes by registered name.
    t.Operation("OnFastDestroy", &Door::Reset);
  }
  void Open() { ++opened; }
  void Reset() { ++resets; }
  int opened = 0;
  int resets = 0;
};
SW_DEFINE_TYPE(Door, "Test.Door")

class BigDoor : public Door {
  SW_TYPE(BigDoor, Door)
};
SW_DEFINE_TYPE(BigDoor, "Test.BigDoor")

class Switch : public Behaviour {
  SW_TYPE(Switch, Behaviour)
  static void Describe(TypeBuilder<Switch>& t) { t.Field("onPress", &Switch::onPress); }
  std::vector<Binding> onPress;
};
SW_DEFINE_TYPE(Switch, "Test.Switch")

TEST(BindingTest, DataBindsOperationsByNameIncludingInheritedOnes) {
  TypeRegistry::Add<Door>();
  TypeRegistry::Add<BigDoor>();
  TypeRegistry::Add<Switch>();
  TestWorld world;
  const auto t = Template::FromJson(Json::parse(R"({ "root": { "children": [
      { "id": "door", "components": { "Test.BigDoor": {} } },
      { "name": "switch", "components": { "Test.Switch": { "onPress": [
          { "target": "#door", "operation": "Test.Door.Open" },
          { "target": "#door", "operation": "Test.Door.Fly" },
          { "target": null, "operation": "Test.Door.Open" } ] } } } ] } })"),
                                    "switch.json", nullptr);
  GameObject& root = world.GetScene().Clone(*t);
  // The data creates a BigDoor, yet it is fetched as a Door and bound through "Test.Door.Open",
  // which covers inheritance in both lookups.
  Door& door = *root.GetTransform().GetChild(0).GetGameObject().GetComponent<Door>();
  // Of the three bindings one opens the door; the unknown operation and the null target each log
  // an error, and neither throws.
  for (const Binding& b : root.GetTransform().GetChild(1).GetGameObject().GetComponent<Switch>()->onPress) b.Invoke();
  EXPECT_EQ(door.opened, 1);
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Binding to \"Test.Door.Fly\": no such operation is registered"), 1);
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Binding to \"Test.Door.Open\": its target object is missing"), 1);

  SendMessage(door.GetGameObject(), "OnFastDestroy");
  // A message that nothing handles is harmless: resets stays at 1 from the call before.
  SendMessage(door.GetGameObject(), "NoSuchMessage");
  EXPECT_EQ(door.resets, 1);
}

}  // namespace
}  // namespace sw::test
