/*
 * Registers the type; its grown reaction comes unchanged from StageH::EnemyAction.
 */
#include "game/outcome/stages/StageB/EnemyAction.h"

#include "platform/reflect/TypeBuilder.h"

namespace StageB {

SW_DEFINE_TYPE(EnemyAction, "StageB.EnemyAction")

}  // namespace StageB
