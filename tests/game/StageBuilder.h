/*
 * Gathers nodes, scalable objects, agents and expected answers through chained calls, and Build
 * joins them into the JSON of a level. Nodes refer to each other by "#id", so the parts may be
 * added before the judge they name exists. The order of calls matters for the lists: agents are
 * matched with scalable objects by position. Build works on copies and leaves the builder
 * unchanged, so it can be called again after more additions.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/reflect/Json.h"

namespace sw::test {

// A one-stage level for tests, built node by node: the stage's objects and its judge, then a final stage.
// Ids are the objects' names, so tests find them with Scene::Find.
class StageBuilder {
 public:
  // The ids p0 and ground are taken from the start, and Build names p0 as the player's position.
  // The ground is centred at y -0.5 and scaled 1 high, which for a unit box puts its top at y 0,
  // level with p0.
  StageBuilder() {
    Add({{"id", "p0"}, {"name", "p0"}, {"position", {0, 0, 0}}});
    Add({{"id", "ground"},
         {"name", "ground"},
         {"position", {0, -0.5, 4}},
         {"scale", {20, 1, 20}},
         {"components", {{"BoxCollider", Json::object()}}}});
  }

  // Three numbers in braces become a JSON array; a braced list of pairs that start with a string
  // would become an object.
  static Json At(glm::vec3 p) { return {p.x, p.y, p.z}; }

  // A stage object from a shipped template; `fields` go to its scalable component.
  StageBuilder& Object(const std::string& id, const std::string& templ, const std::string& type, glm::vec3 at,
                       Json fields = Json::object()) {
    // Set after the caller's fields arrive, so it replaces any actionController among them.
    fields["actionController"] = "#judge";
    Json components = Json::object();
    components[type] = std::move(fields);
    Add({{"id", id}, {"name", id}, {"template", templ}, {"position", At(at)}, {"components", components}});
    // Each call takes the next place in the judge's list, which decides the agent it is paired
    // with.
    scalables_.push_back("#" + id);
    return *this;
  }
  StageBuilder& Plank(const std::string& id, glm::vec3 at) { return Object(id, "wood_plank", "Wood", at); }
  StageBuilder& Box(const std::string& id, glm::vec3 at) { return Object(id, "wood_box", "WoodBox", at); }
  StageBuilder& Gas(const std::string& id, glm::vec3 at) { return Object(id, "gas", "Gas", at); }

  // A small enemy: a trigger box on a kinematic root, and a one-bone ragdoll of 1 kg.
  StageBuilder& Enemy(const std::string& id, glm::vec3 at) {
    // Derived ids keep several enemies apart: "e" gets "e body", "e pelvis" and "e dead".
    const std::string body = id + " body", pelvis = id + " pelvis", dead = id + " dead";
    Json enemy = {{"actionController", "#judge"},   {"outline", "#" + id},   {"anim", "#" + body},
                  {"charactorRagdoll", "#" + body}, {"_collider", "#" + id}, {"deadFace", "#" + dead}};
    // Centred 0.9 up and 1.8 high, the trigger spans y 0 to 1.8, so the given position is where
    // the feet stand.
    Json trigger = {{"center", {0, 0.9, 0}}, {"size", {0.8, 1.8, 0.7}}, {"isTrigger", true}};
    Json root = {{"id", id}, {"name", id}, {"position", At(at)}};
    root["components"]["RigidBody"] = {{"isKinematic", true}};
    root["components"]["BoxCollider"] = trigger;
    root["components"]["Outline"] = Json::object();
    root["components"]["Enemy"] = enemy;
    Json bone = {{"id", pelvis}, {"name", pelvis}, {"position", {0, 1, 0}}};
    bone["components"]["RigidBody"] = Json::object();
    bone["components"]["BoxCollider"] = {{"size", {0.4, 0.4, 0.3}}};
    Json ragdoll = {{"id", body}, {"name", body}};
    ragdoll["components"]["Animator"] = Json::object();
    ragdoll["components"]["CharactorRagdoll"] = Json::object();
    ragdoll["children"] = Json::array({bone});
    Json face = {{"id", dead}, {"name", dead}, {"active", false}};
    root["children"] = Json::array({ragdoll, face});
    Add(root);
    // An enemy is built without Object, so it has to join the scalable list here.
    scalables_.push_back("#" + id);
    return *this;
  }

  // Any node, added to the stage as it stands.
  StageBuilder& Add(Json node) {
    nodes_.push_back(std::move(node));
    return *this;
  }
  StageBuilder& Point(const std::string& id, glm::vec3 at) {
    return Add({{"id", id}, {"name", id}, {"position", At(at)}});
  }

  // The agent paired with the next listed object, in listing order; agents are children of the judge.
  StageBuilder& Agent(const std::string& type, Json fields = Json::object()) {
    // Numbered by the agents already added: the first is agent0, the second agent1.
    const std::string id = "agent" + std::to_string(agents_.size());
    fields["actionController"] = "#judge";
    Json components = Json::object();
    components[type] = std::move(fields);
    // Kept apart from the stage's nodes because Build hangs the agents under the judge.
    agentNodes_.push_back({{"id", id}, {"name", id}, {"components", components}});
    agents_.push_back("#" + id);
    return *this;
  }
  // Takes the bare id and adds the "#" itself. Passing "#e" would give "##e".
  StageBuilder& Expect(const std::string& id, const std::string& type) {
    answers_.emplace_back("#" + id, type);
    return *this;
  }

  Json Build() const {
    Json trueObjs = Json::array(), trueTypes = Json::array();
    for (const auto& [id, type] : answers_) {
      // Both lists get a row for each answer, in the same order. The flag starts as false; the
      // expected type goes in the second list.
      trueObjs.push_back(Json{{"Key", id}, {"Value", false}});
      trueTypes.push_back(Json{{"Key", id}, {"Value", type}});
    }
    Json judge = {{"id", "judge"}, {"name", "judge"}};
    judge["components"]["ActionController"] = {
        {"scalableObjects", scalables_}, {"actionAgents", agents_}, {"trueObjs", trueObjs}, {"trueTypes", trueTypes}};
    judge["children"] = agentNodes_;
    Json stage = {{"id", "s0"}};
    stage["components"]["Stage"] = {{"playerPos", "#p0"}, {"actionController", "#judge"}};
    stage["children"] = nodes_;
    // Appended to the stage's copy of the nodes, so a second Build does not find an earlier judge
    // among them.
    stage["children"].push_back(judge);
    // The closing stage has no judge, only a player position 40 units ahead of p0.
    Json final = {{"id", "s1"}};
    final["components"]["Stage"] = {{"playerPos", "#p1"}, {"isFinal", true}};
    final["children"] = Json::array({Json{{"id", "p1"}, {"position", {0, 0, 40}}}});
    Json root;
    root["components"]["Level"] = {{"stages", {"#s0", "#s1"}}};
    root["children"] = Json::array({stage, final});
    return {{"name", "Test Stage"}, {"root", root}};
  }

 private:
  // Started as arrays because a default Json is null; a stage without agents would otherwise give
  // its judge null children.
  Json nodes_ = Json::array();
  Json agentNodes_ = Json::array();
  std::vector<std::string> scalables_;
  std::vector<std::string> agents_;
  std::vector<std::pair<std::string, std::string>> answers_;
};

}  // namespace sw::test
