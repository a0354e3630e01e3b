/*
 * Drives a process manager from the engine's frame update.
 */
#include "core/process/ProcessRythmer.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/time/Time.h"

namespace Tovrek::Core::Runtime::Process {

SW_DEFINE_TYPE(ProcessRythmer, "Tovrek.Core.Runtime.Process.ProcessRythmer")

void ProcessRythmer::Describe(sw::TypeBuilder<ProcessRythmer>& t) {
  t.Field("useEngineTime", &ProcessRythmer::useEngineTime);
}

void ProcessRythmer::OnUpdate() {
  // An owner that steps by hand must turn this off, or processes get stepped twice.
  if (useEngineTime) processManager.UpdateProcesses(sw::Time::Delta());
}

}  // namespace Tovrek::Core::Runtime::Process
