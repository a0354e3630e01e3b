#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Ref.h"
#include "platform/physics/ContactPoint.h"

namespace sw {

class Collider;
class GameObject;
class RigidBody;
class Transform;

// A solid contact that began, as one side sees it: everything here describes the other side, except
// GetThisCollider. Handed to OnCollision and good for that call only (its contact points are the physics world's);
// the references throw once their targets are destroyed.
class Collision {
 public:
  Collision(Collider& thisCollider, Collider& other, RigidBody* otherBody, const std::vector<ContactPoint>& contacts,
            glm::vec3 relativeVelocity);

  // The collider of the other side.
  Collider& GetCollider() const { return *collider_; }
  // The body the other collider is part of, or null when it is static.
  RigidBody* GetRigidBody() const { return rigidBody_.Get(); }
  // The other side's rigid body object, or its collider's object when it has no body.
  GameObject& GetGameObject() const;
  Transform& GetTransform() const { return *transform_; }
  // Which of this side's colliders touched.
  Collider& GetThisCollider() const { return *thisCollider_; }

  const std::vector<ContactPoint>& GetContacts() const { return *contacts_; }
  int GetContactCount() const { return static_cast<int>(contacts_->size()); }
  const ContactPoint& GetContact(int index) const;
  // m/s, the other side's velocity minus this side's at the first contact point, just before they met.
  glm::vec3 GetRelativeVelocity() const { return relativeVelocity_; }

 private:
  Ref<Collider> thisCollider_;
  Ref<Collider> collider_;
  Ref<RigidBody> rigidBody_;
  Ref<Transform> transform_;
  const std::vector<ContactPoint>* contacts_;
  glm::vec3 relativeVelocity_{0.0f};
};

}  // namespace sw
