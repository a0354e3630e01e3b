#include "ui/Shadow.h"

#include "reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Shadow, "Shadow")

void Shadow::Describe(TypeBuilder<Shadow>& t) {
  t.Field("effectColor", &Shadow::effectColor_);
  t.Field("effectDistance", &Shadow::effectDistance_);
}

}  // namespace sw
