/*
 * Tests colour channels against 0 to 1 and reports a bad colour, with the values got, at the field
 * that held it.
 */
#include "platform/ui/UiColor.h"

#include "platform/reflect/Json.h"
#include "platform/reflect/ReadContext.h"

namespace sw {

bool UiColor::InRange(Color color) {
  for (const float channel : {color.r, color.g, color.b, color.a}) {
    // Written as a negated range test so that NaN fails too.
    if (!(channel >= 0.0f && channel <= 1.0f)) return false;
  }
  return true;
}

void UiColor::Check(Color color, std::string_view field, ReadContext& ctx) {
  if (InRange(color)) return;
  ReadContext::Scope at(ctx, field);
  const Json got = Json::array({color.r, color.g, color.b, color.a});
  ctx.Fail("a colour with every channel from 0 to 1", &got);
}

}  // namespace sw
