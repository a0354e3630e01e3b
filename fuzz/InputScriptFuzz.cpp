// An --input-script: the player's commands, one a line.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/PlayerScript.h"
#include "fuzz/FuzzWorld.h"
#include "platform/reflect/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    PlayerScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "script.txt");
  } catch (const sw::LoadError&) {
    // Refused as bad data: what should happen. Anything else escapes, and is a finding.
  }
  FuzzWorld::Get().ClearLog();
  return 0;
}
