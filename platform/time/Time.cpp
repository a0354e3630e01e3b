/*
 * Forwards static calls to the clock of the running world, which Bound looks up afresh each time,
 * so no reference to a clock is kept here that could outlive its world.
 */
#include "platform/time/Time.h"

#include "platform/service/WorldServices.h"
#include "platform/time/Clock.h"

namespace sw {

namespace {
Clock& Bound(const char* call) { return *WorldServices::Get(call).clock; }
}  // namespace

float Time::Delta() { return Bound("Time::Delta").Delta(); }
float Time::UnscaledDelta() { return Bound("Time::UnscaledDelta").UnscaledDelta(); }
float Time::GetTimeScale() { return Bound("Time::GetTimeScale").GetTimeScale(); }
void Time::SetTimeScale(float scale) { Bound("Time::SetTimeScale").SetTimeScale(scale); }
double Time::Now() { return Bound("Time::Now").Now(); }
double Time::UnscaledNow() { return Bound("Time::UnscaledNow").UnscaledNow(); }
int64_t Time::FrameCount() { return Bound("Time::FrameCount").FrameCount(); }

}  // namespace sw
