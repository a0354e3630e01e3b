/*
 * Breaks an object apart, once. Demolish measures its box, takes its mass and velocity, hides it
 * and switches its colliders off. If objects below it have enabled mesh renderers, BreakIntoPieces
 * turns those objects into the fragments; otherwise BreakIntoCells fills the box with new ones.
 * Both put the fragments under the FractureManager, share out the mass by volume and send each
 * fragment away from the centre with the same added speed.
 */
#include "platform/fracture/MeshFracture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/fracture/FractureManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(MeshFracture, "MeshFracture")

namespace {

// A box of the split, in the bounds' own axes about their centre.
struct Cell {
  glm::vec3 min{0.0f};   // m
  glm::vec3 size{0.0f};  // m
};

int LongestAxis(glm::vec3 size) {
  // Ties go to the earlier axis, so equal edges split the same way every time.
  if (size.x >= size.y && size.x >= size.z) return 0;
  return size.y >= size.z ? 1 : 2;
}

// Halves the cell with the longest edge across that edge until there are `count`, so the pieces stay chunky and
// cover the bounds exactly.
std::vector<Cell> Split(glm::vec3 size, int count) {
  std::vector<Cell> cells{{-0.5f * size, size}};
  cells.reserve(static_cast<size_t>(count));
  while (static_cast<int>(cells.size()) < count) {
    // Among equally long cells the first wins. A size of 4 x 2 x 1 and a count of 3 give two cells
    // of 1 x 2 x 1 and one of 2 x 2 x 1, so cells can differ in volume.
    const auto longest = std::max_element(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
      return a.size[LongestAxis(a.size)] < b.size[LongestAxis(b.size)];
    });
    // The original keeps the lower half in place, and this copy is moved up by half the edge to
    // become the upper one.
    Cell half = *longest;
    const int axis = LongestAxis(half.size);
    half.size[axis] *= 0.5f;
    longest->size[axis] = half.size[axis];
    half.min[axis] += half.size[axis];
    cells.push_back(half);
  }
  return cells;
}

float Volume(glm::vec3 size) { return size.x * size.y * size.z; }

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

// Of a collider's shape under a lossy scale, as the simulation sizes it.
float Volume(const ColliderShape& shape, glm::vec3 scale) {
  constexpr float kPi = 3.14159265f;
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return Volume(glm::abs(shape.size * scale));
    case ColliderShape::Kind::Sphere: {
      // A sphere stays round under uneven scale and takes the largest factor: radius 0.5 under (1,
      // -3, 2) becomes 1.5.
      const float r = shape.radius * MaxAbs(MaxAbs(scale.x, scale.y), scale.z);
      return 4.0f / 3.0f * kPi * r * r * r;
    }
    case ColliderShape::Kind::Capsule: {
      // The clamp keeps the index within the vector. The other two axes, found modulo 3, scale the
      // radius: for direction 1 they are 2 and 0.
      const int axis = std::clamp(shape.direction, 0, 2);
      const float r = shape.radius * MaxAbs(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      // The height includes both caps: height 2 and radius 0.5 leave a cylinder of 1. A capsule
      // shorter than its two caps counts as a sphere.
      const float cylinder = std::max(shape.height * std::abs(scale[axis]) - 2.0f * r, 0.0f);
      return kPi * r * r * (cylinder + 4.0f / 3.0f * r);
    }
  }
  return 0.0f;
}

void Require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("MeshFracture: expected ") + what);
}

}  // namespace

void MeshFracture::Describe(TypeBuilder<MeshFracture>& t) {
  t.Field("pieces", &MeshFracture::pieces_);
  t.Field("force", &MeshFracture::force_);
  t.Field("pieceLifetime", &MeshFracture::pieceLifetime_);
  t.Field("mass", &MeshFracture::mass_);
  // Holds read values to the ranges the setters enforce, but reports through the context under the
  // field's name where the setters throw.
  t.Check(+[](const MeshFracture& f, ReadContext& ctx) {
    const auto fail = [&](const char* field, const char* expected) {
      ReadContext::Scope at(ctx, field);
      ctx.Fail(expected);
    };
    if (f.pieces_ < 1 || f.pieces_ > kMaxPieces) fail("pieces", "a count from 1 to 256");
    if (f.force_ < 0.0f) fail("force", "an impulse of 0 or more");
    if (f.pieceLifetime_ < 0.0f) fail("pieceLifetime", "a lifetime of 0 s or more");
    // The mass must not be 0, as the fragments' speed is divided by it when the object has no
    // RigidBody.
    if (!(f.mass_ > 0.0f)) fail("mass", "a mass of more than 0");
  });
}

