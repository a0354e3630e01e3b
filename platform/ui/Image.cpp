#include "ui/Image.h"

#include "reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_TYPE(Image, "Image")

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("color", &Image::color_);
  t.Field("sprite", &Image::sprite_);
  t.Field("raycastTarget", &Image::raycastTarget_);
}

}  // namespace sw
