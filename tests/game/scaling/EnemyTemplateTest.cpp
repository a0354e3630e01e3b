#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "GameTypes.h"
#include "anim/Animator.h"
#include "physics/BoxCollider.h"
#include "physics/CapsuleCollider.h"
#include "physics/CharacterJoint.h"
#include "physics/RigidBody.h"
#include "physics/SphereCollider.h"
#include "scaling/CharactorRagdoll.h"
#include "scaling/Enemy.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "scene/Transform.h"
#include "support/TestWorld.h"

namespace {

float Lowest(const sw::RigidBody& body) {
  float lowest = 1e9f;
  const sw::Transform& t = body.GetTransform();
  const glm::vec3 s = glm::abs(t.GetLossyScale());
  const float maxS = std::max(s.x, std::max(s.y, s.z));
  if (auto* box = body.GetGameObject().GetComponent<sw::BoxCollider>()) {
    const glm::vec3 h = 0.5f * box->GetSize();
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
      lowest = std::min(lowest, t.TransformPoint(box->GetCenter() + corner).y);
    }
  }
  if (auto* sphere = body.GetGameObject().GetComponent<sw::SphereCollider>()) {
    lowest = std::min(lowest, t.TransformPoint(sphere->GetCenter()).y - sphere->GetRadius() * maxS);
  }
  if (auto* capsule = body.GetGameObject().GetComponent<sw::CapsuleCollider>()) {
    glm::vec3 axis(0.0f);
    axis[capsule->GetDirection()] = 0.5f * capsule->GetHeight() - capsule->GetRadius();
    for (float side : {-1.0f, 1.0f}) {
      lowest = std::min(lowest, t.TransformPoint(capsule->GetCenter() + side * axis).y - capsule->GetRadius() * maxS);
    }
  }
  return lowest;
}

class EnemyTemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterGameTypes(); }

  void Spawn(glm::vec3 scale, float yaw) {
    const auto stage = sw::test::ParseTemplate(R"({ "root": { "children": [
      { "name": "Managers", "components": { "GameManager": { "config": "config/Config" } } },
      { "name": "Ground", "position": [0, -0.5, 0], "components": { "BoxCollider": { "size": [80, 1, 80] } } } ] } })");
    world.GetScene().Clone(*stage);
    const auto enemyTemplate = world->GetResources().LoadTemplateAsset("templates/enemy");
    ASSERT_NE(enemyTemplate, nullptr);
    root = &world.GetScene().Clone(*enemyTemplate, glm::vec3(0.0f),
                                   glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)));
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

class Explore : public EnemyTemplateTest, public ::testing::WithParamInterface<int> {};

