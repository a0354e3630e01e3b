/*
 * Checks how a singleton type picks its instance, what becomes of surplus copies, and how an
 * instance is made from a template when the search finds none. Each test builds its own world,
 * adds or clones components, and reads Instance(), the Init counters and the log. Copies on
 * inactive objects matter throughout: their creation step is held back, so tests can let several
 * copies exist first or call OnCreate by hand. The small types differ mainly in the attribute that
 * names a template and decides whether the instance is kept across loads.
 */
#include "core/singleton/Singleton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/singleton/SingletonAttribute.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Template.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::Singleton {
namespace {

// No attribute: must be placed in the scene.
class Manager : public Singleton<Manager> {
  SW_TYPE(Manager, Singleton<Manager>)
  static void Describe(sw::TypeBuilder<Manager>& t) { t.Field("label", &Manager::label); }
  void Init() override { ++inits; }
  std::string label;
  int inits = 0;
};
SW_DEFINE_TYPE(Manager, "SingletonTest.Manager")

// Read only, never created.
class Untouched : public Singleton<Untouched> {
  SW_TYPE(Untouched, Singleton<Untouched>)
  void Init() override {}
};
SW_DEFINE_TYPE(Untouched, "SingletonTest.Untouched")

class Unnamed : public Singleton<Unnamed> {
  // With an empty template name there is nothing to clone, so a search that finds no copy ends in
  // a logged error.
  SW_TYPE(Unnamed, Singleton<Unnamed>)
  static void Describe(sw::TypeBuilder<Unnamed>& t) { t.Attribute<SingletonAttribute>("", false); }
  void Init() override {}
};
SW_DEFINE_TYPE(Unnamed, "SingletonTest.Unnamed")

class Unfound : public Singleton<Unfound> {
  // Names a template that the test's asset folder does not hold, which gives a different error
  // from an empty name.
  SW_TYPE(Unfound, Singleton<Unfound>)
  static void Describe(sw::TypeBuilder<Unfound>& t) { t.Attribute<SingletonAttribute>("nowhere", false); }
  void Init() override {}
};
SW_DEFINE_TYPE(Unfound, "SingletonTest.Unfound")

class Spawned : public Singleton<Spawned> {
  // The name picks templates/spawned_manager.json; the true makes the instance survive a scene
  // unload.
  SW_TYPE(Spawned, Singleton<Spawned>)
  static void Describe(sw::TypeBuilder<Spawned>& t) { t.Attribute<SingletonAttribute>("spawned_manager", true); }
  void Init() override { ++inits; }
  int inits = 0;
};
SW_DEFINE_TYPE(Spawned, "SingletonTest.Spawned")

// Made from a template whose root holds no Nested: the component sits on a child.
class Nested : public Singleton<Nested> {
  SW_TYPE(Nested, Singleton<Nested>)
  static void Describe(sw::TypeBuilder<Nested>& t) { t.Attribute<SingletonAttribute>("nested_manager", true); }
  void Init() override { ++inits; }
  int inits = 0;
};
SW_DEFINE_TYPE(Nested, "SingletonTest.Nested")

// Carries the attribute for the classes built on it.
template <class T>
class Persistent : public Singleton<T> {
 public:
  using Base = Singleton<T>;
  // The static local builds the type info once for each T, on first use. The attribute is attached
  // here, so a derived type finds it only by looking through its bases.
  static const sw::TypeInfo& StaticType() {
    static const sw::TypeInfo& t = sw::detail::MakeType<Persistent>(
        "SingletonTest.Persistent", [](auto& b) { b.template Attribute<SingletonAttribute>("", true); });
    return t;
  }
  const sw::TypeInfo& GetType() const override { return StaticType(); }
};

// Has no attribute of its own, so what the tests see of one comes from Persistent.
class Inherited : public Persistent<Inherited> {
  SW_TYPE(Inherited, Persistent<Inherited>)
  void Init() override { ++inits; }
  int inits = 0;
};
SW_DEFINE_TYPE(Inherited, "SingletonTest.Inherited")

class SingletonTest : public ::testing::Test {
 protected:
  // Registers the types that the tests name in JSON, which must be found by name. The others are
  // added through AddComponent with their C++ type.
  static void SetUpTestSuite() {
    sw::TypeRegistry::Add<Manager>();
    sw::TypeRegistry::Add<Spawned>();
    sw::TypeRegistry::Add<Nested>();
  }