void MeshFracture::SetPieces(int count) {
  // Checked before the write, so a refused value leaves the old one in place.
  Require(count >= 1 && count <= kMaxPieces, "a piece count from 1 to 256");
  pieces_ = count;
}
void MeshFracture::SetForce(float impulse) {
  // The comparison already refuses NaN; isfinite is there for infinity.
  Require(std::isfinite(impulse) && impulse >= 0.0f, "an impulse of 0 or more");
  force_ = impulse;
}
void MeshFracture::SetPieceLifetime(float seconds) {
  Require(std::isfinite(seconds) && seconds >= 0.0f, "a lifetime of 0 s or more");
  pieceLifetime_ = seconds;
}
void MeshFracture::SetMass(float kg) {
  Require(std::isfinite(kg) && kg > 0.0f, "a mass of more than 0");
  mass_ = kg;
}

void MeshFracture::Demolish() {
  if (demolished_) return;
  // Set before any work, so a call made while this one is running also returns at once.
  demolished_ = true;
  GameObject& object = GetGameObject();
  const Transform& transform = GetTransform();

  glm::vec3 centre(0.0f);
  // Without a BoxCollider the object counts as a unit cube about its own origin.
  glm::vec3 size(1.0f);
  if (const BoxCollider* box = object.GetComponent<BoxCollider>()) {
    centre = box->GetCenter();
    size = box->GetSize();
  }
  // Centre and size are in world units, with the rotation kept apart so that the box can be split
  // along its own axes. abs keeps the size positive under a mirrored scale.
  const Bounds bounds{transform.TransformPoint(centre), glm::abs(size * transform.GetLossyScale()),
                      transform.GetRotation()};

  Motion motion{mass_, glm::vec3(0.0f)};
  // A body's own mass takes the place of mass_. With no body the fragments start from rest, apart
  // from the push.
  if (const RigidBody* body = object.GetComponent<RigidBody>()) motion = {body->GetMass(), body->GetVelocity()};

  // Shown pieces below the object, read before anything is hidden.
  std::vector<MeshRenderer*> pieces;
  for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
    const GameObject& owner = renderer->GetGameObject();
    // One entry per object: a second renderer on it would count its volume twice and halve the
    // share of mass it ends up with.
    const bool taken =
        std::any_of(pieces.begin(), pieces.end(), [&](const MeshRenderer* p) { return &p->GetGameObject() == &owner; });
    if (&owner != &object && renderer->IsEnabled() && !taken) pieces.push_back(renderer);
  }

  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true)) {
    // Hides the object's own renderers and any extra ones on a piece, leaving just the listed ones
    // showing.
    if (std::find(pieces.begin(), pieces.end(), renderer) == pieces.end()) renderer->SetEnabled(false);
  }
  // Only the object's own colliders, which would otherwise fill the space the fragments start in.
  for (Collider* collider : object.GetComponents<Collider>()) collider->SetEnabled(false);

  if (pieces.empty()) {
    BreakIntoCells(bounds, motion);
  } else {
    BreakIntoPieces(pieces, bounds, motion);
  }
}

