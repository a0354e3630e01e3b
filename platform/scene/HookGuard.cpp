/*
 * Builds and logs the message for a failed hook: type Door, hook OnStart and object Gate give
 * Door.OnStart on "Gate" threw: and the reason.
 */
#include "platform/scene/HookGuard.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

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
