#pragma once

// What a Describe function needs: the type builder and the codecs of every kind of field.
#include "platform/reflect/Codec.h"
#include "platform/reflect/TypeBuilderCore.h"
