/*
 * Registers the drop shadow's colour and offset under their field names, and checks the colour
 * when a shadow is read.
 */
#include "platform/ui/Shadow.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiColor.h"

namespace sw {

SW_DEFINE_TYPE(Shadow, "Shadow")

void Shadow::Describe(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor_);
  t.Field("effectDistance", &Shadow::effectDistance_);
  t.Check(+[](const Shadow& self, ReadContext& ctx) { UiColor::Check(self.effectColor_, "effectColor", ctx); });
}

}  // namespace sw
