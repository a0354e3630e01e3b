#include "ui/Text.h"

#include "reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Text, "Text")

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text_);
  t.Field("fontSize", &Text::fontSize_);
  t.Field("color", &Text::color_);
  t.Field("alignment", &Text::alignment_);
}

}  // namespace sw
