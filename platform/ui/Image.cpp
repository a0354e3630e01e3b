/*
 * Registers Image's colour, sprite and raycast flag as reflected fields, and hands the colour to
 * UiColor::Check as the type's check.
 */
#include "platform/ui/Image.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/ui/UiColor.h"

namespace sw {

SW_DEFINE_TYPE(Image, "Image")

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color_);
  t.Field("sprite", &Image::sprite_);
  t.Field("raycastTarget", &Image::raycastTarget_);
  t.Check(+[](const Image& self, ReadContext& ctx) { UiColor::Check(self.color_, "color", ctx); });
}

}  // namespace sw
