/*
 * Defines the shared identifiers; the animation hashes are computed from the parameter names, so
 * each string must match the animator's own spelling exactly.
 */
#include "game/flow/Constants.h"

#include "platform/anim/Animator.h"

const int Constants::AnimatorParameter::Run = sw::Animator::StringToHash("Run");
const int Constants::AnimatorParameter::Idle = sw::Animator::StringToHash("Idle");
const int Constants::AnimatorParameter::Attack = sw::Animator::StringToHash("Attack");
const int Constants::AnimatorParameter::Gas = sw::Animator::StringToHash("Gas");
const std::string Constants::GameParameters::currentLevel = "Current Level";
