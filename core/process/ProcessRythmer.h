#pragma once

#include "core/process/ProcessManager.h"
#include "platform/reflect/TypeMacros.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Process {

// Owns one ProcessManager and steps it every frame with the frame's scaled delta; with useEngineTime
// off its owner steps the manager itself.
class ProcessRythmer : public sw::Behaviour {
  SW_TYPE(ProcessRythmer, sw::Behaviour)

  static void Describe(sw::TypeBuilder<ProcessRythmer>& t);

  void OnUpdate() override;

  ProcessManager& GetProcessManager() { return processManager; }

  bool useEngineTime = true;

 private:
  ProcessManager processManager;
};

}  // namespace Tovrek::Core::Runtime::Process
