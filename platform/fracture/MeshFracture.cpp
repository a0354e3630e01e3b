#include "fracture/MeshFracture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "fracture/FractureManager.h"
#include "physics/BoxCollider.h"
#include "physics/RigidBody.h"
#include "reflect/ReadContext.h"
#include "reflect/TypeBuilder.h"
#include "render/MeshRenderer.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/Transform.h"

namespace sw {

SW_DEFINE_TYPE(MeshFracture, "MeshFracture")

namespace {

// A box of the split, in the bounds' own axes about their centre.
struct Cell {
  glm::vec3 min{0.0f};   // m
  glm::vec3 size{0.0f};  // m
};

int LongestAxis(glm::vec3 size) {
  if (size.x >= size.y && size.x >= size.z) return 0;
  return size.y >= size.z ? 1 : 2;
}

// Halves the cell with the longest edge across that edge until there are `count`, so the pieces stay chunky and
// cover the bounds exactly.
std::vector<Cell> Split(glm::vec3 size, int count) {
  std::vector<Cell> cells{{-0.5f * size, size}};
  cells.reserve(static_cast<size_t>(count));
  while (static_cast<int>(cells.size()) < count) {
    const auto longest = std::max_element(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
      return a.size[LongestAxis(a.size)] < b.size[LongestAxis(b.size)];
    });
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

void Require(bool ok, const char* what) {
  if (!ok) throw std::invalid_argument(std::string("MeshFracture: expected ") + what);
}

}  // namespace

void MeshFracture::Describe(TypeBuilder<MeshFracture>& t) {
  t.Field("pieces", &MeshFracture::pieces_);
  t.Field("force", &MeshFracture::force_);
  t.Field("pieceLifetime", &MeshFracture::pieceLifetime_);
  t.Field("mass", &MeshFracture::mass_);
  t.Check(+[](const MeshFracture& f, ReadContext& ctx) {
    const auto fail = [&](const char* field, const char* expected) {
      ReadContext::Scope at(ctx, field);
      ctx.Fail(expected);
    };
    if (f.pieces_ < 1 || f.pieces_ > kMaxPieces) fail("pieces", "a count from 1 to 256");
    if (f.force_ < 0.0f) fail("force", "an impulse of 0 or more");
    if (f.pieceLifetime_ < 0.0f) fail("pieceLifetime", "a lifetime of 0 s or more");
    if (!(f.mass_ > 0.0f)) fail("mass", "a mass of more than 0");
  });
}

void MeshFracture::SetPieces(int count) {
  Require(count >= 1 && count <= kMaxPieces, "a piece count from 1 to 256");
  pieces_ = count;
}
void MeshFracture::SetForce(float impulse) {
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
  demolished_ = true;
  GameObject& object = GetGameObject();
  Scene& scene = GetScene();
  const Transform& transform = GetTransform();

  glm::vec3 centre(0.0f);
  glm::vec3 size(1.0f);
  if (const BoxCollider* box = object.GetComponent<BoxCollider>()) {
    centre = box->GetCenter();
    size = box->GetSize();
  }
  const glm::vec3 worldSize = glm::abs(size * transform.GetLossyScale());
  const glm::vec3 worldCentre = transform.TransformPoint(centre);
  const glm::quat rotation = transform.GetRotation();

  Material material;
  if (const MeshRenderer* mesh = object.GetComponentInChildren<MeshRenderer>()) material = mesh->GetMaterial();
  float totalMass = mass_;
  glm::vec3 velocity(0.0f);
  if (const RigidBody* body = object.GetComponent<RigidBody>()) {
    totalMass = body->GetMass();
    velocity = body->GetVelocity();
  }

  for (Renderer* renderer : object.GetComponentsInChildren<Renderer>(true)) renderer->SetEnabled(false);
  for (Collider* collider : object.GetComponents<Collider>()) collider->SetEnabled(false);

  FractureManager& manager = FractureManager::Obtain(scene);
  const float totalVolume = Volume(worldSize);
  const std::vector<Cell> cells = Split(worldSize, pieces_);
  for (const Cell& cell : cells) {
    const glm::vec3 offset = cell.min + 0.5f * cell.size;
    GameObject& fragment = scene.CreateGameObject(object.GetName() + " fragment", &manager.GetTransform());
    Transform& ft = fragment.GetTransform();
    ft.SetPositionAndRotation(worldCentre + rotation * offset, rotation);
    ft.SetLocalScale(cell.size);
    fragment.AddComponent<BoxCollider>();
    fragment.AddComponent<MeshRenderer>().SetMaterial(material);
    RigidBody& body = fragment.AddComponent<RigidBody>();
    const float share = totalVolume > 0.0f ? Volume(cell.size) / totalVolume : 1.0f / static_cast<float>(pieces_);
    body.SetMass(std::max(totalMass * share, 1e-4f));
    const glm::vec3 outward = glm::length(offset) > 1e-6f ? rotation * glm::normalize(offset) : glm::vec3(0, 1, 0);
    body.SetVelocity(velocity + outward * (force_ / totalMass));
    if (pieceLifetime_ > 0.0f) scene.Destroy(fragment, pieceLifetime_);
  }
}

}  // namespace sw
