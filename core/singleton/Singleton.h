#pragma once

#include "core/singleton/SingletonLookup.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeBuilderCore.h"
#include "platform/scene/Behaviour.h"

namespace Tovrek::Core::Runtime::Singleton {

// Base of a single-instance component: class GameController : public Singleton<GameController>.
// The first copy created fixes the instance; later copies destroy themselves. With a
// SingletonAttribute the instance can come from a template and survive scene loads.
template <class T>
class Singleton : public sw::Behaviour {
  SW_TYPE_INLINE(Singleton, sw::Behaviour, "Tovrek.Core.Runtime.Singleton.Singleton")

  // The fixed instance, or empty. Never creates or looks anything up.
  static sw::Ref<T> Instance() { return _instance; }

  // Called once on the instance when it has been fixed at its creation.
  virtual void Init() = 0;

  void OnCreate() final {
    if (SingletonLookup<T>::CreationStep(static_cast<T&>(*this), _instance)) Init();
  }

 protected:
  Singleton() = default;

 private:
  inline static sw::Ref<T> _instance;
};

}  // namespace Tovrek::Core::Runtime::Singleton
