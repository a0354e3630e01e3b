#include "scene/HookGuard.h"

#include <string>

#include "log/Log.h"
#include "reflect/TypeInfo.h"
#include "scene/Component.h"

namespace sw {

void ReportHookFailure(const Component& component, std::string_view hook, std::string_view what) {
  std::string text = component.GetType().GetName();
  text += ".";
  text += hook;
  text += " on \"";
  text += component.GetName();
  text += "\" threw: ";
  text += what;
  Log::Error(text);
}

}  // namespace sw
