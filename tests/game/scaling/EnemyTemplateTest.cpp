#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <glm/geometric.hpp>

#include "GameTypes.h"
#include "anim/Animator.h"
#include "physics/CharacterJoint.h"
#include "physics/RigidBody.h"
#include "scaling/CharactorRagdoll.h"
#include "scaling/Enemy.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Transform.h"
#include "support/TestWorld.h"

namespace {

sw::GameObject* FindById(sw::GameObject& root, const std::string& id) {
  if (root.GetSourceId() == id) return &root;
  for (sw::GameObject* child : root.GetChildren()) {
    if (sw::GameObject* found = FindById(*child, id)) return found;
  }
  return nullptr;
}

class EnemyTemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void Spawn(glm::vec3 scale = glm::vec3(1.0f)) {
    const auto stage = sw::test::ParseTemplate(R"({ "root": { "children": [
      { "name": "Managers", "components": { "GameManager": { "config": "config/Config" } } },
      { "name": "Ground", "position": [0, -0.5, 0], "components": { "BoxCollider": { "size": [80, 1, 80] } } } ] } })");
    world.GetScene().Clone(*stage);
    const auto enemyTemplate = world->GetResources().LoadTemplateAsset("templates/enemy");
    ASSERT_NE(enemyTemplate, nullptr);
    root = &world.GetScene().Clone(*enemyTemplate);
    root->GetTransform().SetLocalScale(scale);
    enemy = root->GetComponent<Enemy>();
  }

  float MaxSeparation() {
    float worst = 0.0f;
    for (sw::RigidBody* body : enemy->GetRagdoll()->GetGameObject().GetComponentsInChildren<sw::RigidBody>()) {
      sw::CharacterJoint* joint = body->GetGameObject().GetComponent<sw::CharacterJoint>();
      if (joint == nullptr) continue;
      const glm::vec3 own = body->GetTransform().TransformPoint(joint->GetAnchor());
      const glm::vec3 other = joint->GetConnectedBody()->GetTransform().TransformPoint(joint->GetConnectedAnchor());
      worst = std::max(worst, glm::length(own - other));
    }
    return worst;
  }

  sw::test::TestWorld world;
  sw::GameObject* root = nullptr;
  Enemy* enemy = nullptr;
};

void Dump(EnemyTemplateTest* t, sw::GameObject& root) {
  (void)t;
  (void)root;
}

TEST_F(EnemyTemplateTest, Explore) {
  const char* s = std::getenv("ENEMY_SCALE");
  const float scale = s ? std::stof(s) : 1.0f;
  Spawn(glm::vec3(scale));
  for (const auto& line : world.GetLog().Lines()) std::printf("log: %s\n", line.text.c_str());
  world.Step(30);
  sw::Transform& pelvis = enemy->GetRagdoll()->GetPelvisTrans();
  for (sw::CharacterJoint* j : root->GetComponentsInChildren<sw::CharacterJoint>()) {
    auto c = j->GetConnectedAnchor();
    std::printf("  joint %s auto %d connected (%.3f %.3f %.3f)\n", j->GetName().c_str(),
                j->GetAutoConfigureConnectedAnchor(), c.x, c.y, c.z);
  }
  std::printf("standing pelvis y %.3f sep %.4f\n", pelvis.GetPosition().y, MaxSeparation());
  enemy->Die();
  const char* f = std::getenv("ENEMY_FORCE");
  if (f) enemy->AddForce(glm::normalize(glm::vec3(0, 0.2f, 1)));
  float maxSep = 0, minY = 10;
  for (int i = 0; i < 360; ++i) {
    world.Step();
    maxSep = std::max(maxSep, MaxSeparation());
    for (sw::RigidBody* body : enemy->GetRagdoll()->GetGameObject().GetComponentsInChildren<sw::RigidBody>())
      minY = std::min(minY, body->GetTransform().GetPosition().y);
    if (i % 20 == 0) {
      float speed = 0;
      for (sw::RigidBody* body : enemy->GetRagdoll()->GetGameObject().GetComponentsInChildren<sw::RigidBody>())
        speed = std::max(speed, glm::length(body->GetVelocity()));
      std::printf("t %.2f pelvis (%.2f %.2f %.2f) sep %.4f maxspeed %.3f\n", i / 60.0, pelvis.GetPosition().x,
                  pelvis.GetPosition().y, pelvis.GetPosition().z, MaxSeparation(), speed);
    }
  }
  std::printf("maxSep %.4f minOriginY %.3f\n", maxSep, minY);
  for (sw::RigidBody* body : enemy->GetRagdoll()->GetGameObject().GetComponentsInChildren<sw::RigidBody>()) {
    auto p = body->GetTransform().GetPosition();
    std::printf("  %s (%.2f %.2f %.2f) sleeping %d\n", body->GetName().c_str(), p.x, p.y, p.z, body->IsSleeping());
  }
  for (const auto& line : world.GetLog().Lines()) std::printf("log: %s\n", line.text.c_str());
}

}  // namespace
