// A level file given with --level-file: read, built off-scene and checked for what play needs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/GameSetup.h"
#include "fuzz/FuzzWorld.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& fuzz = FuzzWorld::Get();
  try {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    GameSetup::LoadLevel(fuzz.GetWorld(), sw::JsonReader::Parse(text, "level.json"), "level.json");
  } catch (const sw::LoadError&) {
    // Refused as bad data: what should happen. Anything else escapes, and is a finding.
  }
  fuzz.ClearLog();
  return 0;
}
