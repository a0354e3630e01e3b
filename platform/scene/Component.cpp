/*
 * Answers for the object the component is attached to, so gameObject_ must be set before a call.
 */
#include "platform/scene/Component.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(Component, "Component")

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

// The object must already be in a scene: its scene pointer is null while it is being built from
// data.
Scene& Component::GetScene() const { return *gameObject_->GetScene(); }

const std::string& Component::GetName() const { return gameObject_->GetName(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

}  // namespace sw
