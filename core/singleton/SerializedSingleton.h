#pragma once

#include "core/singleton/SingletonLookup.h"
#include "platform/object/Ref.h"
#include "platform/reflect/TypeBuilderCore.h"
#include "platform/scene/SerializedBehaviour.h"

namespace Tovrek::Core::Runtime::Singleton {

// Singleton<T> on a behaviour that is told around its own reading and writing.
template <class T>
class SerializedSingleton : public sw::SerializedBehaviour {
  SW_TYPE_INLINE(SerializedSingleton, sw::SerializedBehaviour, "Tovrek.Core.Runtime.Singleton.SerializedSingleton")

  // The fixed instance, or empty. Never creates or looks anything up.
  static sw::Ref<T> Instance() { return _instance; }

  // Called once on the instance when it has been fixed at its creation.
  virtual void Init() = 0;

  void OnCreate() final {
    if (SingletonLookup<T>::CreationStep(static_cast<T&>(*this), _instance)) Init();
  }

 protected:
  SerializedSingleton() = default;

 private:
  inline static sw::Ref<T> _instance;
};

}  // namespace Tovrek::Core::Runtime::Singleton
