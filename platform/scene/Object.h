#pragma once

// Objects moved to platform/object/; render/Texture.h still names this path.
#include "platform/object/Object.h"
