#include "platform/time/Time.h"

#include "platform/time/Clock.h"

namespace sw {

namespace {
Clock* bound = nullptr;
}

void Time::Bind(Clock* clock) { bound = clock; }

float Time::Delta() { return bound != nullptr ? bound->Delta() : 0.0f; }
float Time::UnscaledDelta() { return bound != nullptr ? bound->UnscaledDelta() : 0.0f; }
float Time::GetTimeScale() { return bound != nullptr ? bound->GetTimeScale() : 0.0f; }
double Time::Now() { return bound != nullptr ? bound->Now() : 0.0; }
double Time::UnscaledNow() { return bound != nullptr ? bound->UnscaledNow() : 0.0; }
int64_t Time::FrameCount() { return bound != nullptr ? bound->FrameCount() : 0; }

void Time::SetTimeScale(float scale) {
  if (bound != nullptr) bound->SetTimeScale(scale);
}

}  // namespace sw
