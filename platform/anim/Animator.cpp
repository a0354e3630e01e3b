/*
 * Swings bones by code: each track of the current state turns its bone about an axis by a sine of
 * the time spent in that state. Data comes by reflection or through SetStates, and FindFault
 * checks both. Resolve then turns state names into indices and trigger names into hashes, so
 * OnUpdate compares integers. Rest rotations are captured at the first update, and later poses are
 * built from them.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include <glm/gtc/constants.hpp>

#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace sw {

SW_DEFINE_TYPE(Animator, "Animator")

// Where the data is wrong, as a path below the animator, and what was expected there.
struct Animator::Fault {
  // The implicit constructors let a path be written as a plain list of keys and indices.
  struct Segment {
    Segment(const char* k) : key(k) {}
    Segment(size_t i) : index(i), isIndex(true) {}
    std::string key;
    size_t index = 0;
    bool isIndex = false;
  };
  std::vector<Segment> path;
  std::string expected;

  // Returns true so that a check can record its fault and report it in one return.
  bool Set(std::vector<Segment> where, std::string what) {
    path = std::move(where);
    expected = std::move(what);
    return true;
  }

  std::string Text() const {
    std::string where;
    for (const Segment& s : path) where += s.isIndex ? "[" + std::to_string(s.index) + "]" : "." + s.key;
    // Drops the leading dot: ".states[2].name" reads as "states[2].name".
    return where.substr(where.empty() ? 0 : 1) + ": expected " + expected;
  }
};

void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("states", &Animator::states_);
  t.Field("transitions", &Animator::transitions_);
  t.Field("startState", &Animator::startState_);
  t.Check(+[](const Animator& animator, ReadContext& ctx) {
    Fault fault;
    if (!FindFault(animator.states_, animator.transitions_, animator.startState_, fault)) return;
    // Held here so that the scopes are still open at Fail and the error carries the full path.
    std::vector<std::unique_ptr<ReadContext::Scope>> scopes;
    for (const Fault::Segment& s : fault.path) {
      scopes.push_back(s.isIndex ? std::make_unique<ReadContext::Scope>(ctx, s.index)
                                 : std::make_unique<ReadContext::Scope>(ctx, s.key));
    }
    ctx.Fail(fault.expected);
  });
}

// 32-bit FNV-1a, in unsigned arithmetic so that overflow wraps. Resolve hashes trigger names with
// it too, so ids given to SetTrigger must come from here.
int Animator::StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (const char c : name) {
    // Where char is signed, a byte above 127 would otherwise sign-extend over the whole hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

// Stops at the first fault and returns true with it in `fault`; false means the data holds
// together.
bool Animator::FindFault(const std::vector<AnimatorState>& states, const std::vector<AnimatorTransition>& transitions,
                         const std::string& startState, Fault& fault) {
  const auto known = [&](const std::string& name) {
    return std::any_of(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
  };
  const auto unknown = [&](const std::string& name) {
    return "the name of a state of this animator (no state is named \"" + name + "\")";
  };
  for (size_t i = 0; i < states.size(); ++i) {
    const AnimatorState& state = states[i];
    if (state.name.empty() || state.name == AnimatorTransition::kAnyState) {
      return fault.Set({"states", i, "name"}, "a state name other than \"\" and \"Any\"");
    }
    // FindState returns the first match, so a second state of the same name could not be reached.
    for (size_t k = 0; k < i; ++k) {
      if (states[k].name == state.name) {
        return fault.Set({"states", i, "name"},
                         "a state name used once (\"" + state.name + "\" is also state " + std::to_string(k) + ")");
      }
    }
    for (size_t j = 0; j < state.tracks.size(); ++j) {
      const BoneTrack& track = state.tracks[j];
      // ApplyTracks normalises the axis, which a zero length would turn into NaN.
      if (glm::length(track.axis) < 1e-6f) return fault.Set({"states", i, "tracks", j, "axis"}, "a non-zero axis");
      if (track.frequency < 0.0f) {
        return fault.Set({"states", i, "tracks", j, "frequency"}, "a frequency of 0 Hz or more");
      }
    }
  }
  for (size_t i = 0; i < transitions.size(); ++i) {
    const AnimatorTransition& tr = transitions[i];
    const auto at = [&](const char* member, std::string expected) {
      return fault.Set({"transitions", i, member}, std::move(expected));
    };
    if (tr.from != AnimatorTransition::kAnyState && !known(tr.from)) {
      return at("from", unknown(tr.from) + " or \"Any\"");
    }
    if (!known(tr.to)) return at("to", unknown(tr.to));
    if (tr.trigger.empty()) return at("trigger", "a trigger name");
  }
  if (!startState.empty() && !known(startState)) {
    return fault.Set({"startState"}, unknown(startState));
  }
  return false;
}

void Animator::SetTrigger(int id) {
  // Kept once, so a trigger set twice before it is used fires one transition.
  if (!IsTriggerSet(id)) triggers_.push_back(id);
}

void Animator::ResetTrigger(int id) { std::erase(triggers_, id); }

bool Animator::IsTriggerSet(int id) const {
  return std::find(triggers_.begin(), triggers_.end(), id) != triggers_.end();
}

const std::string& Animator::GetCurrentState() const {
  // Static, so the reference returned when there is no state stays valid.
  static const std::string none;
  return current_ < 0 ? none : states_[current_].name;
}

void Animator::SetStates(std::vector<AnimatorState> states, std::vector<AnimatorTransition> transitions,
                         std::string startState) {
  Fault fault;
  // Checked before any member changes, so a throw leaves the animator as it was.
  if (FindFault(states, transitions, startState, fault)) {
    throw std::invalid_argument("Animator on \"" + GetName() + "\": " + fault.Text());
  }
  // Must come before the poses are dropped, or the next capture would take a swung rotation for
  // rest.
  if (posesCaptured_) RestorePoses();
  states_ = std::move(states);
  transitions_ = std::move(transitions);
  startState_ = std::move(startState);
  poses_.clear();
  posesCaptured_ = false;
  Resolve();
}

void Animator::OnCreate() { Resolve(); }

int Animator::FindState(std::string_view name) const {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void Animator::Resolve() {
  resolved_.clear();
  for (const AnimatorTransition& tr : transitions_) {
    // A `from` of -1 stands for any state.
    resolved_.push_back({tr.from == AnimatorTransition::kAnyState ? -1 : FindState(tr.from), FindState(tr.to),
                         StringToHash(tr.trigger)});
  }
  // An unnamed start gives -1 from FindState, which max turns into the first state.
  current_ = states_.empty() ? -1 : std::max(0, FindState(startState_));
  stateTime_ = 0.0f;
}

void Animator::CapturePoses() {
  posesCaptured_ = true;
  for (const AnimatorState& state : states_) {
    for (const BoneTrack& track : state.tracks) {
      Transform* bone = track.target.Get();
      if (bone == nullptr) continue;
      // One entry a bone across all states, however many tracks move it.
      const bool seen = std::any_of(poses_.begin(), poses_.end(), [&](const RestPose& p) { return p.bone == bone; });
      if (!seen) poses_.push_back({bone, bone->GetLocalRotation()});
    }
  }
}

void Animator::RestorePoses() {
  for (const RestPose& pose : poses_) {
    if (Transform* bone = pose.bone.Get()) bone->SetLocalRotation(pose.rotation);
  }
}

void Animator::ApplyTracks() {
  const std::vector<BoneTrack>& tracks = states_[current_].tracks;
  // Rest first, so several tracks on one bone add up instead of piling onto last frame's pose.
  for (const BoneTrack& track : tracks) {
    for (const RestPose& pose : poses_) {
      if (pose.bone == track.target && pose.bone) pose.bone->SetLocalRotation(pose.rotation);
    }
  }
  const float twoPi = glm::two_pi<float>();
  for (const BoneTrack& track : tracks) {
    Transform* bone = track.target.Get();
    if (bone == nullptr) continue;
    // With amplitude 10, frequency 0.5 and phase 0, the swing is 0 degrees at 0 s and 10 at 0.5 s.
    const float degrees = track.amplitude * std::sin(twoPi * track.frequency * stateTime_ + glm::radians(track.phase));
    bone->SetLocalRotation(bone->GetLocalRotation() *
                           glm::angleAxis(glm::radians(degrees), glm::normalize(track.axis)));
  }
}

void Animator::OnUpdate() {
  if (current_ < 0) return;
  if (!posesCaptured_) CapturePoses();
  bool entered = false;
  for (const ResolvedTransition& tr : resolved_) {
    // The first match in listed order wins, and one transition at most is taken an update. A
    // trigger that matches nothing stays set for a later state.
    if ((tr.from == -1 || tr.from == current_) && IsTriggerSet(tr.trigger)) {
      ResetTrigger(tr.trigger);
      current_ = tr.to;
      entered = true;
      break;
    }
  }
  if (entered) {
    // The old state may have turned bones the new one has no track for, and ApplyTracks resets
    // only the new state's.
    RestorePoses();
    stateTime_ = 0.0f;
  } else {
    stateTime_ += Time::Delta();
  }
  ApplyTracks();
}

}  // namespace sw
