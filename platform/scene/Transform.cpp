/*
 * Keeps each object's local placement and works out its world placement on demand. A setter writes
 * local values and calls Change, which stamps the change and marks the derived values stale here
 * and below; the const getters call a Refresh method when their bit in stale_ is set, and that
 * pulls fresh values from the parent in turn. World setters convert to local values first, so the
 * local ones remain the single source. SetParent rewires the hierarchy and can make up for the new
 * parent's placement.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "platform/math/Euler.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace sw {

SW_DEFINE_TYPE(Transform, "Transform")

void Transform::SetLocalPosition(glm::vec3 p) {
  localPosition_ = p;
  Change(kPlace);
}

void Transform::SetLocalRotation(glm::quat q) {
  localRotation_ = glm::normalize(q);
  Change(kPlace | kRotation);
}

void Transform::SetLocalScale(glm::vec3 s) {
  localScale_ = s;
  Change(kPlace | kScale);
}

// Changes of all transforms draw on one process-wide counter, so stamps of different transforms
// can be compared. Callers pass masks that include kMoved, or GetMovedAt would go on returning its
// cached count.
void Transform::Change(uint8_t derived) {
  changedAt_ = ++changes_;
  Invalidate(derived);
}

// Own change at count 5 under a parent that moved at count 9 gives 9. The parent's getter
// refreshes its own ancestors first.
void Transform::RefreshMovedAt() const {
  movedAt_ = parent_ == nullptr ? changedAt_ : std::max(changedAt_, parent_->GetMovedAt());
  stale_ &= ~kMoved;
}

void Transform::Invalidate(uint8_t derived) {
  // Stops only when all the asked bits are stale. One stale bit proves too little: this position
  // may be stale while the matrix is fresh and children have cached values from it.
  if ((stale_ & derived) == derived) return;
  stale_ |= derived;
  for (Transform* child : children_) child->Invalidate(derived);
}

void Transform::RefreshPosition() const {
  position_ = parent_ == nullptr ? localPosition_ : parent_->TransformPoint(localPosition_);
  stale_ &= ~kPosition;
}

void Transform::SetPosition(glm::vec3 world) {
  SetLocalPosition(parent_ == nullptr ? world : parent_->InverseTransformPoint(world));
}

void Transform::RefreshRotation() const {
  // Normalized again so that rounding errors do not build up along a deep hierarchy.
  rotation_ = parent_ == nullptr ? localRotation_ : glm::normalize(parent_->GetRotation() * localRotation_);
  stale_ &= ~kRotation;
}

void Transform::SetRotation(glm::quat world) {
  world = glm::normalize(world);
  // Solves world = parent * local for local, hence the parent's inverse on the left.
  localRotation_ = parent_ == nullptr ? world : glm::normalize(glm::inverse(parent_->GetRotation()) * world);
  Change(kPlace | kRotation);
}

// The order of the two does not matter: a world position depends on the parent's matrix and the
// local position, not on this transform's own rotation.
void Transform::SetPositionAndRotation(glm::vec3 world, glm::quat worldRotation) {
  SetPosition(world);
  SetRotation(worldRotation);
}

void Transform::RefreshLossyScale() const {
  lossyScale_ = parent_ == nullptr ? localScale_ : parent_->GetLossyScale() * localScale_;
  stale_ &= ~kScale;
}

glm::vec3 Transform::GetEulerAngles() const { return EulerFromQuat(GetRotation()); }
void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(QuatFromEuler(degrees)); }
glm::vec3 Transform::GetLocalEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
  localRotation_ = QuatFromEuler(degrees);
  Change(kPlace | kRotation);
}

glm::vec3 Transform::GetForward() const { return GetRotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::GetRight() const { return GetRotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::GetUp() const { return GetRotation() * glm::vec3(0, 1, 0); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // IsChildOf starts at the parent and so is false for the transform itself, which needs its own
  // test. A cycle would make the upward walks endless.
  if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
    throw std::invalid_argument("cannot parent \"" + GetName() + "\" under its own descendant");
  }
  // Read before detaching: afterwards the getters would derive from the local values without the
  // old parent.
  const glm::vec3 worldPosition = GetPosition();
  const glm::quat worldRotation = GetRotation();
  const glm::vec3 worldScale = GetLossyScale();

  DetachFromParent();
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  ++reparents_;
  Change(kAll);

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ == nullptr ? glm::vec3(1.0f) : parent_->GetLossyScale();
    // Divides the parent's scale out per axis: world scale 6 under a parent of scale 2 becomes
    // local 3. On an axis where the parent's scale is 0 no local value could restore it, so the
    // world scale is taken as it is.
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    Change(kPlace | kScale);
  }
  // Told last, when parent and placement are both final.
  GetGameObject().OnHierarchyChanged();
}

// Keeps the local values, so the world placement may jump; SetParent restores it when asked. The
// order of the remaining siblings is kept.
void Transform::DetachFromParent() {
  if (parent_ == nullptr) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  parent_ = nullptr;
  ++reparents_;
  Change(kAll);
}

Transform& Transform::GetChild(int index) const {
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  if (index < 0 || index >= GetChildCount()) {
    throw std::out_of_range("child index " + std::to_string(index) + " out of range on \"" + GetName() + "\"");
  }
  return *children_[static_cast<size_t>(index)];
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::GetRoot() {
  Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return *t;
}

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
  const glm::vec3 to = worldPoint - GetPosition();
  // At the point itself there is no direction to normalize, so the rotation stays.
  if (glm::length(to) < 1e-6f) return;
  const glm::vec3 dir = glm::normalize(to);
  glm::vec3 up = glm::normalize(worldUp);
  if (std::abs(glm::dot(dir, up)) > 0.9999f) {
    // Looking straight along up: keep the current up instead of a degenerate basis.
    up = GetUp();
    // Unrotated and looking straight up, dir, worldUp and the current up are all (0, 1, 0).
    // Forward, (0, 0, 1), is perpendicular to the current up and so gives a usable basis.
    if (std::abs(glm::dot(dir, up)) > 0.9999f) up = GetForward();
  }
  SetRotation(glm::quatLookAtLH(dir, up));
}

// Rotation alone turns delta, so its length is in world units whatever the scale.
void Transform::Translate(glm::vec3 delta) { SetPosition(GetPosition() + GetRotation() * delta); }
void Transform::TranslateWorld(glm::vec3 delta) { SetPosition(GetPosition() + delta); }
// Multiplying on the right applies the turn in the transform's own axes; on the left it would be
// about the parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(localRotation_ * QuatFromEuler(eulerDegrees)); }

glm::vec3 Transform::TransformPoint(glm::vec3 local) const {
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world) const {
  return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 local) const { return GetRotation() * local; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world) const { return glm::inverse(GetRotation()) * world; }

glm::vec3 Transform::TransformVector(glm::vec3 local) const {
  // With w = 0 the matrix's translation drops out; points use w = 1 to keep it.
  return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 0.0f));
}

void Transform::RefreshLocalToWorldMatrix() const {
  // Translation · rotation · scale, put together directly: the same values as the product of the three.
  const glm::mat3 r = glm::mat3_cast(localRotation_);
  const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0.0f), glm::vec4(r[1] * localScale_.y, 0.0f),
                        glm::vec4(r[2] * localScale_.z, 0.0f), glm::vec4(localPosition_, 1.0f));
  localToWorld_ = parent_ == nullptr ? local : parent_->GetLocalToWorldMatrix() * local;
  stale_ &= ~kMatrix;
}

void Transform::RefreshWorldToLocalMatrix() const {
  // Going through the getter means a fresh inverse implies a fresh matrix, which the early return
  // in Invalidate counts on.
  worldToLocal_ = glm::inverse(GetLocalToWorldMatrix());
  stale_ &= ~kInverse;
}

}  // namespace sw
