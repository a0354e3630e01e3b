/*
 * Forwards the plank's break and fall to WoodenObject's Shatter and AddBody.
 */
#include "game/scaling/Wood.h"

#include "platform/log/Log.h"
#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(Wood, "Wood")

void Wood::Break() { Shatter(); }

void Wood::Fall() {
  sw::Log::Info("fall wood");
  AddBody();
}
