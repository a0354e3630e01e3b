/*
 * Turns a reference into its written token: empty for a null or dead target, "#id" inside the
 * written tree, otherwise "@" and the instance id.
 */
#include "platform/reflect/WriteContext.h"

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace sw {

void WriteContext::AddLocal(const GameObject& object, std::string id) { locals_[&object] = std::move(id); }

std::string WriteContext::TokenFor(const Object* target) const {
  if (target == nullptr || !target->IsAlive()) return {};
  const GameObject* object = dynamic_cast<const GameObject*>(target);
  // Ids belong to game objects, so a component inside the tree is written with its owner's id.
  if (object == nullptr) {
    if (const auto* component = dynamic_cast<const Component*>(target)) object = &component->GetGameObject();
  }
  if (object != nullptr) {
    if (auto it = locals_.find(object); it != locals_.end()) return "#" + it->second;
  }
  return "@" + std::to_string(target->GetInstanceID());
}

}  // namespace sw
