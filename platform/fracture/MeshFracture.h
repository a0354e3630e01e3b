#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.h"

namespace sw {

class MeshRenderer;

// Breaks its object into fragments on demand, which go under the scene's FractureManager and fall from there under
// physics. Each fragment's rigid body carries a share by volume of the mass (the object's rigid body's, or `mass`),
// that body's velocity, and a push of force / mass away from the centre of the object's bounds (its box collider's
// box, or a unit cube, under its lossy scale). Demolish disables the object's own colliders and every renderer of its
// tree but the pieces'.
//
// The fragments are the object's pre-cut pieces when it has any: the descendants whose mesh renderers are shown
// (enabled, on active objects) when Demolish runs. Each one leaves the object's tree for the manager, in the same
// world placement, and keeps its renderer and its collider (or gets a box that fits its mesh). An object without
// shown pieces is cut instead into `pieces` cubes filling its bounds, each with a box collider.
class MeshFracture : public Behaviour {
  SW_TYPE(MeshFracture, Behaviour)

  static void Describe(TypeBuilder<MeshFracture>& t);

  static constexpr int kMaxPieces = 256;

  // Once; a demolished object does nothing on later calls.
  void Demolish();
  bool IsDemolished() const { return demolished_; }

  // The setters throw std::invalid_argument, and change nothing, on a value out of range.
  int GetPieces() const { return pieces_; }
  void SetPieces(int count);  // 1 to kMaxPieces
  float GetForce() const { return force_; }
  void SetForce(float impulse);  // 0 or more
  float GetPieceLifetime() const { return pieceLifetime_; }
  void SetPieceLifetime(float seconds);  // 0 or more; 0 keeps them
  float GetMass() const { return mass_; }
  void SetMass(float kg);  // more than 0

 private:
  struct Bounds {
    glm::vec3 centre{0.0f};  // m, world
    glm::vec3 size{1.0f};    // m
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  struct Motion {
    float mass = 1.0f;         // kg, of all fragments together
    glm::vec3 velocity{0.0f};  // m/s
  };

  void BreakIntoCells(const Bounds& bounds, const Motion& motion);
  void BreakIntoPieces(const std::vector<MeshRenderer*>& pieces, const Bounds& bounds, const Motion& motion);

  int pieces_ = 8;
  float force_ = 1.0f;          // N·s, outward, shared among the fragments by mass
  float pieceLifetime_ = 0.0f;  // s; 0 keeps them until the manager goes
  float mass_ = 1.0f;           // kg, of all fragments together when the object has no rigid body
  bool demolished_ = false;
};

}  // namespace sw