  // Static, so that the case builders, which capture nothing, can call it.
  static std::shared_ptr<const sw::Template> Parse(const std::string& text) {
    return sw::Template::FromJson(sw::Json::parse(text), "test.json", sw::Resources::Bound());
  }
};

TEST_F(SingletonTest, InstanceIsEmptyBeforeAnyCopyAndReadingLogsNothing) {
  sw::test::TestWorld world;
  // No other test uses Untouched, so an earlier test cannot have left an instance behind.
  EXPECT_EQ(Untouched::Instance(), nullptr);
  EXPECT_EQ(world.GetScene().GetObjectCount(), 0u);
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(SingletonTest, TheOnlyCopyBecomesTheInstanceAndIsInitialisedOnce) {
  sw::test::TestWorld world;
  Manager& only = world.GetScene().CreateGameObject("only").AddComponent<Manager>();
  world.Step(3);
  EXPECT_EQ(Manager::Instance(), &only);
  EXPECT_EQ(only.inits, 1);
  // Without the attribute, the instance is not marked to be kept across loads.
  EXPECT_FALSE(only.GetGameObject().GetKeepAcrossLoads());
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(SingletonTest, ALaterCopyIsDestroyedAtTheEndOfTheFrameWithoutInit) {
  sw::test::TestWorld world;
  sw::Scene& scene = world.GetScene();
  Manager& first = scene.CreateGameObject("first").AddComponent<Manager>();

  const sw::Ref<Manager> copy = scene.Clone(first.GetGameObject()).GetComponent<Manager>();
  ASSERT_TRUE(copy);
  // A Ref compares equal to null once its object is destroyed, so it can be checked after the
  // step, when a plain reference could not be used.
  const sw::Ref<sw::GameObject> copyObject = &copy->GetGameObject();
  EXPECT_EQ(copy->inits, 0);
  EXPECT_EQ(scene.CountObjectsOfType<Manager>(), 2) << "alive until the end of the frame";

  world.Step();
  EXPECT_EQ(copyObject, nullptr);
  EXPECT_EQ(Manager::Instance(), &first);
  EXPECT_EQ(first.inits, 1);
  EXPECT_EQ(scene.CountObjectsOfType<Manager>(), 1);
  // Removing a copy that arrives after the instance is silent. The warning belongs to copies found
  // together.
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(SingletonTest, ALaterCopyOnTheInstancesOwnObjectRemovesOnlyItself) {
  sw::test::TestWorld world;
  const sw::Ref<sw::GameObject> holder = &world.GetScene().CreateGameObject("holder");
  const sw::Ref<Manager> first = &holder->AddComponent<Manager>();
  const sw::Ref<Manager> second = &holder->AddComponent<Manager>();
  world.Step();
  EXPECT_EQ(second, nullptr);
  // Elsewhere a late copy takes its whole object with it. Here that object also holds the
  // instance, so just the component may go.
  ASSERT_TRUE(holder);
  EXPECT_EQ(Manager::Instance(), first);
  EXPECT_EQ(first->inits, 1);
}

// Copies that all exist before any of them is created: exactly one survives, the first found.
TEST_F(SingletonTest, CopiesCreatedTogetherKeepTheFirstAndWarnOnce) {
  struct Case {
    const char* what;
    // A plain function pointer, so each builder gets all it needs from the scene passed in.
    void (*build)(sw::Scene& scene);
    const char* survivor;
  };
  const Case cases[] = {
      {"siblings of one template",
       [](sw::Scene& scene) {
         // Clone builds the whole tree before it creates the components, so both siblings are
         // there when the first one searches.
         scene.Clone(*Parse(R"({ "root": { "children": [
             { "components": { "SingletonTest.Manager": { "label": "a" } } },
             { "components": { "SingletonTest.Manager": { "label": "b" } } } ] } })"));
       },
       "a"},
      {"parent and child",
       [](sw::Scene& scene) {
         // The search meets the parent before its child, so the parent's copy survives.
         scene.Clone(*Parse(R"({ "root": { "components": { "SingletonTest.Manager": { "label": "parent" } },
             "children": [ { "components": { "SingletonTest.Manager": { "label": "child" } } } ] } })"));
       },
       "parent"},
      {"roots of a scene file",
       [](sw::Scene& scene) {
         // Two surplus copies and an object without the component: the outcome must still be one
         // survivor and one warning, not one warning for each copy removed.
         scene.Load(*Parse(R"({ "objects": [
             { "components": { "SingletonTest.Manager": { "label": "first" } } },
             { "name": "between" },
             { "components": { "SingletonTest.Manager": { "label": "second" } } },
             { "components": { "SingletonTest.Manager": { "label": "third" } } } ] })"));
       },
       "first"},
      {"children of a parent activated at once",
       [](sw::Scene& scene) {
         sw::GameObject& parent = scene.CreateGameObject("parent");
         // Under an inactive parent the added components are not created yet. SetActive(true) then
         // starts both with both already present; on an active parent "x" would be the instance
         // before "y" existed.
         parent.SetActive(false);
         for (const char* label : {"x", "y"}) {
           scene.CreateGameObject(label, &parent.GetTransform()).AddComponent<Manager>().label = label;
         }
         parent.SetActive(true);
       },
       "x"},
      {"two on one object",
       [](sw::Scene& scene) {
         sw::GameObject& holder = scene.CreateGameObject("holder");
         // Holds back creation as in the case above, this time for two components on the same
         // object.
         holder.SetActive(false);
         holder.AddComponent<Manager>().label = "one";
         holder.AddComponent<Manager>().label = "two";
         holder.SetActive(true);
       },
       "one"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, so the log starts empty and no copy from the case before is left.
    sw::test::TestWorld world;
    c.build(world.GetScene());
    // Checked before any step: copies found together are destroyed immediately, while a late copy
    // lives until the end of the frame.
    EXPECT_EQ(world.GetScene().CountObjectsOfType<Manager>(), 1) << "the others go at once";
    world.Step(2);

    const sw::Ref<Manager> instance = Manager::Instance();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->label, c.survivor);
    EXPECT_EQ(instance->inits, 1);
    EXPECT_EQ(world.GetScene().CountObjectsOfType<Manager>(), 1);
    // Asserts the total too, so an extra message of another kind would also fail the case.
    ASSERT_EQ(world.GetLog().Lines().size(), 1u);
    EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Warning,
                                   "There is more than one instance of Singleton of type \"SingletonTest.Manager\". "
                                   "Keeping the first. Destroying the others."),
              1);
  }
}