TEST_P(Explore, Run) {
  const char* s = std::getenv("ENEMY_SCALE");
  const float scale = s ? std::stof(s) : 1.0f;
  const float yaw = GetParam() * 45.0f;
  Spawn(glm::vec3(scale), yaw);
  const int warm = std::getenv("ENEMY_RUN") ? 47 : 30;
  if (std::getenv("ENEMY_RUN")) root->GetComponentInChildren<sw::Animator>()->SetTrigger("Run");
  world.Step(warm);
  enemy->Die();
  const bool fling = std::getenv("ENEMY_FORCE") != nullptr;
  if (fling) enemy->AddForce(glm::normalize(glm::vec3(std::sin(glm::radians(yaw)), 0.3f, std::cos(glm::radians(yaw)))));
  sw::Transform& pelvis = enemy->GetRagdoll()->GetPelvisTrans();
  const glm::vec3 start = pelvis.GetPosition();
  auto bodies = enemy->GetRagdoll()->GetGameObject().GetComponentsInChildren<sw::RigidBody>();
  float maxSep = 0, lowest = 10, restLowest = 10, restSep = 0;
  const int frames = 480;
  std::vector<std::vector<glm::vec3>> track(frames);
  for (int i = 0; i < frames; ++i) {
    world.Step();
    const float sep = MaxSeparation();
    maxSep = std::max(maxSep, sep);
    for (auto* b : bodies) { lowest = std::min(lowest, Lowest(*b)); if (i > 300) restLowest = std::min(restLowest, Lowest(*b)); }
    if (i > 300) restSep = std::max(restSep, sep);
    for (auto* b : bodies) track[i].push_back(b->GetTransform().TransformPoint(glm::vec3(0, -0.2f, 0)));
    if (std::getenv("ENEMY_TRACE") && i % 30 == 0) {
      std::printf("t %.1f", i / 60.0);
      for (auto* b : bodies) { auto p = b->GetTransform().GetPosition(); std::printf(" %s(%.2f,%.2f,%.2f)", b->GetName().substr(0, 5).c_str(), p.x, p.y, p.z); }
      std::printf("\n");
    }
  }
  int settle = -1;
  for (int i = frames - 61; i >= 0; --i) {
    float d = 0;
    for (int j = i; j < frames; ++j)
      for (size_t k = 0; k < bodies.size(); ++k) d = std::max(d, glm::length(track[j][k] - track[i][k]));
    if (d > 0.02f) { settle = i + 1; break; }
  }
  float fw = 0, fv = 0;
  for (auto* b : bodies) { fv = std::max(fv, glm::length(b->GetVelocity())); fw = std::max(fw, glm::length(b->GetAngularVelocity())); }
  const glm::vec3 end = pelvis.GetPosition();
  std::printf("yaw %3.0f thrown %.2f pelvisY %.2f maxSep %.4f lowest %.3f restLowest %.3f restSep %.4f settle %.2f maxv %.3f maxw %.3f\n",
              yaw, glm::length(glm::vec2(end.x - start.x, end.z - start.z)), end.y, maxSep, lowest, restLowest, restSep,
              settle / 60.0, fv, fw);
  for (const auto& line : world.GetLog().Lines()) std::printf("log: %s\n", line.text.c_str());
}

INSTANTIATE_TEST_SUITE_P(Yaw, Explore, ::testing::Range(0, 8));

}  // namespace
namespace {
std::string Env(const char* name, const char* fallback) { const char* v = std::getenv(name); return v ? v : fallback; }
TEST(ScratchChain, Sleeps) {
  sw::test::TestWorld world;
  std::string joint = Env("CHAIN_JOINT", R"("CharacterJoint": { "connectedBody": "#a", "connectedAnchor": [0, -0.3, 0], "axis": [1,0,0], "swingAxis": [0,0,1], "lowTwistLimit": -130, "highTwistLimit": 5, "swing1Limit": 8, "swing2Limit": 8 })");
  std::string json = R"({ "root": { "children": [
      { "name": "Ground", "position": [0, -0.5, 0], "components": { "BoxCollider": { "size": )" + Env("GROUND", "[80, 1, 80]") + R"( } } },
      { "id": "a", "name": "A", "position": [0, )" + Env("A_Y", "0.3") + R"(, 0], "rotation": [0, 0, )" + Env("A_ROT", "80") + R"(], "components": { "RigidBody": { "mass": 3, "angularDrag": 1.5 },
          )" + Env("A_SHAPE", R"("CapsuleCollider": { "center": [0, -0.15, 0], "radius": 0.055, "height": 0.32 })") + R"( },
        "children": [ { "id": "b", "name": "B", "position": [0, )" + Env("B_OFFSET", "-0.3") + R"(, 0], "components": { "RigidBody": { "mass": 2, "angularDrag": 1.5 },
          "CapsuleCollider": { "center": [0, -0.17, 0], "radius": 0.05, "height": 0.36 }, )" + joint + R"( } } ] } ] } })";
  const auto t = sw::test::ParseTemplate(json);
  world.GetScene().Clone(*t);
  for (int i = 0; i < 600; ++i) {
    world.Step();
    if (i % 60 == 0) {
      for (auto* b : world.GetScene().FindObjectsOfType<sw::RigidBody>())
        std::printf("%d %s y %.3f v %.3f w %.3f sleep %d  ", i, b->GetName().c_str(), b->GetTransform().GetPosition().y, glm::length(b->GetVelocity()), glm::length(b->GetAngularVelocity()), b->IsSleeping());
      std::printf("\n");
    }
  }
}
}
