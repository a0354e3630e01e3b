#include "scene/Component.h"

#include "reflect/TypeBuilder.h"
#include "scene/GameObject.h"
#include "scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(Component, "Component")

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

Scene& Component::GetScene() const { return *gameObject_->GetScene(); }

const std::string& Component::GetName() const { return gameObject_->GetName(); }

bool Component::CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

}  // namespace sw
