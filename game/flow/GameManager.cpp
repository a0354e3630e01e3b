/*
 * Registers the manager's type and makes the tuning asset a required field of its data.
 */
#include "game/flow/GameManager.h"

#include "platform/reflect/TypeBuilder.h"
#include "platform/resources/AssetRefCodec.h"

SW_DEFINE_TYPE(GameManager, "GameManager")

void GameManager::Describe(sw::TypeBuilder<GameManager>& t) { t.Field("config", &GameManager::config).Required(); }
