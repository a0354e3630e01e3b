/*
 * Hands routines a ready wait object by const reference, so that a co_await on a fixed pause uses
 * a shared object and no caller can alter it for the others. The accessors are static and need no
 * WaitUtils instance. They cover fixed pauses only: a time that comes from data, such as
 * HandController's tapTime, is waited on with a sw::WaitForSeconds built on the spot.
 */
#pragma once

#include "platform/routine/Routine.h"

namespace Tovrek::Core::Runtime::Utils {

// Wait objects shared by every routine, all made on first use: co_await WaitUtils::Wait1p5Sec();
class WaitUtils {
 public:
  // The one accessor with another return type: it waits on the end of a frame, not on a number of
  // seconds.
  static const sw::WaitForEndOfFrame& WaitForFrame();

  static const sw::WaitForSeconds& Wait0Sec();
  static const sw::WaitForSeconds& Wait0p001Sec();
  static const sw::WaitForSeconds& Wait0p005Sec();
  static const sw::WaitForSeconds& Wait0p01Sec();
  static const sw::WaitForSeconds& Wait0p02Sec();
  // Declared after Wait0p02Sec, so the list is not strictly in rising order; search by name before
  // adding a duration.
  static const sw::WaitForSeconds& Wait0p015Sec();
  static const sw::WaitForSeconds& Wait0p03Sec();
  static const sw::WaitForSeconds& Wait0p05Sec();
  static const sw::WaitForSeconds& Wait0p1Sec();
  static const sw::WaitForSeconds& Wait0p12Sec();
  static const sw::WaitForSeconds& Wait0p15Sec();
  static const sw::WaitForSeconds& Wait0p2Sec();
  // Some names end in Secs and others in Sec, so copy the spelling from here.
  static const sw::WaitForSeconds& Wait0p25Secs();
  static const sw::WaitForSeconds& Wait0p3Sec();
  static const sw::WaitForSeconds& Wait0p35Sec();
  static const sw::WaitForSeconds& Wait0p4Sec();
  static const sw::WaitForSeconds& Wait0p5Sec();
  static const sw::WaitForSeconds& Wait0p55Sec();
  static const sw::WaitForSeconds& Wait0p6Sec();
  static const sw::WaitForSeconds& Wait0p66Sec();
  static const sw::WaitForSeconds& Wait0p7Sec();
  static const sw::WaitForSeconds& Wait0p8Sec();
  static const sw::WaitForSeconds& Wait0p9Sec();
  static const sw::WaitForSeconds& Wait1Sec();
  static const sw::WaitForSeconds& Wait1p1Sec();
  static const sw::WaitForSeconds& Wait1p2Sec();
  static const sw::WaitForSeconds& Wait1p3Sec();
  static const sw::WaitForSeconds& Wait1p4Sec();
  static const sw::WaitForSeconds& Wait1p5Sec();
  static const sw::WaitForSeconds& Wait1p533Sec();
  static const sw::WaitForSeconds& Wait1p6Sec();
  static const sw::WaitForSeconds& Wait1p7Sec();
  static const sw::WaitForSeconds& Wait1p8Sec();
  static const sw::WaitForSeconds& Wait1p9Sec();
  static const sw::WaitForSeconds& Wait2Secs();
  static const sw::WaitForSeconds& Wait3Secs();
  static const sw::WaitForSeconds& Wait3p5Secs();
  static const sw::WaitForSeconds& Wait4Secs();
  static const sw::WaitForSeconds& Wait4p1Sec();
  static const sw::WaitForSeconds& Wait4p65Secs();
  static const sw::WaitForSeconds& Wait5Secs();
  static const sw::WaitForSeconds& Wait8Secs();
  // The only timed wait whose name gives no duration.
  static const sw::WaitForSeconds& Text();
};

}  // namespace Tovrek::Core::Runtime::Utils
