/*
 * Checks how JSON trees turn into scene objects and back, and how bad data is refused. Parse makes
 * a read-only Template from a text, and scene.Clone builds objects from it, with "#id" strings
 * becoming references to objects or their components. Files that a node names under "template"
 * must be written by WriteTemplate before the Parse that uses them. Refusals come as a LoadError
 * while loading, before any clone, and the tests compare its path and its account of what was
 * expected. TreeWriter covers the way back from live objects to JSON.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"
#include "platform/scene/TreeBuilder.h"
#include "platform/scene/TreeWriter.h"
#include "tests/support/TestWorld.h"

namespace sw::test {

enum class Mood { Calm, Angry };

}  // namespace sw::test

// The names are what a template writes for the value, and a refusal lists them in this order. The
// specialisation has to stand in a namespace enclosing sw::EnumInfo and ahead of the first use of
// Mood as a field, hence the break in sw::test.
template <>
struct sw::EnumInfo<sw::test::Mood> {
  static constexpr std::pair<sw::test::Mood, std::string_view> kValues[] = {{sw::test::Mood::Calm, "Calm"},
                                                                            {sw::test::Mood::Angry, "Angry"}};
};

namespace sw::test {
namespace {

// A nested struct, described like a component but read as a plain JSON object inside its owner.
// Its field names extend the owner's error path, as in "limits.lo".
struct Limits {
  SW_STRUCT(Limits)
  static void Describe(TypeBuilder<Limits>& t) {
    t.Field("low", &Limits::low);
    t.Field("high", &Limits::high);
  }
  float low = 0.0f;
  float high = 1.0f;
};
SW_DEFINE_STRUCT(Limits, "Test.Limits")

class Gadget : public Behaviour {
  // Carries fields of many kinds, so one component can exercise number, text, vector, rotation,
  // colour, enum, struct, reference and list reading. None is required, so {} is valid and leaves
  // the defaults below.
  SW_TYPE(Gadget, Behaviour)

  static void Describe(TypeBuilder<Gadget>& t) {
    t.Field("count", &Gadget::count);
    t.Field("speed", &Gadget::speed);
    t.Field("label", &Gadget::label);
    t.Field("offset", &Gadget::offset);
    t.Field("turn", &Gadget::turn);
    t.Field("tint", &Gadget::tint);
    t.Field("mood", &Gadget::mood);
    t.Field("limits", &Gadget::limits);
    t.Field("target", &Gadget::target);
    t.Field("partner", &Gadget::partner);
    t.Field("list", &Gadget::list);
    t.Field("weights", &Gadget::weights);
    // A rule across fields, which no single field can check. No weights at all is fine; otherwise
    // the counts must agree, so a list of 1 with 2 weights is refused. The unary plus turns the
    // lambda into a plain function pointer.
    t.Check(+[](const Gadget& g, ReadContext& ctx) {
      if (!g.weights.empty() && g.weights.size() != g.list.size()) {
        // Adds "weights" to the path while in scope, so the error points at that field and not at
        // the whole component.
        ReadContext::Scope at(ctx, "weights");
        ctx.Fail("as many weights as list entries");
      }
    });
  }

  int count = 0;
  float speed = 1.0f;
  std::string label;
  glm::vec3 offset{0.0f};
  // The constructor takes w first, so this is the identity. JSON with four numbers has w last
  // instead.
  glm::quat turn{1, 0, 0, 0};
  Color tint;
  Mood mood = Mood::Calm;
  Limits limits;
  Ref<GameObject> target;
  Ref<Gadget> partner;
  std::vector<Ref<Gadget>> list;
  std::vector<float> weights;
};
SW_DEFINE_TYPE(Gadget, "Test.Gadget")

class Needy : public Behaviour {
  SW_TYPE(Needy, Behaviour)
  static void Describe(TypeBuilder<Needy>& t) { t.Field("must", &Needy::must).Required(); }
  // Required: a tree that leaves it unset is refused. For a template's root the duty passes to the
  // file that places the template.
  Ref<GameObject> must;
};
SW_DEFINE_TYPE(Needy, "Test.Needy")

class TemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Templates name component types by string, so both must be in the registry before the first
    // Parse; once for the suite is enough.
    TypeRegistry::Add<Gadget>();
    TypeRegistry::Add<Needy>();
  }
  // Declared before world, whose constructor needs the path. Members are destroyed in reverse, so
  // the directory also outlives the world.
  TempDir assets;
  TestWorld world{WithAssets(assets.GetPath())};
  Scene& scene = world.GetScene();

  // "test.json" is only the name that errors report; no such file is read.
  std::shared_ptr<const Template> Parse(const std::string& text) { return ParseTemplate(text, "test.json"); }
  // Stores the text as templates/<name>.json under the assets, where a node with "template":
  // "<name>" finds it.
  void WriteTemplate(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(assets.GetPath() / "templates");
    std::ofstream(assets.GetPath() / "templates" / (name + ".json")) << text;
  }
};

// The two nodes refer to each other, and the root names "#b" before that node appears in the text,
// so ids can be resolved only once the whole tree is known.
constexpr const char* kPair = R"({ "name": "pair", "root": { "id": "root", "name": "Pair", "components": {
    "Test.Gadget": { "count": -3, "speed": 2.5, "label": "hi", "offset": [1, 2, 3], "turn": [0, 90, 0],
                     "tint": [1, 0.5, 0], "mood": "Angry", "limits": { "low": -1, "high": 4 },
                     "target": "#b", "partner": "#b", "list": ["#b", null], "weights": [1, 2] } },
  "children": [ { "id": "b", "name": "B", "tag": "Wall", "layer": 10, "position": [0, 0, 5],
                  "components": { "Test.Gadget": { "target": "#root" } } } ] } })";

TEST_F(TemplateTest, CloneBuildsTheTreeWithEveryFieldKind) {
  GameObject& root = scene.Clone(*Parse(kPair), glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));
  Gadget& g = *root.GetComponent<Gadget>();
  GameObject& b = root.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(g.count, -3);
  EXPECT_FLOAT_EQ(g.speed, 2.5f);
  EXPECT_EQ(g.label, "hi");
  EXPECT_EQ(g.offset, glm::vec3(1, 2, 3));
  // Three numbers for a rotation are Euler angles in degrees. 90 about y turns +z to +x, so the
  // dot product with +x is 1.
  EXPECT_NEAR(glm::dot(g.turn * glm::vec3(0, 0, 1), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);
  // The template gives three numbers; alpha falls back to 1.
  EXPECT_EQ(g.tint, (Color{1, 0.5f, 0, 1}));
  EXPECT_EQ(g.mood, Mood::Angry);
  EXPECT_FLOAT_EQ(g.limits.high, 4.0f);
  EXPECT_EQ(g.target.Get(), &b);
  // The same "#b" yields the object for target and its Gadget for partner: the type of the field
  // decides.
  EXPECT_EQ(g.partner.Get(), b.GetComponent<Gadget>());
  ASSERT_EQ(g.list.size(), 2u);
  EXPECT_FALSE(g.list[1]);
  EXPECT_EQ(b.GetTag(), "Wall");
  EXPECT_EQ(b.GetLayer(), 10);
  // The position in the file is local: the clone is placed at (10, 0, 0), and the child's (0, 0,
  // 5) is added to that.
  EXPECT_EQ(b.GetTransform().GetPosition(), glm::vec3(10, 0, 5));
}

TEST_F(TemplateTest, CloningALiveObjectRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject& outsider = scene.CreateGameObject("outsider");
  GameObject& original = scene.Clone(*Parse(kPair));
  Gadget& child = *original.GetTransform().GetChild(0).GetGameObject().GetComponent<Gadget>();
  // Points this one reference out of the tree, while target still points to its root. The copy
  // must treat the two differently.
  child.partner = &outsider.AddComponent<Gadget>();
  // A rotation about a skewed axis, compared below with exact equality, so even a small rounding
  // on the way through the clone would fail.
  child.turn = glm::angleAxis(0.3f, glm::normalize(glm::vec3(1, 2, 3)));

  GameObject& copy = scene.Clone(original, glm::vec3(0, 5, 0), glm::quat(1, 0, 0, 0));
  Gadget& g = *copy.GetComponent<Gadget>();
  GameObject& copyChild = copy.GetTransform().GetChild(0).GetGameObject();
  EXPECT_NE(&copy, &original);
  EXPECT_EQ(g.target.Get(), &copyChild) << "inside: points into the clone";
  EXPECT_EQ(copyChild.GetComponent<Gadget>()->target.Get(), &copy);
  EXPECT_EQ(copyChild.GetComponent<Gadget>()->partner.Get(), outsider.GetComponent<Gadget>()) << "outside: kept";
  EXPECT_EQ(copyChild.GetComponent<Gadget>()->turn, child.turn) << "exact rotation";
  EXPECT_EQ(copy.GetTransform().GetPosition(), glm::vec3(0, 5, 0));
}

TEST_F(TemplateTest, WrittenTreesReadBackTheSame) {
  GameObject& original = scene.Clone(*Parse(kPair));
  const Json written = TreeWriter::Write(original);
  GameObject& again = scene.Clone(*Template::FromJson(written, "written", Resources::Bound()));
  // The objects differ, so their written forms are compared. Write, read and write again must give
  // the same JSON, which catches a field that is lost or altered on either way.
  EXPECT_EQ(TreeWriter::Write(again), written);
}

TEST_F(TemplateTest, NestedTemplatesAreBuiltThenOverridden) {
  WriteTemplate("crate", R"({ "root": { "name": "Crate", "tag": "ScalableObject",
      "components": { "Test.Gadget": { "count": 1, "label": "crate" } },
      "children": [ { "name": "Lid" } ] } })");
  // The node takes name, tag and child from the crate file and adds its own position. Its Gadget
  // changes count from 1 to 7 and leaves label alone; Needy is new, and "#c" is the id of the very
  // node that places the crate.
  const auto level = Parse(R"({ "root": { "children": [
      { "id": "c", "template": "crate", "position": [0, 1, 0],
        "components": { "Test.Gadget": { "count": 7 }, "Test.Needy": { "must": "#c" } } } ] } })");
  GameObject& root = scene.Clone(*level);
  GameObject& crate = root.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(crate.GetName(), "Crate");
  EXPECT_EQ(crate.GetTag(), "ScalableObject");
  EXPECT_EQ(crate.GetComponents<Gadget>().size(), 1u) << "an override, not a second component";
  EXPECT_EQ(crate.GetComponent<Gadget>()->count, 7);
  EXPECT_EQ(crate.GetComponent<Gadget>()->label, "crate");
  EXPECT_EQ(crate.GetComponent<Needy>()->must.Get(), &crate);
  EXPECT_EQ(crate.GetTransform().GetChildCount(), 1);
}

// One refused input. The path must match exactly, while the expectation need only contain the
// fragment, which leaves the rest of the wording free to change.
struct BadCase {
  const char* what;
  const char* json;
  const char* path;
  const char* expected;  // a fragment of what the message says was expected
};

// A part leaves its root's required references to the file that uses it; that file may also set values on the
// part's inner objects by their ids, which it sees as "<node id>/<id>".
TEST_F(TemplateTest, APartIsFinishedByTheFileThatUsesIt) {
  WriteTemplate("stand", R"({ "root": { "name": "Stand", "components": { "Test.Needy": {} },
      "children": [ { "id": "post", "name": "Post", "components": { "Test.Gadget": { "count": 1, "target": "#top" } } },
                    { "id": "top", "name": "Top", "position": [0, 2, 0] } ] } })");
  // Places the stand twice. "s" changes inner objects through "set", while "t" changes none and
  // points into the first stand with "#s/top". "#far" is used ahead of its node, as ids may be.
  const auto level = Parse(R"({ "root": { "children": [
      { "id": "s", "template": "stand", "components": { "Test.Needy": { "must": "#far" } },
        "set": { "post": { "position": [1, 0, 0], "components": { "Test.Gadget": { "count": 5, "partner": "#post" } } },
                 "top": { "active": false } } },
      { "id": "far", "name": "Far" },
      { "id": "t", "template": "stand", "components": { "Test.Needy": { "must": "#s/top" } } } ] } })");
  GameObject& root = scene.Clone(*level);
  const GameObject& stand = root.GetTransform().GetChild(0).GetGameObject();
  const GameObject& post = stand.GetTransform().GetChild(0).GetGameObject();
  EXPECT_EQ(post.GetSourceId(), "s/post");
  EXPECT_EQ(post.GetTransform().GetLocalPosition(), glm::vec3(1, 0, 0));
  const Gadget& gadget = *post.GetComponent<Gadget>();
  EXPECT_EQ(gadget.count, 5);
  EXPECT_EQ(gadget.partner.Get(), &gadget) << "an id inside \"set\" names the template's own object first";
  EXPECT_EQ(gadget.target->GetSourceId(), "s/top") << "what the template wired stays wired";
  EXPECT_FALSE(stand.GetTransform().GetChild(1).GetGameObject().IsActiveSelf());
  const GameObject& second = root.GetTransform().GetChild(2).GetGameObject();
  EXPECT_EQ(second.GetComponent<Needy>()->must->GetSourceId(), "s/top");
  // The value set through "s" must not leak into the template shared by both: the second post
  // keeps the count of 1 from the file.
  EXPECT_EQ(second.GetTransform().GetChild(0).GetGameObject().GetComponent<Gadget>()->count, 1) << "set once only";

  const BadCase cases[] = {
      {"unset", R"({"root": {"children": [{"id": "s", "template": "stand"}]}})",
       "$.root.children[0].components[\"Test.Needy\"].must", "must be set (from template \"stand\")"},
      {"no such inner id", R"({"root": {"children": [{"id": "s", "template": "stand", "set": {"lid": {}}}]}})",
       "$.root.children[0].set.lid", "\"lid\" is not one"},
      {"set without an id", R"({"root": {"children": [{"template": "stand", "set": {"post": {}}}]}})",
       "$.root.children[0].set", "a node with an id"},
      {"what set cannot change",
       R"({"root": {"children": [{"id": "s", "template": "stand", "set": {"post": {"id": "x"}}}]}})",
       "$.root.children[0].set.post.id", "one of the keys"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Parse(c.json);
      // Reached only if Parse did not throw. It records a failure without leaving the test, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), c.path);
      EXPECT_NE(e.GetExpected().find(c.expected), std::string::npos) << e.what();
    }
  }
}

TEST_F(TemplateTest, BadDataIsRefusedWholeWithFileAndPath) {
  // A template naming itself, for the "self-containing" case, which must end in an error and not
  // in endless nesting.
  WriteTemplate("loops", R"({ "root": { "template": "loops" } })");
  // Paths use the bracket form for names with a dot, as in components["Test.Gadget"]. The number
  // beyond a double fails while the text is still being parsed, before there is a tree to give a
  // path in, so line and column stand in: column 31 is the last digit of 2E606. The float cases
  // hold numbers a double can take but a float, which ends near 3.4e38, can not.
  const BadCase cases[] = {
      {"unknown type", R"({"root": {"components": {"Nope": {}}}})", "$.root.components.Nope",
       "registered component type"},
      {"unknown field", R"({"root": {"components": {"Test.Gadget": {"cuont": 1}}}})",
       "$.root.components[\"Test.Gadget\"].cuont", "a field of Test.Gadget"},
      {"wrong kind", R"({"root": {"components": {"Test.Gadget": {"count": "three"}}}})",
       "$.root.components[\"Test.Gadget\"].count", "an integer"},
      {"float for int", R"({"root": {"components": {"Test.Gadget": {"count": 1.5}}}})",
       "$.root.components[\"Test.Gadget\"].count", "an integer"},
      {"int out of range", R"({"root": {"components": {"Test.Gadget": {"count": -2147483649}}}})",
       "$.root.components[\"Test.Gadget\"].count", "an integer from -2147483648 to 2147483647"},
      {"short vector", R"({"root": {"children": [{"position": [1, 2]}]}})", "$.root.children[0].position", "3 numbers"},
      {"bad enum", R"({"root": {"components": {"Test.Gadget": {"mood": "Sad"}}}})",
       "$.root.components[\"Test.Gadget\"].mood", "one of \"Calm\", \"Angry\""},
      {"struct field", R"({"root": {"components": {"Test.Gadget": {"limits": {"lo": 1}}}}})",
       "$.root.components[\"Test.Gadget\"].limits.lo", "a field of Test.Limits"},
      {"dangling id", R"({"root": {"components": {"Test.Gadget": {"list": ["#ghost"]}}}})",
       "$.root.components[\"Test.Gadget\"].list[0]", "no object has id \"ghost\""},
      {"wrong component", R"({"root": {"id": "r", "children": [{"id": "x"}],
                              "components": {"Test.Gadget": {"partner": "#x"}}}})",
       "$.root.components[\"Test.Gadget\"].partner", "with a Test.Gadget"},
      {"duplicate id", R"({"root": {"id": "a", "children": [{"id": "a"}]}})", "$.root.children[0].id", "used twice"},
      {"unequal tables", R"({"root": {"components": {"Test.Gadget": {"list": [null], "weights": [1, 2]}}}})",
       "$.root.components[\"Test.Gadget\"].weights", "as many weights"},
      {"missing required", R"({"root": {"components": {"Test.Needy": {}}}})", "$.root.components[\"Test.Needy\"].must",
       "must be set"},
      {"node key", R"({"root": {"postion": [0, 0, 0]}})", "$.root.postion", "node keys"},
      {"layer", R"({"root": {"layer": 32}})", "$.root.layer", "0 to 31"},
      {"no template", R"({"root": {"template": "nowhere"}})", "$.root.template", "the name of a template"},
      {"unsafe template", R"({"root": {"template": "../../etc/passwd"}})", "$.root.template", "without \"..\""},
      {"self-containing", R"({"root": {"template": "loops"}})", "$.root.template", "does not contain itself"},
      {"top level", R"({"root": {}, "objects": []})", "$", "either"},
      {"number beyond a double", R"({"root": {"position": [0, 2E606, 0]}})", "line 1, column 31",
       "a number a double can hold"},
      {"float field beyond a float", R"({"root": {"components": {"Test.Gadget": {"speed": 1e39}}}})",
       "$.root.components[\"Test.Gadget\"].speed", "a number a float can hold"},
      {"struct field beyond a float", R"({"root": {"components": {"Test.Gadget": {"limits": {"high": -1e300}}}}})",
       "$.root.components[\"Test.Gadget\"].limits.high", "a number a float can hold"},
      {"position beyond a float", R"({"root": {"position": [0, 1e308, 0]}})", "$.root.position[1]",
       "a number a float can hold"},
      {"Euler angle beyond a float", R"({"root": {"rotation": [1e39, 0, 0]}})", "$.root.rotation[0]",
       "a number a float can hold"},
      {"quaternion beyond a float", R"({"root": {"components": {"Test.Gadget": {"turn": [0, 0, 0, 4e38]}}}})",
       "$.root.components[\"Test.Gadget\"].turn[3]", "a number a float can hold"},
      {"mirrored", R"({"root": {"children": [{"scale": [1, -1, 1]}]}})", "$.root.children[0].scale",
       "a scale of 0 or more on each axis"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Parsing alone must leave the scene as it was, whether it succeeds or fails halfway, so the
    // count is compared after each case.
    const size_t before = scene.GetObjectCount();
    try {
      Parse(c.json);
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetFile(), "test.json");
      EXPECT_EQ(e.GetPath(), c.path);
      EXPECT_NE(e.GetExpected().find(c.expected), std::string::npos) << e.what();
    }
    EXPECT_EQ(scene.GetObjectCount(), before) << "nothing reaches the scene";
  }
}

// A chain of `depth` nodes, built without the reader, which would refuse it first.
Json Chain(int depth) {
  Json node = Json::object();
  // Grows from the innermost node outwards, moving the finished part into its new parent to avoid
  // copying it each time. Chain(1) is one empty node; Chain(3) wraps it twice.
  for (int i = 1; i < depth; ++i) {
    Json parent = Json::object();
    parent["children"] = Json::array();
    parent["children"].push_back(std::move(node));
    node = std::move(parent);
  }
  return node;
}

TEST_F(TemplateTest, TreesNestAtMostTheirLimitNestedTemplatesCountedIn) {
  const int limit = TreeBuilder::kMaxDepth;
  // Hands the JSON over directly, without text in between, so the depth check met here is the
  // tree's own.
  auto load = [&](Json root) {
    Json data = Json::object();
    data["root"] = std::move(root);
    return Template::FromJson(std::move(data), "deep.json", Resources::Bound());
  };
  EXPECT_NO_THROW(load(Chain(limit)));
  try {
    load(Chain(10000));  // would run out of stack building it
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetExpected(), "expected objects nested at most " + std::to_string(limit) + " deep");
    // The error stands at the first node too deep. The root is at depth 1, so the node at limit +
    // 1 lies exactly limit steps of ".children[0]" below it.
    EXPECT_EQ(e.GetPath().size(), std::string("$.root").size() + limit * std::string(".children[0]").size());
  }

  const int tower = 40;
  WriteTemplate("tower", "{\"root\": " + Chain(tower).dump() + "}");
  // The innermost node is replaced by the tower's root, so that level counts once. With a limit of
  // 64 the chain has 25 nodes, and the 40 levels of the tower fill depths 25 to 64.
  Json placed = Chain(limit - tower + 1);
  Json* node = &placed;
  while (node->contains("children")) node = &(*node)["children"][0];
  (*node)["template"] = "tower";
  EXPECT_NO_THROW(load(placed)) << "the last level of the tower is the limit";
  // One more level on top moves the tower's root to depth 26 and its last node to 65, one too
  // many. The expected message spells out 40 and 26, so it must be adapted if the limit or the
  // tower changes.
  Json deeper = Json::object();
  deeper["children"] = Json::array({placed});
  try {
    load(deeper);
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    // Nine is the length of ".template": the error blames the node that places the tower, not a
    // node inside it.
    EXPECT_EQ(e.GetPath().substr(e.GetPath().size() - 9), ".template");
    EXPECT_NE(e.GetExpected().find("(the template is 40 deep, placed at depth 26)"), std::string::npos)
        << e.GetExpected();
  }
}

TEST_F(TemplateTest, AnErrorShowsTheStartOfAValueHoweverLargeOrDeep) {
  Json deep = Json::array();
  // Wraps the array 100000 times by moves. Showing such a value must not recurse through all of
  // it.
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  // The last two are cut after 57 characters and then get "...". For the string that is the quote
  // and 56 letters. For the array it is 1 for the bracket, 18 for 1 to 9 with commas, 36 for 10 to
  // 21 with commas and 2 for 22.
  struct {
    const char* what;
    Json value;
    std::string shown;
  } cases[] = {
      {"deep", std::move(deep), "got [[[[[...]]]]]"},
      {"long", std::string(1 << 20, 'x'), "got \"" + std::string(56, 'x') + "..."},
      {"wide", Json::array({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}),
       "got [1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22..."},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    Json data = Json::parse(R"({"root": {"components": {"Test.Gadget": {}}}})");
    // Every value is of the wrong kind for the integer count, so each is refused and has to be
    // shown. It is put in after parsing to keep the text parser out of the test.
    data["root"]["components"]["Test.Gadget"]["count"] = std::move(c.value);
    try {
      Template::FromJson(std::move(data), "big.json", Resources::Bound());
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), "$.root.components[\"Test.Gadget\"].count");
      const std::string what = e.GetExpected();
      // Compares from "got" to the end, skipping the comma and space before it, so nothing may
      // follow the shortened value.
      EXPECT_EQ(what.substr(what.find(", got ") + 2), c.shown);
    }
  }
}

TEST_F(TemplateTest, AQuaternionOfLargeComponentsIsNormalised) {
  // Each number fits a float, but its square does not, so a length computed plainly in floats
  // would be infinite. Equal x and w must come out as the root of one half, about 0.7071.
  const auto t = Parse(R"({"root": {"components": {"Test.Gadget": {"turn": [3e38, 0, 0, 3e38]}}}})");
  const glm::quat turn = scene.Clone(*t).GetComponent<Gadget>()->turn;
  EXPECT_NEAR(turn.x, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(turn.w, std::sqrt(0.5f), 1e-6f);
}

TEST_F(TemplateTest, FileErrorsNameTheFileAndTheLine) {
  const std::filesystem::path file = assets.GetPath() / "broken.json";
  std::ofstream(file) << "{\n  \"root\": {\n    \"name\": \"x\",,\n  }\n}\n";
  try {
    Template::LoadFile(file, Resources::Bound());
    FAIL() << "accepted";
  } catch (const LoadError& e) {
    EXPECT_EQ(e.GetFile(), file.string());
    // The second comma on the line: four spaces, "name" up to column 10, colon, space, "x" up to
    // 15, then commas at 16 and 17.
    EXPECT_EQ(e.GetPath(), "line 3, column 17");
  }
  EXPECT_THROW(Template::LoadFile(assets.GetPath() / "absent.json", Resources::Bound()), LoadError);

  // A template that is not a file is refused as such, and a FIFO is never opened for a read that would wait.
  WriteTemplate("plain", "{\"root\": {}}");
  std::filesystem::create_directory(assets.GetPath() / "templates" / "folder.json");
  ASSERT_EQ(::mkfifo((assets.GetPath() / "templates" / "pipe.json").c_str(), 0600), 0);
  for (const auto& [name, kind] : {std::pair{"folder", "a directory"}, std::pair{"pipe", "a FIFO"}}) {
    SCOPED_TRACE(name);
    try {
      // The sound template comes first, so the path must single out the second child, children[1].
      Parse(std::string(R"({"root": {"children": [{"template": "plain"}, {"template": ")") + name + R"("}]}})");
      ADD_FAILURE() << "accepted";
    } catch (const LoadError& e) {
      EXPECT_EQ(e.GetPath(), "$.root.children[1].template");
      EXPECT_NE(e.GetExpected().find(std::string("expected a regular file, got ") + kind), std::string::npos)
          << e.GetExpected();
    }
  }
}

TEST_F(TemplateTest, ASceneLoadReplacesAllButKeptObjects) {
  GameObject& kept = scene.CreateGameObject("kept");
  kept.SetKeepAcrossLoads(true);
  scene.CreateGameObject("old");
  // A scene file lists "objects" where a template has one "root". Ids reach across the listed
  // trees: B finds A although neither contains the other.
  const auto file = Parse(R"({ "objects": [ { "id": "a", "name": "A" },
      { "name": "B", "components": { "Test.Needy": { "must": "#a" } } } ] })");
  scene.Load(*file);
  world.Step();
  EXPECT_NE(scene.Find("kept"), nullptr);
  EXPECT_EQ(scene.Find("old"), nullptr);
  EXPECT_EQ(scene.Find("B")->GetComponent<Needy>()->must.Get(), scene.Find("A"));
}

}  // namespace
}  // namespace sw::test
