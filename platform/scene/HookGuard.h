#pragma once

#include <exception>
#include <string_view>

namespace sw {

class Component;

// Logs a failure caught at a hook, routine or callback boundary, naming the component's
// object, its type and the hook.
void ReportHookFailure(const Component& component, std::string_view hook, std::string_view what);

// Runs f; an exception that escapes it is logged and goes no further.
template <class F>
void CallGuarded(const Component& component, std::string_view hook, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    ReportHookFailure(component, hook, e.what());
  } catch (...) {
    ReportHookFailure(component, hook, "an unknown exception");
  }
}

}  // namespace sw
