#include "scaling/Wood.h"

#include "log/Log.h"
#include "reflect/TypeBuilder.h"

SW_DEFINE_TYPE(Wood, "Wood")

void Wood::Break() { Shatter(); }

void Wood::Fall() {
  sw::Log::Info("fall wood");
  AddBody();
}
