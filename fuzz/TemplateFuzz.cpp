// A template, as the templates folder holds them: read, built off-scene, then cloned into the scene, a frame played
// and destroyed again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzWorld.h"
#include "platform/reflect/Json.h"
#include "platform/reflect/JsonReader.h"
#include "platform/reflect/LoadError.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzWorld& fuzz = FuzzWorld::Get();
  sw::World& world = fuzz.GetWorld();
  try {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto part = sw::Template::FromJson(sw::JsonReader::Parse(text, "part.json"), "part.json",
                                             &world.GetResources(), "part", true);
    if (part->HasSingleRoot()) {
      sw::GameObject& clone = world.GetScene().Clone(*part);
      world.Step();
      if (clone.IsAlive()) world.GetScene().DestroyNow(clone);
    }
  } catch (const sw::LoadError&) {
    // Refused as bad data: what should happen. Anything else escapes, and is a finding.
  }
  world.Step();  // frees what was destroyed
  fuzz.ClearLog();
  return 0;
}
