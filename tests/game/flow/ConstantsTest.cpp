/*
 * Pins animator parameters to the hashes of their names, and the key text under which the current
 * level is stored.
 */
#include <gtest/gtest.h>

#include "anim/Animator.h"
#include "flow/Constants.h"

TEST(ConstantsTest, ParametersAreTheHashesOfTheirNames) {
  EXPECT_EQ(Constants::AnimatorParameter::Run, sw::Animator::StringToHash("Run"));
  EXPECT_EQ(Constants::AnimatorParameter::Attack, sw::Animator::StringToHash("Attack"));
  EXPECT_NE(Constants::AnimatorParameter::Idle, Constants::AnimatorParameter::Gas);
  EXPECT_EQ(Constants::GameParameters::currentLevel, "Current Level");
}
