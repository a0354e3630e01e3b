#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/anim/AnimatorState.h"
#include "platform/anim/AnimatorTransition.h"
#include "platform/physics/AnimationDriver.h"
#include "platform/scene/Behaviour.h"

namespace sw {

// A state machine driven by triggers. A set trigger fires the first transition, in list order, that leaves the
// current state (or any state) on it, at the next update; a trigger no transition uses stays set until it is used or
// reset. While a state is current its bone tracks swing their bones' local rotations about the rest pose taken at the
// first update. While the animator is active and enabled, the rigid bodies below it follow the animation; disabling
// it hands them to physics.
class Animator : public Behaviour, public AnimationDriver {
  SW_TYPE(Animator, Behaviour)

  static void Describe(TypeBuilder<Animator>& t);

  // FNV-1a of the name's bytes: the same on every run and platform.
  static int StringToHash(std::string_view name);

  bool IsDriving() const override { return IsActiveAndEnabled(); }

  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(int id) const;

  // The current state's name; empty for an animator without states.
  const std::string& GetCurrentState() const;
  float GetStateTime() const { return stateTime_; }  // s since the current state was entered

  // Replaces the machine and enters the start state (the first state when `startState` is empty). Throws
  // std::invalid_argument, and changes nothing, when a name does not match.
  void SetStates(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                 std::string startState = {});
  const std::vector<AnimatorState>& GetStates() const { return states_; }
  const std::vector<AnimatorTransition>& GetTransitions() const { return transitions_; }

 private:
  struct Fault;
  struct ResolvedTransition {
    int from = -1;  // -1: any state
    int to = 0;
    int trigger = 0;
  };
  struct RestPose {
    Ref<Transform> bone;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };

  static bool FindFault(const std::vector<AnimatorState>& states, const std::vector<AnimatorTransition>& transitions,
                        const std::string& startState, Fault& fault);

  void OnCreate() override;
  void OnUpdate() override;

  int FindState(std::string_view name) const;
  void Resolve();
  void CapturePoses();
  void RestorePoses();
  void ApplyTracks();

  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> transitions_;
  std::string startState_;  // empty: the first state

  std::vector<ResolvedTransition> resolved_;
  std::vector<int> triggers_;  // set, not yet used
  std::vector<RestPose> poses_;
  bool posesCaptured_ = false;
  int current_ = -1;
  float stateTime_ = 0.0f;  // s
};

}  // namespace sw
