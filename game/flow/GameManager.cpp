#include "game/flow/GameManager.h"

#include "platform/reflect/TypeBuilder.h"

SW_DEFINE_TYPE(GameManager, "GameManager")

void GameManager::Describe(sw::TypeBuilder<GameManager>& t) { t.Field("config", &GameManager::config).Required(); }
