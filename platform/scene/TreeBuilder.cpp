/*
 * Builds GameObject trees outside any scene from a template's JSON. BuildRoots works in passes:
 * BuildStructure creates all objects, components and ids and queues the component fields in
 * pending_; ReadFields then fills the fields, CheckRequired looks for unset references, and
 * CheckComponent runs the types' checks and the after-read callbacks. A node that names a template
 * gets its tree from a separate builder through Build, then has its own values laid over it. ctx_
 * carries the JSON path for messages, which is saved with each queued entry and restored in the
 * later passes.
 */
#include "platform/scene/TreeBuilder.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "platform/reflect/Codec.h"
#include "platform/reflect/LoadError.h"
#include "platform/reflect/SerializationCallbacks.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateLoader.h"
#include "platform/scene/Transform.h"

namespace sw {

namespace {

constexpr std::string_view kNodeKeys[] = {"id",       "name",  "tag",      "layer",      "active",   "position",
                                          "rotation", "scale", "template", "components", "children", "set"};
// What a "set" entry may change on an object of the template a node is built from.
constexpr std::string_view kSetKeys[] = {"name",     "tag",      "layer", "active",
                                         "position", "rotation", "scale", "components"};

template <size_t N>
std::string KeyList(const std::string_view (&keys)[N]) {
  std::string list;
  for (std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
  return list;
}

// Refuses unknown keys, so a misspelt one is reported rather than silently ignored. The code here
// relies on Fail not returning: what follows a check uses the value as already valid.
template <size_t N>
void CheckKeys(const Json& node, const std::string_view (&keys)[N], const char* what, ReadContext& ctx) {
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (std::none_of(std::begin(keys), std::end(keys), [&](std::string_view k) { return key == k; })) {
      // Entering the key first makes the reported path end at the key itself.
      ReadContext::Scope at(ctx, key);
      ctx.Fail(std::string("one of the ") + what + " " + KeyList(keys) + " (\"" + key + "\" is not one)");
    }
  }
}

// Walks the whole type chain, so inherited fields are listed too. Gives "one of a, b", or "it has
// none", to fit into the message of ReadFields.
std::string FieldList(const TypeInfo& type) {
  std::string list;
  for (const TypeInfo* t : type.GetChain()) {
    for (const FieldInfo& f : t->GetOwnFields()) list += (list.empty() ? "" : ", ") + f.name;
  }
  return list.empty() ? "it has none" : "one of " + list;
}

// How many levels a built tree spans, its root's included.
int Height(const std::vector<std::unique_ptr<GameObject>>& objects) {
  int height = 0;
  for (const auto& object : objects) {
    // A root counts as 1 and its child as 2, the same count as BuildStructure's depth.
    int depth = 1;
    for (const Transform* t = object->GetTransform().GetParent(); t != nullptr; t = t->GetParent()) ++depth;
    height = std::max(height, depth);
  }
  return height;
}

std::string DepthLimit() { return "objects nested at most " + std::to_string(TreeBuilder::kMaxDepth) + " deep"; }

}  // namespace

// Data that may not refer to live objects by instance id is treated as coming from a file, which
// has stricter rules for scale.
TreeBuilder::TreeBuilder(std::string source, TemplateLoader* templates, bool allowInstanceRefs)
    : ctx_(std::move(source)), templates_(templates), fromFile_(!allowInstanceRefs) {
  if (allowInstanceRefs) {
    ctx_.SetInstanceResolver([](int instanceId) -> Object* {
      Object* found = Object::FindByInstanceID(instanceId);
      // An object already destroyed resolves to null, like an unknown id.
      return found != nullptr && found->IsAlive() ? found : nullptr;
    });
  }
  // Captures this, so the builder must outlive its reads and stay where it is. scope_ is looked at
  // on each call, not when the resolver is set.
  ctx_.SetLocalResolver([this](std::string_view id) -> Object* {
    // Inside a "set" entry an id names an object of that template first.
    if (!scope_.empty()) {
      // With scope_ "crate1/", the id "lid" tries "crate1/lid" first and then a plain "lid" of the
      // file.
      if (auto it = ids_.find(scope_ + std::string(id)); it != ids_.end()) return it->second;
    }
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
  });
}

// A part may leave required references open, so it is built without that check. The builder of the
// file that uses it checks the part's objects along with its own.
TreeBuilder::Built TreeBuilder::BuildTemplate(const Template& t, TemplateLoader* templates, bool allowInstanceRefs) {
  return Build(t, templates, allowInstanceRefs, !t.IsPart());
}

// The builder lives for this one call and keeps pointers into t's JSON, so t must stay alive
// throughout. The result owns the objects, and its roots point at some of them; on a throw the
// objects are released with it.
TreeBuilder::Built TreeBuilder::Build(const Template& t, TemplateLoader* templates, bool allowInstanceRefs,
                                      bool checkRequired) {
  TreeBuilder builder(t.GetSource(), templates, allowInstanceRefs);
  builder.checkRequired_ = checkRequired;
  Built built;
  builder.BuildRoots(t, built);
  return built;
}

void TreeBuilder::BuildRoots(const Template& t, Built& built) {
  const Json& roots = t.GetRoots();
  for (size_t i = 0; i < roots.size(); ++i) {
    // Starts each root from its own path, so that errors read like ".objects[2]" followed by the
    // keys below it.
    ctx_.RestorePath({t.GetRootPath(i)});
    built.roots.push_back(&BuildStructure(roots[i], nullptr, 1, built.objects));
  }
  // Runs after all roots have been built, so a field in the first root may refer to an object in
  // the last.
  for (const PendingFields& p : pending_) ReadFields(p);
  // Every reference first, so that a check may follow the references it reads.
  if (checkRequired_) CheckRequired(built.objects);
  for (const PendingFields& p : pending_) CheckComponent(p);
  ctx_.RestorePath({});
}

// Appends the node's objects in pre-order: a parent comes before its children, which Scene::Adopt
// expects. The object's values are set here, while component fields are only queued.
GameObject& TreeBuilder::BuildStructure(const Json& node, GameObject* parent, int depth,
                                        std::vector<std::unique_ptr<GameObject>>& objects) {
  // Checked on entry, before anything is created, which also bounds the recursion over "children".
  if (depth > kMaxDepth) ctx_.Fail(DepthLimit());
  if (!node.is_object()) ctx_.Fail("an object node such as {\"name\": ..., \"components\": {...}}", &node);
  CheckKeys(node, kNodeKeys, "node keys", ctx_);

  GameObject* object = nullptr;
  std::map<std::string, GameObject*, std::less<>> inside;  // the template's objects by their own ids
  const bool nested = node.contains("template");
  if (nested) {
    ReadContext::Scope at(ctx_, "template");
    const Json& value = node["template"];
    if (!value.is_string()) ctx_.Fail("a template name", &value);
    if (templates_ == nullptr) ctx_.Fail("no template here: there is no resource folder to load it from");
    std::shared_ptr<const Template> t;
    try {
      t = templates_->LoadTemplate(value.get<std::string>());
    } catch (const std::invalid_argument&) {
      // Both kinds of exception are reported again at this node, so the message carries the path
      // of the place that names the template; for a LoadError the inner message is kept.
      ctx_.Fail("a template name of letters, digits, '_', '-', '.' and '/', without \"..\"", &value);
    } catch (const LoadError& e) {
      ctx_.Fail(std::string("a template that loads, but ") + e.what());
    }
    if (t == nullptr) {
      ctx_.Fail("the name of a template in " + templates_->GetTemplateFolder().string(), &value);
    }
    if (!t->HasSingleRoot()) ctx_.Fail("a template with a single root", &value);
    // Required references are not checked yet, because this node or its "set" may still fill them.
    // The inner builder finishes its field reading before it returns, so the result does not need
    // t's JSON any longer.
    Built inner = Build(*t, templates_, false, false);
    // The inner build limited only its own depth, so the sum is tested here. A template 4 levels
    // high placed at depth 3 reaches level 3 - 1 + 4 = 6.
    if (const int height = Height(inner.objects); depth - 1 + height > kMaxDepth) {
      ctx_.Fail(DepthLimit() + " (the template is " + std::to_string(height) + " deep, placed at depth " +
                std::to_string(depth) + ")");
    }
    object = inner.roots.front();
    for (auto& o : inner.objects) {
      // The template's root is left out: it becomes this node's object, changed through the node's
      // own keys and not through "set".
      if (o.get() != object && !o->GetSourceId().empty()) inside.emplace(o->GetSourceId(), o.get());
      // Moving the unique_ptr leaves the object where it is, so the pointers in inside and object
      // stay valid.
      objects.push_back(std::move(o));
    }
  } else {
    objects.push_back(std::make_unique<GameObject>("GameObject"));
    object = objects.back().get();
  }
  // The file's position, rotation and scale are local, so the local values are kept rather than
  // the world placement.
  if (parent != nullptr) object->GetTransform().SetParent(&parent->GetTransform(), false);
  // Kept for FailRequired, which needs a path and a template name for components that have no
  // queued fields. Objects inside the template get no entry of their own.
  nodes_[object] = {ctx_.SavePath(), nested ? node["template"].get<std::string>() : std::string()};

  std::string id;
  if (auto it = node.find("id"); it != node.end()) {
    ReadContext::Scope at(ctx_, "id");
    if (!it->is_string() || it->get<std::string>().empty()) ctx_.Fail("a non-empty string id", &*it);
    id = it->get<std::string>();
    if (!ids_.emplace(id, object).second) ctx_.Fail("an id used once in the file (\"" + id + "\" is used twice)");
    object->SetSourceId(id);
    // The template's own objects are this file's "<id>/<their id>", so that every name in a level is its own.
    for (const auto& [innerId, inner] : inside) {
      const std::string name = id + "/" + innerId;
      if (!ids_.emplace(name, inner).second) ctx_.Fail("an id used once in the file (\"" + name + "\" is used twice)");
      inner->SetSourceId(name);
    }
  }
  ApplyProperties(*object, node, nested, {});
  if (auto it = node.find("set"); it != node.end()) {
    ReadContext::Scope at(ctx_, "set");
    // The id is needed because the references in a "set" entry are looked up under the prefix
    // "<id>/".
    if (!nested || id.empty()) ctx_.Fail("\"set\" on a node with an id that is built from a template");
    if (!it->is_object())
      ctx_.Fail("an object {\"<id in the template>\": {\"position\": ..., \"components\": ...}}", &*it);
    for (const auto& [innerId, patch] : it->items()) {
      ReadContext::Scope entry(ctx_, innerId);
      auto found = inside.find(innerId);
      if (found == inside.end()) {
        ctx_.Fail("the id of an object of template \"" + node["template"].get<std::string>() + "\" (\"" + innerId +
                  "\" is not one)");
      }
      if (!patch.is_object()) ctx_.Fail("an object of values to set", &patch);
      CheckKeys(patch, kSetKeys, "keys", ctx_);
      // Passing true lets a patch change the components the object already has instead of adding a
      // second one of the type.
      ApplyProperties(*found->second, patch, true, id + "/");
    }
  }
  if (auto it = node.find("children"); it != node.end()) {
    ReadContext::Scope at(ctx_, "children");
    if (!it->is_array()) ctx_.Fail("an array of nodes", &*it);
    for (size_t i = 0; i < it->size(); ++i) {
      ReadContext::Scope child(ctx_, i);
      // The node's children come after those its template brought, both in the list and under the
      // parent, so pre-order holds.
      BuildStructure((*it)[i], object, depth + 1, objects);
    }
  }
  return *object;
}

// Touches only what the node mentions; a missing key leaves the default or the template's value.
// The scope is empty for a node's own values and "<id>/" for a "set" entry.
void TreeBuilder::ApplyProperties(GameObject& target, const Json& node, bool overridesTemplate,
                                  const std::string& scope) {
  GameObject* object = &target;
  if (auto it = node.find("name"); it != node.end()) {
    ReadContext::Scope at(ctx_, "name");
    std::string name;
    Codec<std::string>::Read(*it, name, ctx_);
    object->SetName(std::move(name));
  }
  if (auto it = node.find("tag"); it != node.end()) {
    ReadContext::Scope at(ctx_, "tag");
    std::string tag;
    Codec<std::string>::Read(*it, tag, ctx_);
    object->SetTag(std::move(tag));
  }
  if (auto it = node.find("layer"); it != node.end()) {
    ReadContext::Scope at(ctx_, "layer");
    // The integer test guards the get calls, and the range is tested as long long: narrowed to int
    // first, 4294967296 could pass as layer 0.
    if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() >= GameObject::kLayerCount) {
      ctx_.Fail("a layer from 0 to 31", &*it);
    }
    object->SetLayer(it->get<int>());
  }
  if (auto it = node.find("active"); it != node.end()) {
    ReadContext::Scope at(ctx_, "active");
    bool active = true;
    Codec<bool>::Read(*it, active, ctx_);
    // Written straight to the field: the tree belongs to no scene yet, and its creation hooks run
    // when a scene adopts it.
    object->activeSelf_ = active;
  }
  Transform& transform = object->GetTransform();
  if (auto it = node.find("position"); it != node.end()) {
    ReadContext::Scope at(ctx_, "position");
    glm::vec3 p{0.0f};
    Codec<glm::vec3>::Read(*it, p, ctx_);
    transform.SetLocalPosition(p);
  }
  if (auto it = node.find("rotation"); it != node.end()) {
    ReadContext::Scope at(ctx_, "rotation");
    glm::quat q{1.0f, 0.0f, 0.0f, 0.0f};
    Codec<glm::quat>::Read(*it, q, ctx_);
    transform.SetLocalRotation(q);
  }
  if (auto it = node.find("scale"); it != node.end()) {
    ReadContext::Scope at(ctx_, "scale");
    glm::vec3 s{1.0f};
    Codec<glm::vec3>::Read(*it, s, ctx_);
    // Nothing is built to be mirrored: colliders refuse a negative size, and so does a file's scale.
    if (fromFile_ && (s.x < 0.0f || s.y < 0.0f || s.z < 0.0f)) ctx_.Fail("a scale of 0 or more on each axis", &*it);
    transform.SetLocalScale(s);
  }
  if (auto it = node.find("components"); it != node.end()) {
    ReadContext::Scope at(ctx_, "components");
    AddComponents(*object, *it, overridesTemplate, scope);
  }
}

