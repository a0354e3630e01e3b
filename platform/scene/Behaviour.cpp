/*
 * Connects a component's enabled flag and routines to its scene. A change of the flag is passed on
 * to the scene, and routines are run and stopped by the scene's runner. Without a scene, the flag
 * still changes and the stop calls do nothing.
 */
#include "platform/scene/Behaviour.h"

#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Scene.h"

namespace sw {

SW_DEFINE_TYPE(Behaviour, "Behaviour")

void Behaviour::Describe(TypeBuilder<Behaviour>& t) { t.Field("enabled", &Behaviour::enabled_); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (Scene* scene = GetGameObject().GetScene()) scene->RefreshEnabled(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) {
    Log::Error("Cannot start a routine on " + GetType().GetName() + " of \"" + GetName() +
               "\": it is not active and enabled");
    // The refused routine is destroyed with the parameter, before any of its body has run.
    return {};
  }
  return GetScene().GetRoutines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
  if (Scene* scene = GetGameObject().GetScene()) scene->GetRoutines().Stop(routine);
}

void Behaviour::StopAllRoutines() {
  if (Scene* scene = GetGameObject().GetScene()) scene->GetRoutines().StopAll(*this);
}

}  // namespace sw