void MeshFracture::BreakIntoCells(const Bounds& bounds, const Motion& motion) {
  const GameObject& object = GetGameObject();
  Scene& scene = GetScene();
  Material material;
  if (const MeshRenderer* mesh = object.GetComponentInChildren<MeshRenderer>()) material = mesh->GetMaterial();

  FractureManager& manager = FractureManager::Obtain(scene);
  const float totalVolume = Volume(bounds.size);
  const std::vector<Cell> cells = Split(bounds.size, pieces_);
  for (const Cell& cell : cells) {
    // The cell's centre relative to that of the bounds, before rotation. It gives both the
    // fragment's place and the direction it flies in.
    const glm::vec3 offset = cell.min + 0.5f * cell.size;
    GameObject& fragment = scene.CreateGameObject(object.GetName() + " fragment", &manager.GetTransform());
    Transform& ft = fragment.GetTransform();
    ft.SetPositionAndRotation(bounds.centre + bounds.rotation * offset, bounds.rotation);
    // The collider is added at its default unit size, so the scale alone makes the fragment as
    // large as its cell.
    ft.SetLocalScale(cell.size);
    fragment.AddComponent<BoxCollider>();
    fragment.AddComponent<MeshRenderer>().SetMaterial(material);
    RigidBody& body = fragment.AddComponent<RigidBody>();
    // Cells of 2, 4 and 2 cubic metres get a quarter, a half and a quarter of the mass. A flat box
    // has no volume to go by, so its cells share equally.
    const float share = totalVolume > 0.0f ? Volume(cell.size) / totalVolume : 1.0f / static_cast<float>(pieces_);
    // The floor keeps the mass above 0 for cells with next to no volume.
    body.SetMass(std::max(motion.mass * share, 1e-4f));
    // A single cell sits right at the centre, where there is no direction to normalize, so it goes
    // straight up.
    const glm::vec3 outward =
        glm::length(offset) > 1e-6f ? bounds.rotation * glm::normalize(offset) : glm::vec3(0, 1, 0);
    // Divided by the whole mass, not the fragment's: a force of 10 on a mass of 5 adds 2 m/s to
    // every fragment, large or small.
    body.SetVelocity(motion.velocity + outward * (force_ / motion.mass));
    // A lifetime of 0 means the fragments stay.
    if (pieceLifetime_ > 0.0f) scene.Destroy(fragment, pieceLifetime_);
  }
}

void MeshFracture::BreakIntoPieces(const std::vector<MeshRenderer*>& pieces, const Bounds& bounds,
                                   const Motion& motion) {
  Scene& scene = GetScene();
  Transform& manager = FractureManager::Obtain(scene).GetTransform();

  std::vector<Collider*> colliders;
  std::vector<float> volumes;
  float totalVolume = 0.0f;
  // A pass of its own, because no share can be worked out before the total volume is known.
  // colliders and volumes stay in step with pieces by index.
  for (MeshRenderer* piece : pieces) {
    GameObject& fragment = piece->GetGameObject();
    // Done before the scale is read below, so that the volume is that of the piece under its new
    // parent.
    fragment.GetTransform().SetParent(&manager);
    Collider* collider = fragment.GetComponent<Collider>();
    // Every primitive mesh fits the unit cube a default box collider is.
    if (collider == nullptr) collider = &fragment.AddComponent<BoxCollider>();
    // A piece may come with its collider switched off, and as a fragment it needs one that works.
    collider->SetEnabled(true);
    colliders.push_back(collider);
    volumes.push_back(Volume(collider->GetShape(), fragment.GetTransform().GetLossyScale()));
    totalVolume += volumes.back();
  }

  for (size_t i = 0; i < pieces.size(); ++i) {
    GameObject& fragment = pieces[i]->GetGameObject();
    const Transform& ft = fragment.GetTransform();
    RigidBody* body = fragment.GetComponent<RigidBody>();
    // A body the piece already has is reused, with its mass and velocity overwritten below.
    if (body == nullptr) body = &fragment.AddComponent<RigidBody>();
    body->SetEnabled(true);
    const float share = totalVolume > 0.0f ? volumes[i] / totalVolume : 1.0f / static_cast<float>(pieces.size());
    body->SetMass(std::max(motion.mass * share, 1e-4f));
    // Taken between two world positions, so the direction needs no turning by the bounds' rotation
    // as it does for cells. The collider's centre stands for the piece, whose origin may lie
    // elsewhere.
    const glm::vec3 offset = ft.TransformPoint(colliders[i]->GetCenter()) - bounds.centre;
    const glm::vec3 outward = glm::length(offset) > 1e-6f ? glm::normalize(offset) : glm::vec3(0, 1, 0);
    body->SetVelocity(motion.velocity + outward * (force_ / motion.mass));
    if (pieceLifetime_ > 0.0f) scene.Destroy(fragment, pieceLifetime_);
  }
}

}  // namespace sw
