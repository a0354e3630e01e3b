/*
 * Keeps one shared set of wait objects and hands them out by const reference, so that asking for a
 * common delay builds no new object. Each accessor goes through Shared(), which constructs the
 * whole set the first time any of them is called and returns the same set from then on. A
 * reference obtained here therefore stays valid until static objects are destroyed at program
 * exit. The durations are fixed in the member initializers of SharedWaits, and the accessors add
 * no logic of their own.
 */
#include "core/utils/WaitUtils.h"

namespace Tovrek::Core::Runtime::Utils {

namespace {

// One member per wait on offer. A new duration needs a member here, an accessor below and its
// declaration in WaitUtils; the order of the members carries no meaning, as 0.02 standing before
// 0.015 shows.
struct SharedWaits {
  // The one member of a different type: it takes no duration, so it cannot stand in where a
  // WaitForSeconds is expected.
  sw::WaitForEndOfFrame waitForFrame;
  // A zero duration is still a WaitForSeconds, a separate object from waitForFrame and not an
  // alias for it.
  sw::WaitForSeconds wait0Sec{0.0f};
  sw::WaitForSeconds wait0p001Sec{0.001f};
  sw::WaitForSeconds wait0p005Sec{0.005f};
  sw::WaitForSeconds wait0p01Sec{0.01f};
  sw::WaitForSeconds wait0p02Sec{0.02f};
  sw::WaitForSeconds wait0p015Sec{0.015f};
  sw::WaitForSeconds wait0p03Sec{0.03f};
  sw::WaitForSeconds wait0p05Sec{0.05f};
  // Like most decimal fractions, 0.1f is only the nearest float, so comparing it with the double
  // 0.1 gives false; 0.25f and 0.5f are exact.
  sw::WaitForSeconds wait0p1Sec{0.1f};
  sw::WaitForSeconds wait0p12Sec{0.12f};
  sw::WaitForSeconds wait0p15Sec{0.15f};
  sw::WaitForSeconds wait0p2Sec{0.2f};
  sw::WaitForSeconds wait0p25Secs{0.25f};
  sw::WaitForSeconds wait0p3Sec{0.3f};
  sw::WaitForSeconds wait0p35Sec{0.35f};
  sw::WaitForSeconds wait0p4Sec{0.4f};
  sw::WaitForSeconds wait0p5Sec{0.5f};
  sw::WaitForSeconds wait0p55Sec{0.55f};
  sw::WaitForSeconds wait0p6Sec{0.6f};
  // Holds 0.667, not 0.66: the initializer decides the delay, so check it here before swapping
  // this wait for a literal.
  sw::WaitForSeconds wait0p66Sec{0.667f};
  sw::WaitForSeconds wait0p7Sec{0.7f};
  sw::WaitForSeconds wait0p8Sec{0.8f};
  sw::WaitForSeconds wait0p9Sec{0.9f};
  sw::WaitForSeconds wait1Sec{1.0f};
  sw::WaitForSeconds wait1p1Sec{1.1f};
  sw::WaitForSeconds wait1p2Sec{1.2f};
  // Holds 1.333 although the name reads shorter; replacing it with 1.3 would end the wait 0.033
  // earlier.
  sw::WaitForSeconds wait1p3Sec{1.333f};
  sw::WaitForSeconds wait1p4Sec{1.4f};
  sw::WaitForSeconds wait1p5Sec{1.5f};
  // Distinct from wait1p5Sec by 0.033, so the two are not interchangeable where timing has to
  // match.
  sw::WaitForSeconds wait1p533Sec{1.533f};
  sw::WaitForSeconds wait1p6Sec{1.6f};
  sw::WaitForSeconds wait1p7Sec{1.7f};
  sw::WaitForSeconds wait1p8Sec{1.8f};
  sw::WaitForSeconds wait1p9Sec{1.9f};
  sw::WaitForSeconds wait2Secs{2.0f};
  sw::WaitForSeconds wait3Secs{3.0f};
  sw::WaitForSeconds wait3p5Secs{3.5f};
  sw::WaitForSeconds wait4Secs{4.0f};
  sw::WaitForSeconds wait4p1Sec{4.1f};
  sw::WaitForSeconds wait4p65Secs{4.65f};
  sw::WaitForSeconds wait5Secs{5.0f};
  sw::WaitForSeconds wait8Secs{8.0f};
  // 0.08, the only duration here whose member name does not carry a number.
  sw::WaitForSeconds text{0.08f};
};

// The single way to the set for all the accessors, which keeps them on the same objects.
const SharedWaits& Shared() {
  // A function-local static is built on the first call, and the language makes that construction
  // happen once even if several threads arrive together. It also lets the initializers of other
  // static objects call the accessors without depending on the order in which source files are
  // initialized.
  static const SharedWaits waits;
  return waits;
}

}  // namespace

// Even this call, which needs no duration, builds the full set if it comes first.
const sw::WaitForEndOfFrame& WaitUtils::WaitForFrame() { return Shared().waitForFrame; }
// Returns a reference to the shared object: bind it with const auto&, since plain auto would ask
// for a copy.
const sw::WaitForSeconds& WaitUtils::Wait0Sec() { return Shared().wait0Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p001Sec() { return Shared().wait0p001Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p005Sec() { return Shared().wait0p005Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p01Sec() { return Shared().wait0p01Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p02Sec() { return Shared().wait0p02Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p015Sec() { return Shared().wait0p015Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p03Sec() { return Shared().wait0p03Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p05Sec() { return Shared().wait0p05Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p1Sec() { return Shared().wait0p1Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p12Sec() { return Shared().wait0p12Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p15Sec() { return Shared().wait0p15Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p2Sec() { return Shared().wait0p2Sec; }
// Ends in Secs where its neighbours end in Sec; the spelling varies between accessors, so copy the
// exact name.
const sw::WaitForSeconds& WaitUtils::Wait0p25Secs() { return Shared().wait0p25Secs; }
const sw::WaitForSeconds& WaitUtils::Wait0p3Sec() { return Shared().wait0p3Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p35Sec() { return Shared().wait0p35Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p4Sec() { return Shared().wait0p4Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p5Sec() { return Shared().wait0p5Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p55Sec() { return Shared().wait0p55Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p6Sec() { return Shared().wait0p6Sec; }
// Gives the 0.667 wait.
const sw::WaitForSeconds& WaitUtils::Wait0p66Sec() { return Shared().wait0p66Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p7Sec() { return Shared().wait0p7Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p8Sec() { return Shared().wait0p8Sec; }
const sw::WaitForSeconds& WaitUtils::Wait0p9Sec() { return Shared().wait0p9Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1Sec() { return Shared().wait1Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p1Sec() { return Shared().wait1p1Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p2Sec() { return Shared().wait1p2Sec; }
// Gives the 1.333 wait.
const sw::WaitForSeconds& WaitUtils::Wait1p3Sec() { return Shared().wait1p3Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p4Sec() { return Shared().wait1p4Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p5Sec() { return Shared().wait1p5Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p533Sec() { return Shared().wait1p533Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p6Sec() { return Shared().wait1p6Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p7Sec() { return Shared().wait1p7Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p8Sec() { return Shared().wait1p8Sec; }
const sw::WaitForSeconds& WaitUtils::Wait1p9Sec() { return Shared().wait1p9Sec; }
const sw::WaitForSeconds& WaitUtils::Wait2Secs() { return Shared().wait2Secs; }
const sw::WaitForSeconds& WaitUtils::Wait3Secs() { return Shared().wait3Secs; }
const sw::WaitForSeconds& WaitUtils::Wait3p5Secs() { return Shared().wait3p5Secs; }
const sw::WaitForSeconds& WaitUtils::Wait4Secs() { return Shared().wait4Secs; }
const sw::WaitForSeconds& WaitUtils::Wait4p1Sec() { return Shared().wait4p1Sec; }
const sw::WaitForSeconds& WaitUtils::Wait4p65Secs() { return Shared().wait4p65Secs; }
const sw::WaitForSeconds& WaitUtils::Wait5Secs() { return Shared().wait5Secs; }
const sw::WaitForSeconds& WaitUtils::Wait8Secs() { return Shared().wait8Secs; }
// Gives the 0.08 wait; changing that value alters the pace for every caller of this accessor at
// once.
const sw::WaitForSeconds& WaitUtils::Text() { return Shared().text; }

}  // namespace Tovrek::Core::Runtime::Utils
