#include <gtest/gtest.h>

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Scene.h"
#include "tests/support/TestWorld.h"

// Looking up components by class (GetComponent<T> and the rest) walks the reflected type chain where T has its own
// reflected type, and falls back to a dynamic_cast where it has not: an interface, or an unreflected subclass.
namespace sw::test {
namespace {

class Shape : public Behaviour {
  SW_TYPE(Shape, Behaviour)
};
SW_DEFINE_TYPE(Shape, "Test.Lookup.Shape")

class Round : public Shape {
  SW_TYPE(Round, Shape)
};
SW_DEFINE_TYPE(Round, "Test.Lookup.Round")

// Reflected as a Shape only.
class Square : public Shape {};

class Touchable {
 public:
  virtual ~Touchable() = default;
};

class Button : public Behaviour, public Touchable {
  SW_TYPE(Button, Behaviour)
};
SW_DEFINE_TYPE(Button, "Test.Lookup.Button")

TEST(ComponentLookupTest, FindsByClassThroughTheReflectedChainAndByCastElsewhere) {
  TestWorld world;
  GameObject& round = world.GetScene().CreateGameObject("round");
  Round& r = round.AddComponent<Round>();
  GameObject& square = world.GetScene().CreateGameObject("square");
  Square& s = square.AddComponent<Square>();
  GameObject& button = world.GetScene().CreateGameObject("button");
  Button& b = button.AddComponent<Button>();

  EXPECT_EQ(round.GetComponent<Round>(), &r);
  EXPECT_EQ(round.GetComponent<Shape>(), &r);
  EXPECT_EQ(round.GetComponent<Behaviour>(), &r);
  EXPECT_EQ(round.GetComponent<Square>(), nullptr);
  EXPECT_EQ(round.GetComponent<Button>(), nullptr);

  EXPECT_EQ(square.GetComponent<Square>(), &s);
  EXPECT_EQ(square.GetComponent<Shape>(), &s);
  EXPECT_EQ(square.GetComponent<Round>(), nullptr);

  EXPECT_EQ(button.GetComponent<Touchable>(), static_cast<Touchable*>(&b));
  EXPECT_EQ(button.GetComponent<Button>(), &b);
  EXPECT_EQ(round.GetComponent<Touchable>(), nullptr);

  // Whether a class casts is kept once found: asked again, every object of each class gets its class's answer.
  GameObject& other = world.GetScene().CreateGameObject("other button");
  Button& b2 = other.AddComponent<Button>();
  EXPECT_EQ(other.GetComponent<Touchable>(), static_cast<Touchable*>(&b2));
  EXPECT_EQ(button.GetComponent<Touchable>(), static_cast<Touchable*>(&b));
  EXPECT_EQ(round.GetComponent<Touchable>(), nullptr);
  EXPECT_EQ(square.GetComponent<Touchable>(), nullptr);
  EXPECT_EQ(square.GetComponent<Square>(), &s);
  EXPECT_EQ(round.GetComponent<Square>(), nullptr);
}

}  // namespace
}  // namespace sw::test
