// A script of input events, one a line with its frame, then played into the world's input.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "fuzz/FuzzWorld.h"
#include "platform/input/InputEvent.h"
#include "platform/input/ScriptInputSource.h"
#include "platform/reflect/LoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  try {
    const std::unique_ptr<sw::ScriptInputSource> script =
        sw::ScriptInputSource::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "events.txt");
    std::vector<sw::InputEvent> events;
    script->Poll(script->GetLastFrame(), events);
  } catch (const sw::LoadError&) {
    // Refused as bad data: what should happen. Anything else escapes, and is a finding.
  }
  FuzzWorld::Get().ClearLog();
  return 0;
}
