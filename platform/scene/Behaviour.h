#pragma once

#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

namespace sw {

// A component with an enabled flag and timed routines. Disabling it, deactivating its
// object or destroying it ends every routine it owns.
class Behaviour : public Component {
  SW_TYPE(Behaviour, Component)

  static void Describe(TypeBuilder<Behaviour>& t);

  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsEnabledSelf() const override { return enabled_; }

  // Runs the routine at once up to its first wait. Fails with a logged error, and starts
  // nothing, when this behaviour is not active and enabled.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& routine);
  void StopAllRoutines();

 private:
  bool enabled_ = true;
};

}  // namespace sw