void TreeBuilder::AddComponents(GameObject& object, const Json& components, bool fromNestedTemplate,
                                const std::string& scope) {
  // Shared by all entries of this one list, so that two entries of the same type do not end up on
  // the same component.
  std::vector<Component*> claimed;
  if (components.is_object()) {
    for (const auto& [type, fields] : components.items()) {
      ReadContext::Scope at(ctx_, type);
      AddComponent(object, type, fields, fromNestedTemplate, claimed, scope);
    }
    return;
  }
  if (!components.is_array()) {
    ctx_.Fail("an object {\"Type\": {fields}, ...} or an array [{\"Type\": {fields}}, ...]", &components);
  }
  for (size_t i = 0; i < components.size(); ++i) {
    ReadContext::Scope at(ctx_, i);
    const Json& entry = components[i];
    // In the array form each entry names a single type, which allows the same type several times;
    // an object cannot repeat a key.
    if (!entry.is_object() || entry.size() != 1) ctx_.Fail("an object with one key, {\"Type\": {fields}}", &entry);
    const auto first = entry.items().begin();
    ReadContext::Scope type(ctx_, first.key());
    AddComponent(object, first.key(), first.value(), fromNestedTemplate, claimed, scope);
  }
}

// Finds or creates the component and queues its fields. They are not read here because the objects
// they refer to may not exist yet.
void TreeBuilder::AddComponent(GameObject& object, const std::string& typeName, const Json& fields,
                               bool fromNestedTemplate, std::vector<Component*>& claimed, const std::string& scope) {
  const TypeInfo* type = TypeRegistry::Find(typeName);
  if (type == nullptr) ctx_.Fail("a registered component type (\"" + typeName + "\" is not one)");
  // Each object already has its Transform, and its values are set by the node's own keys.
  if (type == &Transform::StaticType()) ctx_.Fail("position, rotation and scale on the node instead of a Transform");
  if (!type->IsComponent() || !type->CanCreate()) {
    ctx_.Fail("a component type that can be added (\"" + typeName + "\" cannot)");
  }
  if (!fields.is_object()) ctx_.Fail("an object of " + typeName + " fields", &fields);

  // On a node built from another template, a type the template already has is overridden.
  Component* component = nullptr;
  if (fromNestedTemplate) {
    for (Component* c : object.GetAllComponents()) {
      // Matches the exact type, not derived ones, and takes matches in the object's order. If the
      // template has two components of a type and the list names three, the first two entries
      // override them and the third attaches a new one.
      if (&c->GetType() == type && std::find(claimed.begin(), claimed.end(), c) == claimed.end()) {
        component = c;
        break;
      }
    }
  }
  if (component == nullptr) component = &object.AttachComponent(type->GetFactory()());
  claimed.push_back(component);
  // Points at the fields in the template's JSON instead of copying them. Path and scope are saved
  // because both have moved on by the time ReadFields runs.
  pending_.push_back({component, &fields, ctx_.SavePath(), scope});
}

