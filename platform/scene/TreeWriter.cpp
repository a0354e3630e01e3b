/*
 * Turns a live tree into JSON in two walks of the same pre-order. The first, AssignIds, registers
 * an id for each object in the WriteContext; the second, WriteNode, emits the nodes and passes
 * that context to the field writers. A reference may point at an object further on in the tree, so
 * the ids must be complete before the first field is written. Snapshot wraps the exact form in a
 * Template.
 */
#include "platform/scene/TreeWriter.h"

#include <map>
#include <string>
#include <vector>

#include "platform/reflect/Codec.h"
#include "platform/reflect/SerializationCallbacks.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/WriteContext.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/Transform.h"

namespace sw {

namespace {

// Numbers the object before its children, as WriteNode must too. A root with children A and B,
// where A has a child C, gives root 0, A 1, C 2, B 3.
void AssignIds(const GameObject& object, WriteContext& ctx, int& next) {
  ctx.AddLocal(object, std::to_string(next++));
  for (const GameObject* child : object.GetChildren()) AssignIds(*child, ctx, next);
}

// OnBeforeWrite runs before any field is read, so what it changes in the component reaches the
// output. All types of the chain write into one object: were a field name repeated, the later
// value would stay.
Json WriteComponent(Component& component, WriteContext& ctx) {
  if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&component)) callbacks->OnBeforeWrite();
  Json fields = Json::object();
  for (const TypeInfo* type : component.GetType().GetChain()) {
    for (const FieldInfo& field : type->GetOwnFields()) fields[field.name] = field.write(type->Self(component), ctx);
  }
  return fields;
}

Json WriteNode(const GameObject& object, WriteContext& ctx, int& next) {
  Json node = Json::object();
  // Takes the number before the recursion into children; moving this below it would give nodes
  // other ids than those references were registered under.
  node["id"] = std::to_string(next++);
  node["name"] = object.GetName();
  if (object.GetTag() != "Untagged") node["tag"] = object.GetTag();
  if (object.GetLayer() != 0) node["layer"] = object.GetLayer();
  if (!object.IsActiveSelf()) node["active"] = false;
  const Transform& t = object.GetTransform();
  node["position"] = Codec<glm::vec3>::Write(t.GetLocalPosition(), ctx);
  node["rotation"] = Codec<glm::quat>::Write(t.GetLocalRotation(), ctx);
  node["scale"] = Codec<glm::vec3>::Write(t.GetLocalScale(), ctx);

  std::vector<std::pair<std::string, Json>> components;
  std::map<std::string, int> seen;
  bool duplicates = false;
  for (Component* c : object.GetAllComponents()) {
    // The placement is already on the node as position, rotation and scale.
    if (dynamic_cast<Transform*>(c) != nullptr) continue;
    const std::string& type = c->GetType().GetName();
    // The count before the increment is 0 for the first component of a type and 1 for the second,
    // which sets the flag for the whole object.
    duplicates = duplicates || seen[type]++ > 0;
    components.emplace_back(type, WriteComponent(*c, ctx));
  }
  if (!components.empty()) {
    // Two components of one type cannot share an object's keys: use the list form then.
    Json written = duplicates ? Json::array() : Json::object();
    for (auto& [type, fields] : components) {
      if (duplicates) {
        written.push_back(Json::object({{type, std::move(fields)}}));
      } else {
        written[type] = std::move(fields);
      }
    }
    node["components"] = std::move(written);
  }

  const std::vector<GameObject*> children = object.GetChildren();
  if (!children.empty()) {
    Json list = Json::array();
    for (const GameObject* child : children) list.push_back(WriteNode(*child, ctx, next));
    node["children"] = std::move(list);
  }
  return node;
}

}  // namespace

Json TreeWriter::Write(const GameObject& root, bool exact) {
  WriteContext ctx(exact);
  int next = 0;
  AssignIds(root, ctx, next);
  // The second walk must count from 0 again to arrive at the ids of the first.
  next = 0;
  Json data = Json::object();
  data["name"] = root.GetName();
  data["root"] = WriteNode(root, ctx, next);
  return data;
}

std::shared_ptr<const Template> TreeWriter::Snapshot(const GameObject& root) {
  Json data = Write(root, true);
  Json roots = Json::array({std::move(data["root"])});
  return std::shared_ptr<const Template>(
      new Template(root.GetName(), "clone of \"" + root.GetName() + "\"", std::move(roots), false));
}

}  // namespace sw
