/*
 * Checks that data can tie a Switch's onPress list to named operations of components on other
 * objects. A binding names a target by id and an operation as type and operation name; reading the
 * data refuses pairs that cannot work, and Invoke calls the method on the cloned target. The same
 * registered operation names also serve SendMessage.
 */
#include <gtest/gtest.h>

#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Binding.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace sw::test {
namespace {

class Door : public Behaviour {
  SW_TYPE(Door, Behaviour)
  static void Describe(TypeBuilder<Door>& t) {
    t.Operation("Open", &Door::Open);
    // The registered name is what callers use, and it need not match the method: sending
    // "OnFastDestroy" runs Reset.
    t.Operation("OnFastDestroy", &Door::Reset);
  }
  void Open() { ++opened; }
  void Reset() { ++resets; }
  int opened = 0;
  int resets = 0;
};
SW_DEFINE_TYPE(Door, "Test.Door")

class BigDoor : public Door {
  // Adds no operations of its own, so "Test.Door.Open" works on it only through its base type.
  SW_TYPE(BigDoor, Door)
};
SW_DEFINE_TYPE(BigDoor, "Test.BigDoor")

class Switch : public Behaviour {
  SW_TYPE(Switch, Behaviour)
  static void Describe(TypeBuilder<Switch>& t) { t.Field("onPress", &Switch::onPress); }
  std::vector<Binding> onPress;
};
SW_DEFINE_TYPE(Switch, "Test.Switch")

Json SwitchOn(const std::string& binding) {
  // The tests rely on this order: door is child 0, lamp 1 and switch 2, which is also the
  // children[2] in the expected error paths. The lamp has no components, which makes it a target
  // without a door.
  return Json::parse(R"({ "root": { "children": [
      { "id": "door", "components": { "Test.BigDoor": {} } },
      { "id": "lamp" },
      { "name": "switch", "components": { "Test.Switch": { "onPress": [)" +
                     binding + "] } } } ] } }");
}

TEST(BindingTest, DataBindsOperationsByNameIncludingInheritedOnes) {
  // The types must be registered before the JSON is read, because the data refers to them by name.
  TypeRegistry::Add<Door>();
  TypeRegistry::Add<BigDoor>();
  TypeRegistry::Add<Switch>();
  TestWorld world;
  const auto t =
      Template::FromJson(SwitchOn(R"({ "target": "#door", "operation": "Test.Door.Open" })"), "switch.json", nullptr);
  GameObject& root = world.GetScene().Clone(*t);
  GameObject& doorObject = root.GetTransform().GetChild(0).GetGameObject();
  Door& door = *doorObject.GetComponent<Door>();
  const Binding& press = root.GetTransform().GetChild(2).GetGameObject().GetComponent<Switch>()->onPress.at(0);
  press.Invoke();
  EXPECT_EQ(door.opened, 1);

  // Only the door goes; the switch and its binding stay, so press remains a valid reference.
  // Invoking it now logs an error instead of throwing, and the count of 1 shows that the earlier
  // call logged none.
  world.GetScene().DestroyNow(doorObject);
  press.Invoke();
  EXPECT_EQ(world.GetLog().Count(LogLevel::Error, "Binding to \"Test.Door.Open\": its target object is missing"), 1);

  GameObject& other = world.GetScene().Clone(*t);
  Door& second = *other.GetTransform().GetChild(0).GetGameObject().GetComponent<Door>();
  SendMessage(second.GetGameObject(), "OnFastDestroy");
  // A message that no component knows is ignored, so resets stays at 1 and nothing is thrown.
  SendMessage(second.GetGameObject(), "NoSuchMessage");
  EXPECT_EQ(second.resets, 1);
}

TEST(BindingTest, ABindingThatCannotRunIsRefusedWhenTheDataIsRead) {
  TypeRegistry::Add<Door>();
  TypeRegistry::Add<BigDoor>();
  TypeRegistry::Add<Switch>();
  // Each path is relative to the Switch component, and each expected text leaves out the leading
  // "expected ", which the loop adds.
  const struct {
    const char* binding;
    const char* path;
    const char* expected;
  } cases[] = {
      {R"({ "target": "#door", "operation": "Test.Door.Fly" })", "onPress[0].operation",
       R"(a registered operation "<Type>.<Operation>" ("Test.Door.Fly" is not one))"},
      {R"({ "target": "#lamp", "operation": "Test.Door.Open" })", "onPress[0].operation",
       R"(an operation of a component on its target ("GameObject" has no Test.Door))"},
      {R"({ "target": null, "operation": "Test.Door.Open" })", "onPress[0].target",
       "a reference: Binding.target must be set"},
  };
  for (const auto& c : cases) {
    try {
      Template::FromJson(SwitchOn(c.binding), "switch.json", nullptr);
      ADD_FAILURE() << c.binding << " was read";
    } catch (const LoadError& e) {
      // The type name contains a dot, so the path writes it in brackets and quotes rather than as
      // a plain step.
      EXPECT_EQ(e.GetPath(), std::string("$.root.children[2].components[\"Test.Switch\"].") + c.path) << c.binding;
      EXPECT_EQ(e.GetExpected(), std::string("expected ") + c.expected) << c.binding;
    }
  }
}

}  // namespace
}  // namespace sw::test
