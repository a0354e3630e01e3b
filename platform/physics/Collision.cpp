/*
 * Builds one side's view of a contact, keeping a pointer to the caller's contact list rather than
 * a copy.
 */
#include "platform/physics/Collision.h"

#include <stdexcept>
#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Transform.h"

namespace sw {

// When the other side has a body, transform_ is the body's, so GetGameObject gives the body's
// object even if the collider sits on a child.
Collision::Collision(Collider& thisCollider, Collider& other, RigidBody* otherBody,
                     const std::vector<ContactPoint>& contacts, glm::vec3 relativeVelocity)
    : thisCollider_(thisCollider),
      collider_(other),
      rigidBody_(otherBody),
      transform_(otherBody != nullptr ? otherBody->GetTransform() : other.GetTransform()),
      contacts_(&contacts),
      relativeVelocity_(relativeVelocity) {}

GameObject& Collision::GetGameObject() const { return transform_->GetGameObject(); }

const ContactPoint& Collision::GetContact(int index) const {
  // Tested while still signed, as -1 cast to size_t would be a huge index. With two contacts, 0
  // and 1 pass and 2 throws.
  if (index < 0 || index >= GetContactCount()) {
    throw std::out_of_range("contact " + std::to_string(index) + " of " + std::to_string(GetContactCount()));
  }
  return (*contacts_)[static_cast<size_t>(index)];
}

}  // namespace sw