// A copy on an inactive object is not counted, so its creation step, called directly, finds nothing.
TEST_F(SingletonTest, FindingNothingWithoutATemplateLogsWhyAndLeavesTheInstanceEmpty) {
  struct Case {
    const char* what;
    void (*create)(sw::GameObject& holder);
    // Instance() belongs to a type, and the type differs from case to case, so each case brings
    // its own check.
    bool (*empty)();
    const char* error;
  };
  const Case cases[] = {
      {"no attribute", [](sw::GameObject& o) { o.AddComponent<Manager>().OnCreate(); },
       [] { return Manager::Instance() == nullptr; },
       "SingletonTest.Managerclass does not have SingletonAttribute ! Please add SingletonAttribute for "
       "SingletonTest.Manager"},
      {"empty template name", [](sw::GameObject& o) { o.AddComponent<Unnamed>().OnCreate(); },
       [] { return Unnamed::Instance() == nullptr; }, "Cannot find prefab of SingletonTest.Unnamed"},
      {"empty template name on a base class", [](sw::GameObject& o) { o.AddComponent<Inherited>().OnCreate(); },
       [] { return Inherited::Instance() == nullptr; }, "Cannot find prefab of SingletonTest.Inherited"},
      {"no such template", [](sw::GameObject& o) { o.AddComponent<Unfound>().OnCreate(); },
       [] { return Unfound::Instance() == nullptr; },
       "Cannot find prefab of SingletonTest.Unfound! Put prefab ofSingletonTest.Unfound into Resources folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The asset folder is empty, so no template can be found by name. It is declared before the
    // world and therefore outlives it.
    sw::TempDir assets("singleton");
    sw::test::TestWorld world{sw::test::WithAssets(assets.GetPath())};
    sw::GameObject& holder = world.GetScene().CreateGameObject("holder");
    // On an active object AddComponent would run the creation step itself and the component would
    // become the instance. Inactive, it is left out of the search, and the OnCreate called by hand
    // finds nothing.
    holder.SetActive(false);
    c.create(holder);
    EXPECT_TRUE(c.empty());
    ASSERT_EQ(world.GetLog().Lines().size(), 1u);
    EXPECT_EQ(world.GetLog().Count(sw::LogLevel::Error, c.error), 1);
    // The one object is the holder.
    EXPECT_EQ(world.GetScene().GetObjectCount(), 1u) << "nothing was created";
  }
}

TEST_F(SingletonTest, FindingNothingClonesTheTemplateNamedByTheAttribute) {
  sw::TempDir assets("singleton");
  std::filesystem::create_directories(assets.GetPath() / "templates");
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the world reads it.
  std::ofstream(assets.GetPath() / "templates" / "spawned_manager.json")
      << R"({ "root": { "name": "Prefab", "components": { "SingletonTest.Spawned": {} } } })";
  sw::test::TestWorld world{sw::test::WithAssets(assets.GetPath())};
  sw::Scene& scene = world.GetScene();

  EXPECT_EQ(Spawned::Instance(), nullptr);
  EXPECT_EQ(scene.GetObjectCount(), 0u) << "reading creates nothing";

  sw::GameObject& holder = scene.CreateGameObject("holder");
  holder.SetActive(false);
  Spawned& caller = holder.AddComponent<Spawned>();
  // The caller only triggers the search. With no copy found, the template is cloned and the
  // clone's component becomes the instance.
  caller.OnCreate();

  const sw::Ref<Spawned> instance = Spawned::Instance();
  ASSERT_TRUE(instance);
  EXPECT_NE(instance, &caller);
  // The clone takes the name of the type in place of "Prefab" from the file.
  EXPECT_EQ(instance->GetGameObject().GetName(), "SingletonTest.Spawned");
  EXPECT_EQ(instance->inits, 1);
  EXPECT_TRUE(instance->GetGameObject().GetKeepAcrossLoads());
  EXPECT_TRUE(world.GetLog().Empty());

  // The instance has to survive both the unload and the frame after it, and must not get a second
  // Init.
  scene.UnloadAll();
  world.Step();
  EXPECT_EQ(Spawned::Instance(), instance) << "kept across loads";
  EXPECT_EQ(instance->inits, 1);
}

// The template's component may sit anywhere below its root; on an inactive object it is the instance at once and
// gets its Init when that object becomes active, as its creation.
TEST_F(SingletonTest, TheTemplatesComponentOnAChildBecomesTheInstance) {
  struct Case {
    const char* what;
    bool active;
    // The Init count straight after OnCreate: 0 for an inactive child, whose creation waits until
    // it is activated.
    int initsAtOnce;
  };
  const Case cases[] = {{"on an active child", true, 1}, {"on an inactive child", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sw::TempDir assets("singleton");
    std::filesystem::create_directories(assets.GetPath() / "templates");
    // The component sits two levels below the root, Prefab > Holder > Core, so a look at the root
    // or its direct children alone would miss it. The case's active flag is spliced into the JSON.
    std::ofstream(assets.GetPath() / "templates" / "nested_manager.json")
        << R"({ "root": { "name": "Prefab", "children": [ { "name": "Holder", "children": [
               { "name": "Core", "active": )"
        << (c.active ? "true" : "false") << R"(, "components": { "SingletonTest.Nested": {} } } ] } ] } })";
    sw::test::TestWorld world{sw::test::WithAssets(assets.GetPath())};
    sw::Scene& scene = world.GetScene();

    sw::GameObject& holder = scene.CreateGameObject("holder");
    holder.SetActive(false);
    Nested& caller = holder.AddComponent<Nested>();
    caller.OnCreate();

    const sw::Ref<Nested> instance = Nested::Instance();
    // Holds for the inactive child too: the clone's component is taken as the instance even though
    // its own creation step has not run.
    ASSERT_TRUE(instance);
    EXPECT_NE(instance, &caller);
    EXPECT_EQ(instance->GetGameObject().GetName(), "Core");
    sw::GameObject& root = instance->GetTransform().GetRoot().GetGameObject();
    // The root of the clone is renamed, while the object that holds the component keeps the name
    // "Core".
    EXPECT_EQ(root.GetName(), "SingletonTest.Nested") << "the clone is renamed";
    EXPECT_TRUE(instance->GetGameObject().GetKeepAcrossLoads());
    EXPECT_EQ(instance->inits, c.initsAtOnce);
    // The two roots are the holder and the clone, so the template was cloned once.
    EXPECT_EQ(scene.GetRootObjects().size(), 2u) << "one clone";

    // Changes nothing for the active child. For the inactive one it runs the creation that was
    // held back, and both cases end with one Init.
    instance->GetGameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(Nested::Instance(), instance);
    EXPECT_EQ(instance->inits, 1);
    scene.UnloadAll();
    world.Step();
    EXPECT_EQ(Nested::Instance(), instance) << "kept across loads";
    EXPECT_TRUE(world.GetLog().Empty());
  }
}

TEST_F(SingletonTest, AnAttributeOnABaseClassApplies) {
  sw::test::TestWorld world;
  Inherited& only = world.GetScene().CreateGameObject("only").AddComponent<Inherited>();
  EXPECT_EQ(Inherited::Instance(), &only);
  // No step is needed: on an active object Init has run by the time AddComponent returns.
  EXPECT_EQ(only.inits, 1);
  // The flag comes from the attribute on Persistent. Manager, which has no attribute, gives false
  // here.
  EXPECT_TRUE(only.GetGameObject().GetKeepAcrossLoads());
  EXPECT_TRUE(world.GetLog().Empty());
}

TEST_F(SingletonTest, ADestroyedInstanceCountsAsEmptyAndTheNextCopyTakesItsPlace) {
  sw::test::TestWorld world;
  sw::Scene& scene = world.GetScene();
  Manager& first = scene.CreateGameObject("first").AddComponent<Manager>();
  scene.DestroyNow(first.GetGameObject());
  // Read with no step in between: a destroyed instance counts as null at once, so the next copy is
  // not treated as surplus.
  EXPECT_EQ(Manager::Instance(), nullptr);

  Manager& next = scene.CreateGameObject("next").AddComponent<Manager>();
  world.Step();
  EXPECT_EQ(Manager::Instance(), &next);
  EXPECT_EQ(next.inits, 1);
  EXPECT_TRUE(world.GetLog().Empty());
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Singleton
