/*
 * Registers the seven switches by name, so that data can turn them off one at a time; a field left
 * out here could not be set from data.
 */
#include "platform/render/RenderQuality.h"

#include "platform/reflect/TypeBuilder.h"

namespace sw {

SW_DEFINE_STRUCT(RenderQuality, "RenderQuality")

void RenderQuality::Describe(TypeBuilder<RenderQuality>& t) {
  t.Field("shadows", &RenderQuality::shadows);
  t.Field("softShadows", &RenderQuality::softShadows);
  t.Field("contact", &RenderQuality::contact);
  t.Field("rim", &RenderQuality::rim);
  t.Field("sky", &RenderQuality::sky);
  t.Field("textures", &RenderQuality::textures);
  t.Field("grade", &RenderQuality::grade);
}

}  // namespace sw
