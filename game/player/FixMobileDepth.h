#pragma once

#include "platform/scene/Behaviour.h"

// Makes the camera on its object render a depth texture too.
class FixMobileDepth : public sw::Behaviour {
  SW_TYPE(FixMobileDepth, sw::Behaviour)

  void OnCreate() override;
};
