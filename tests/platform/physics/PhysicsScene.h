#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"

namespace sw::test {

// An object with a box collider at a local position; static until it gets a RigidBody.
inline GameObject& AddBox(Scene& scene, const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f),
                          Transform* parent = nullptr) {
  GameObject& go = scene.CreateGameObject(name, parent);
  go.GetTransform().SetLocalPosition(position);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

inline RigidBody& AddBody(GameObject& go, float mass = 1.0f) {
  RigidBody& body = go.AddComponent<RigidBody>();
  body.SetMass(mass);
  return body;
}

// A wide static slab whose top face is at y = top.
inline GameObject& AddGround(Scene& scene, float top = 0.0f) {
  return AddBox(scene, "ground", glm::vec3(0.0f, top - 0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f));
}

}  // namespace sw::test