// Writes only the fields that are present, so an overridden component keeps the template's other
// values.
void TreeBuilder::ReadFields(const PendingFields& pending) {
  ctx_.RestorePath(pending.path);
  scope_ = pending.scope;
  Component& component = *pending.component;
  const TypeInfo& type = component.GetType();
  for (const auto& [key, value] : pending.fields->items()) {
    ReadContext::Scope at(ctx_, key);
    const FieldInfo* field = nullptr;
    const TypeInfo* owner = nullptr;
    // Searches from the component's own type up to its bases, so a derived field wins over a base
    // field of the same name.
    for (const TypeInfo* t = &type; t != nullptr && field == nullptr; t = t->GetBase()) {
      for (const FieldInfo& f : t->GetOwnFields()) {
        if (f.name == key) {
          field = &f;
          owner = t;
          break;
        }
      }
    }
    if (field == nullptr)
      ctx_.Fail("a field of " + type.GetName() + " (\"" + key + "\" is not; " + FieldList(type) + ")");
    // The reader belongs to the type that declares the field, so it is given the component as that
    // type.
    field->read(owner->Self(component), value, ctx_);
  }
  // Cleared so that a later lookup cannot fall into this entry's template.
  scope_.clear();
}

// Runs when all fields and references have been read. A component from a nested template that this
// file also gives fields comes here once in each builder, so OnAfterRead must stand being called
// again.
void TreeBuilder::CheckComponent(const PendingFields& pending) {
  ctx_.RestorePath(pending.path);
  Component& component = *pending.component;
  for (const TypeInfo* t : component.GetType().GetChain()) {
    for (const TypeInfo::Check& check : t->GetChecks()) check(t->Self(component), ctx_);
  }
  // Component itself does not derive from SerializationCallbacks, so a dynamic_cast has to find
  // it. It follows the checks, so the callback sees values that have passed them.
  if (auto* callbacks = dynamic_cast<SerializationCallbacks*>(&component)) callbacks->OnAfterRead();
}

