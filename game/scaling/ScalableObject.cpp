/*
 * Runs the grow or shrink of an object. SetScaleType turns a change of type into ScaleUp or
 * ScaleDown, which by default call RunScale; that reports the start to actionController and tweens
 * the local scale. On completion the laser is released first, then the settle plays, the
 * controller gets the result, the joints are let go and afterResult runs. The completion leaves
 * isScaling set, and that is what blocks a second scaling.
 */
#include "game/scaling/ScalableObject.h"

#include <cstdio>
#include <limits>
#include <utility>

#include <glm/vec3.hpp>

#include "game/flow/GameEvents.h"
#include "game/outcome/ActionController.h"
#include "game/scaling/LazeRaycast.h"
#include "game/scaling/SquashSettle.h"
#include "game/scaling/UpdateJointRagdoll.h"
#include "platform/audio/Audio.h"
#include "platform/math/Format.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/tween/Tweens.h"

SW_DEFINE_TYPE(ScalableObject, "ScalableObject")

namespace {

// Above 0 and within a float on each axis.
template <class V>
bool IsSize(V scale) {
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kMin = std::numeric_limits<float>::min();
  for (int i = 0; i < 3; ++i) {
    // The negated range test also rejects NaN, for which both comparisons are false. kMin is the
    // smallest normal float, so zero and negative scales fail too.
    if (!(scale[i] >= kMin && scale[i] <= kMax)) return false;
  }
  return true;
}

}  // namespace

void ScalableObject::Describe(sw::TypeBuilder<ScalableObject>& t) {
  t.Field("actionController", &ScalableObject::actionController).Required();
  t.Field("isScaling", &ScalableObject::isScaling);
  t.Field("maxScale", &ScalableObject::maxScale);
  t.Field("minScale", &ScalableObject::minScale);
  t.Field("scaleTime", &ScalableObject::scaleTime);
  t.Field("outline", &ScalableObject::outline).Required();
  t.Field("objType", &ScalableObject::objType);
  t.Field("Scalable", &ScalableObject::Scalable);
  t.Check(+[](const ScalableObject& o, sw::ReadContext& ctx) {
    if (!(o.scaleTime >= 0.0f)) {
      sw::ReadContext::Scope at(ctx, "scaleTime");
      ctx.Fail("a scale time of 0 s or more");
    }
    // Flat, the laser can never rest on it and its stage never ends; its grown or shrunk size must be a size too.
    const glm::vec3 scales[] = {o.GetTransform().GetLocalScale(), o.GetTransform().GetLossyScale()};
    if (!IsSize(scales[1])) {
      ctx.Fail("an object with a scale above 0 on each axis, in the hierarchy too (its scale is " +
               sw::ToString(scales[1]) + ")");
    }
    for (const auto& [name, factor] : {std::pair{"maxScale", o.maxScale}, std::pair{"minScale", o.minScale}}) {
      sw::ReadContext::Scope at(ctx, name);
      if (!(factor > 0.0f)) ctx.Fail("a factor above 0");
      for (const glm::vec3 scale : scales) {
        // In double the product keeps its value where a float would overflow: a scale of 1e38
        // times 4 gives 4e38, above the float limit of about 3.4e38, and is refused.
        const glm::dvec3 scaled = glm::dvec3(scale) * static_cast<double>(factor);
        if (!IsSize(scaled)) {
          char times[32];
          std::snprintf(times, sizeof times, "%g", static_cast<double>(factor));
          ctx.Fail("a factor that leaves a size a float can hold (the scale " + sw::ToString(scale) + " times " +
                   times + ")");
        }
      }
    }
  });
}

void ScalableObject::SetScaleType(ScaleType value) {
  // The laser writes its type every frame, so only a change may start a scaling.
  if (value == scaleType) return;
  scaleType = value;
  if (value == ScaleType::DOWN) {
    ScaleDown();
  } else if (value == ScaleType::UP) {
    ScaleUp();
  } else {
    isScaling = false;
  }
}

void ScalableObject::ScaleUp() { RunScale(maxScale, ScaleType::UP); }

void ScalableObject::ScaleDown() { RunScale(minScale, ScaleType::DOWN); }

void ScalableObject::RunScale(float factor, ScaleType direction, Joints jointsHeld, std::function<void()> afterResult) {
  // isScaling is also a data field: an object loaded with it true ignores scalings until NONE
  // clears it.
  if (isScaling) return;
  isScaling = true;
  // The goal is relative to the scale at this moment: a local scale of (1, 2, 1) with the default
  // shrink factor 0.5 aims for (0.5, 1, 0.5).
  desScale = GetTransform().GetLocalScale() * factor;
  sequence = sw::Tweens::NewSequence();
  // For Joints::Untouched, or with no such component, this stays null and both writes to its flag
  // are skipped.
  sw::Ref<UpdateJointRagdoll> joints = jointsHeld == Joints::Held ? GetComponent<UpdateJointRagdoll>() : nullptr;
  if (joints) joints->isScaling = true;
  isScaled = true;
  actionController->SetActionInfo(this, direction);
  actionController->FrightenEnemies();
  sw::Audio::Play(direction == ScaleType::UP ? "grow" : "shrink");
  GameEvents::Emit("scale-start", {{"object", GameEvents::NameOf(GetGameObject())}, {"type", ToString(direction)}});

  sw::Ref<ScalableObject> self = this;
  sequence.Append(sw::Tweens::ScaleTo(GetTransform(), desScale, scaleTime).SetEase(sw::Ease::Linear));
  sequence.OnComplete([self, direction, joints, afterResult = std::move(afterResult)] {
    if (!self) return;
    GameEvents::Emit("scale-end",
                     {{"object", GameEvents::NameOf(self->GetGameObject())}, {"type", ToString(direction)}});
    self->StopScale();
    if (SquashSettle* settle = self->GetComponent<SquashSettle>()) settle->Play(direction);
    self->actionController->StartAction(self.Get(), direction);
    if (joints) joints->isScaling = false;
    // self is tested again in case the calls above removed the object.
    if (afterResult && self) afterResult();
  });
}

void ScalableObject::StopScale() {
  sequence.Kill();
  // The laser's ray accepts only the tag "ScalableObject", so from here on it treats this object
  // as a miss.
  GetGameObject().SetTag("Untagged");
  LazeRaycast::Instance()->StopScale();
}

void ScalableObject::OnRaycast(bool value) { outline->SetHighlighted(value); }
