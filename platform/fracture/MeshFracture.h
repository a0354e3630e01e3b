#pragma once

#include "scene/Behaviour.h"

namespace sw {

// Breaks its object into box fragments on demand. Demolish hides every renderer of the object's tree and disables the
// object's own colliders, then fills the object's bounds (its box collider's box, or a unit cube, under its lossy
// scale) with `pieces` fragments under the scene's FractureManager: each a cube with a box collider and a rigid body
// carrying its share of the mass, pushed away from the centre, falling from there under physics.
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
  int pieces_ = 8;
  float force_ = 1.0f;          // N·s, outward, shared among the fragments by mass
  float pieceLifetime_ = 0.0f;  // s; 0 keeps them until the manager goes
  float mass_ = 1.0f;           // kg, of all fragments together when the object has no rigid body
  bool demolished_ = false;
};

}  // namespace sw
