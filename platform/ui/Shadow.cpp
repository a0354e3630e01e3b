#include "ui/Shadow.h"

#include "reflect/TypeBuilder.h"
#include "ui/UiColor.h"

namespace sw {

SW_DEFINE_TYPE(Shadow, "Shadow")

void Shadow::Describe(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor_);
  t.Field("effectDistance", &Shadow::effectDistance_);
  t.Check(+[](const Shadow& self, ReadContext& ctx) { UiColor::Check(self.effectColor_, "effectColor", ctx); });
}

}  // namespace sw