// Looks at the built components and not at the JSON, so a reference set by a nested template
// counts. It covers all objects, including those whose own build left this check out.
void TreeBuilder::CheckRequired(const std::vector<std::unique_ptr<GameObject>>& objects) {
  for (const auto& object : objects) {
    for (Component* component : object->GetAllComponents()) {
      for (const TypeInfo* t : component->GetType().GetChain()) {
        for (const FieldInfo& f : t->GetOwnFields()) {
          if (f.required && !f.isSet(t->Self(*component))) FailRequired(*component, f.name);
        }
      }
    }
  }
}

// Chooses the most useful place to report. A component with queued fields is reported at its own
// entry in this file; for others the nearest node at or above the object is found.
void TreeBuilder::FailRequired(const Component& component, const std::string& field) {
  const std::string what = component.GetType().GetName() + "." + field;
  for (const PendingFields& p : pending_) {
    if (p.component == &component) {
      ctx_.RestorePath(p.path);
      ReadContext::Scope at(ctx_, field);
      ctx_.Fail("a reference: " + what + " must be set");
    }
  }
  // A component this file does not mention: it came with a template used at one of its nodes.
  const GameObject* object = &component.GetGameObject();
  auto node = nodes_.find(object);
  // Objects inside a template have no entry in nodes_, so the walk climbs to the node that brought
  // them in.
  for (const Transform* t = object->GetTransform().GetParent(); node == nodes_.end() && t != nullptr;
       t = t->GetParent()) {
    node = nodes_.find(&t->GetGameObject());
  }
  if (node == nodes_.end()) ctx_.Fail("a reference: " + what + " must be set");
  ctx_.RestorePath(node->second.path);
  const std::string from =
      node->second.templateName.empty() ? "" : " (from template \"" + node->second.templateName + "\")";
  // The object is the node's own, so the path is extended to where the missing value would be
  // written: components, type, field.
  if (node->first == object) {
    ReadContext::Scope components(ctx_, "components");
    ReadContext::Scope type(ctx_, component.GetType().GetName());
    ReadContext::Scope at(ctx_, field);
    ctx_.Fail("a reference: " + what + " must be set" + from);
  }
  // The object lies deeper in the template, where this file has no path for it, so the message
  // gives its name instead.
  ctx_.Fail("a reference: " + what + " on \"" + object->GetName() + "\"" + from + " must be set");
}

}  // namespace sw
