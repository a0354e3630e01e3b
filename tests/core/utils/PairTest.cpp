/*
 * Checks the pair alone, then its JSON codec on lists of rows, then rows of object references
 * inside a whole template. The codec reads through a context that carries the file name and the
 * current path, which a LoadError hands back to the tests. The template test also follows the
 * references through cloning, from the file's ids to live objects and from there to the copy's own
 * children.
 */
#include "core/utils/Pair.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/utils/PairCodec.h"
#include "platform/reflect/LoadError.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "tests/support/TestWorld.h"

namespace Tovrek::Core::Runtime::Utils {
namespace {

using Row = Pair<std::string, int>;

// An answer table as the game's judges hold them: rows keyed by objects of the same file.
class Table : public sw::Behaviour {
  SW_TYPE(Table, sw::Behaviour)
  static void Describe(sw::TypeBuilder<Table>& t) { t.Field("rows", &Table::rows); }
  // Keys are written as "#id" in JSON and become references to objects of the same tree; null
  // gives an empty reference.
  std::vector<Pair<sw::Ref<sw::GameObject>, bool>> rows;
};
SW_DEFINE_TYPE(Table, "PairTest.Table")

TEST(PairTest, ANewPairHoldsTheDefaultsOfBothTypes) {
  // Numbers and flags are zero only if the pair initialises them itself; a string would be empty
  // anyway.
  const Pair<int, std::string> fresh;
  EXPECT_EQ(fresh.Key(), 0);
  EXPECT_EQ(fresh.Value(), "");
  const Pair<bool, float> flags;
  EXPECT_FALSE(flags.Key());
  EXPECT_EQ(flags.Value(), 0.0f);
}

TEST(PairTest, ReadsBothKeysInAnyOrderAndRefusesAnythingElseWithItsPath) {
  struct Good {
    const char* json;
    std::vector<std::pair<std::string, int>> rows;
  };
  // The second row of the longer list has Value before Key, so the order of members must not
  // matter.
  const Good goods[] = {
      {R"([])", {}},
      {R"([{"Key": "a", "Value": 1}, {"Value": 2, "Key": "b"}])", {{"a", 1}, {"b", 2}}},
  };
  for (const Good& g : goods) {
    SCOPED_TRACE(g.json);
    sw::ReadContext ctx("rows.json");
    std::vector<Row> read;
    sw::Codec<std::vector<Row>>::Read(sw::Json::parse(g.json), read, ctx);
    std::vector<std::pair<std::string, int>> got;
    for (const Row& r : read) got.emplace_back(r.Key(), r.Value());
    EXPECT_EQ(got, g.rows);
  }

  struct Bad {
    const char* json;
    const char* path;
    const char* expected;  // a fragment
  };
  // The path tells where the fault lies: a wrong shape or an absent member points at the row, such
  // as $[1], and a bad or unknown member at itself, such as $[0].Key. With "key" in lower case,
  // Key is absent too, but the unknown name is what gets reported.
  const Bad bads[] = {
      {R"([["a", 1]])", "$[0]", "an object {\"Key\": a string, \"Value\": an integer"},
      {R"([{"Key": "a", "Value": 1}, {"Key": "b"}])", "$[1]", "\"Value\" is missing"},
      {R"([{"Value": 1}])", "$[0]", "\"Key\" is missing"},
      {R"([{"Key": "a", "Value": 1, "Note": "x"}])", "$[0].Note", "\"Note\" is neither"},
      {R"([{"key": "a", "Value": 1}])", "$[0].key", "\"Key\" or \"Value\""},
      {R"([{"Key": 7, "Value": 1}])", "$[0].Key", "expected a string, got 7"},
      {R"([{"Key": "a", "Value": 1.5}])", "$[0].Value", "expected an integer"},
  };
  for (const Bad& b : bads) {
    SCOPED_TRACE(b.json);
    // A new context and list for each case keep one failed read from affecting the next.
    sw::ReadContext ctx("rows.json");
    std::vector<Row> read;
    try {
      sw::Codec<std::vector<Row>>::Read(sw::Json::parse(b.json), read, ctx);
      ADD_FAILURE() << "accepted";
    } catch (const sw::LoadError& e) {
      EXPECT_EQ(e.GetFile(), "rows.json");
      EXPECT_EQ(e.GetPath(), b.path);
      EXPECT_NE(e.GetExpected().find(b.expected), std::string::npos) << e.what();
    }
  }
}

// Key is valid and comes first, yet the old key must survive the bad Value: both halves are read
// before either is stored.
TEST(PairTest, ABadValueLeavesThePairAsItWas) {
  Row row;
  row.SetKey("old");
  row.SetValue(4);
  sw::ReadContext ctx("row.json");
  EXPECT_THROW(sw::Codec<Row>::Read(sw::Json::parse(R"({"Key": "new", "Value": "four"})"), row, ctx), sw::LoadError);
  EXPECT_EQ(row.Key(), "old");
  EXPECT_EQ(row.Value(), 4);
}

TEST(PairTest, TablesOfReferencesLoadAndCloneWithTheirTree) {
  // The template below names this component, so its type must be registered before the parse.
  sw::TypeRegistry::Add<Table>();
  sw::test::TestWorld world;
  const auto data = sw::Template::FromJson(sw::Json::parse(R"({ "root": {
      "components": { "PairTest.Table": { "rows": [ { "Key": "#plank", "Value": true },
                                                    { "Key": null, "Value": false } ] } },
      "children": [ { "id": "plank", "name": "plank" } ] } })"),
                                           "table.json", sw::Resources::Bound());
  sw::GameObject& original = world.GetScene().Clone(*data);
  const Table& table = *original.GetComponent<Table>();
  ASSERT_EQ(table.rows.size(), 2u);
  // The reference leads to the child of this clone, found by its id "plank".
  EXPECT_EQ(table.rows[0].Key().Get(), original.GetChildren().at(0));
  EXPECT_TRUE(table.rows[0].Value());
  EXPECT_EQ(table.rows[1].Key(), nullptr);

  sw::GameObject& clone = world.GetScene().Clone(original);
  const Table& cloned = *clone.GetComponent<Table>();
  ASSERT_EQ(cloned.rows.size(), 2u);
  // Copying a live object redirects references within its tree; otherwise the copy's row would
  // still point at the original's plank.
  EXPECT_EQ(cloned.rows[0].Key().Get(), clone.GetChildren().at(0)) << "points into the clone";
  EXPECT_TRUE(cloned.rows[0].Value());

  try {
    // No node has the id "ghost", so the parse itself fails, before anything is cloned. The type
    // name stands in brackets and quotes in the path because it contains a dot.
    sw::Template::FromJson(sw::Json::parse(R"({ "root": { "components": {
        "PairTest.Table": { "rows": [ { "Key": "#ghost", "Value": true } ] } } } })"),
                           "table.json", sw::Resources::Bound());
    ADD_FAILURE() << "accepted";
  } catch (const sw::LoadError& e) {
    EXPECT_EQ(e.GetPath(), "$.root.components[\"PairTest.Table\"].rows[0].Key");
  }
}

}  // namespace
}  // namespace Tovrek::Core::Runtime::Utils
