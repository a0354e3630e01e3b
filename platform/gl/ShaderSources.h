#pragma once

#include <string>

namespace sw::shader_sources {

// GLSL ES 3.00 for the backend's programs. Scene colours arrive linear; every scene program ends in the same
// display curve, and the 2D pass draws its colours as given.
extern const char* const kLitVertex;
// The lit program's fragment stage for one way of laying a pattern on (0 none, 1 on the object, 2 in world metres):
// a software rasteriser runs every branch of a program, so each layout gets a program of its own.
std::string LitFragment(int layout);
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
extern const char* const kQuadVertex;  // the beam's and the particles'
extern const char* const kBeamFragment;
extern const char* const kParticleFragment;
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;

}  // namespace sw::shader_sources
