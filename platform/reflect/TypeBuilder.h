#pragma once

// What a Describe function needs: the type builder and the codecs of plain values. A field that refers to a scene
// object needs scene/RefCodec.h too, one that names an asset resources/AssetRefCodec.h.
#include "platform/reflect/Codec.h"
#include "platform/reflect/TypeBuilderCore.h"
