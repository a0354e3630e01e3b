/*
 * Shares one pointer across the program: Bind replaces it, Get and Find read it. The struct isn't
 * copied, so it must outlive its binding.
 */
#include "platform/service/WorldServices.h"

#include <stdexcept>
#include <string>

namespace sw {

namespace {
const WorldServices* bound = nullptr;
}

const WorldServices& WorldServices::Get(const char* call) {
  if (bound == nullptr) throw std::logic_error(std::string(call) + ": no world is running");
  return *bound;
}

const WorldServices* WorldServices::Find() { return bound; }

void WorldServices::Bind(const WorldServices* services) { bound = services; }

}  // namespace sw
