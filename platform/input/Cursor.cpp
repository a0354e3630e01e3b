/*
 * Forwards each static call to the cursor state of the running world, looked up afresh every time,
 * so nothing here is kept between worlds.
 */
#include "platform/input/Cursor.h"

#include "platform/input/CursorState.h"
#include "platform/service/WorldServices.h"

namespace sw {

namespace {
CursorState& Bound(const char* call) { return *WorldServices::Get(call).cursor; }
}  // namespace

void Cursor::SetLocked(bool locked) { Bound("Cursor::SetLocked").SetLocked(locked); }
bool Cursor::IsLocked() { return Bound("Cursor::IsLocked").IsLocked(); }
unsigned Cursor::GetChangeCount() { return Bound("Cursor::GetChangeCount").GetChangeCount(); }

}  // namespace sw
