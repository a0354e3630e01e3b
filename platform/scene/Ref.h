#pragma once

// Refs moved to platform/object/; gl/GlTextureCache.h still names this path.
#include "platform/object/Ref.h"
