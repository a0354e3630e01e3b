/*
 * Checks that a singleton built from serialised data keeps one copy, whether the copies arrive
 * together or one after the other. A template with two stores is cloned first, then the surviving
 * object is cloned again. Counters in the store show which copies were read and initialised, and
 * the world's log shows that only the first situation warns.
 */
#include "core/singleton/SerializedSingleton.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/reflect/Json.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::Singleton {
namespace {

class Store : public SerializedSingleton<Store> {
  SW_TYPE(Store, SerializedSingleton<Store>)
  static void Describe(sw::TypeBuilder<Store>& t) { t.Field("label", &Store::label); }
  void Init() override { ++inits; }
  // Counts the calls made after data has been read into the component, which is how the test sees
  // that it was built as a serialised behaviour.
  void OnAfterRead() override { ++reads; }
  std::string label;
  int inits = 0;
  int reads = 0;
};
SW_DEFINE_TYPE(Store, "SerializedSingletonTest.Store")

TEST(SerializedSingletonTest, KeepsTheFirstCopyAndRemovesLaterOnes) {
  sw::TypeRegistry::Add<Store>();
  sw::test::TestWorld world;
  sw::Scene& scene = world.GetScene();
  // Both children exist before either is created, so the first one found, "a", must win.
  scene.Clone(*sw::Template::FromJson(sw::Json::parse(R"({ "root": { "children": [
      { "components": { "SerializedSingletonTest.Store": { "label": "a" } } },
      { "components": { "SerializedSingletonTest.Store": { "label": "b" } } } ] } })"),
                                      "test.json", sw::Resources::Bound()));
  const sw::Ref<Store> instance = Store::Instance();
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->label, "a");
  EXPECT_EQ(instance->reads, 1) << "built from data as a serialised behaviour";

  const sw::Ref<Store> later = scene.Clone(instance->GetGameObject()).GetComponent<Store>();
  ASSERT_TRUE(later);
  // The instance is already set, so the late copy gets no Init and lives until the frame ends.
  EXPECT_EQ(later->inits, 0);
  world.Step();
  EXPECT_EQ(later, nullptr);
  EXPECT_EQ(Store::Instance(), instance);
  EXPECT_EQ(instance->inits, 1);
  EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Warning,
                                 "There is more than one instance of Singleton of type "
                                 "\"SerializedSingletonTest.Store\". Keeping the first. Destroying the others."),
            1);
  // The one line is the warning for the pair from the template; the late clone was removed without
  // a message.
  EXPECT_EQ(world.GetLog().Lines().size(), 1u);
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Singleton
