/*
 * Registers the parameters of a bone's swing for reflection, each in the unit the struct keeps it
 * in, with no conversion on the way.
 */
#include "platform/anim/BoneTrack.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/RefCodec.h"
#include "platform/scene/Transform.h"

namespace sw {

SW_DEFINE_STRUCT(BoneTrack, "BoneTrack")

void BoneTrack::Describe(TypeBuilder<BoneTrack>& t) {
  t.Field("target", &BoneTrack::target);
  t.Field("axis", &BoneTrack::axis);
  t.Field("amplitude", &BoneTrack::amplitude);
  t.Field("frequency", &BoneTrack::frequency);
  t.Field("phase", &BoneTrack::phase);
}

}  // namespace sw
