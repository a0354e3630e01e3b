#pragma once

namespace Tovrek::Core::Runtime::Pool {

// For components of pooled objects that want to be told, by a pool that notifies by Interface.
// To be told by SendMessage, a component registers these two as operations under the same names.
class IFastPoolItem {
 public:
  virtual ~IFastPoolItem() = default;

  // Put back, just before its object is deactivated.
  virtual void OnFastDestroy() = 0;
  // Taken out of the pool: active again, at its new place.
  virtual void OnFastInstantiate() = 0;
};

}  // namespace Tovrek::Core::Runtime::Pool
