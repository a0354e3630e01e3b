#pragma once

namespace Tovrek::Core::Runtime::TickManager {

// Something the TickManager updates once per frame, grouped with the others of the same id.
class ITickable {
 public:
  virtual ~ITickable() = default;

  // The group: objects with equal ids are updated together.
  virtual int GetId() = 0;
  // The per-frame call; dt is the frame's scaled delta in seconds.
  virtual void OnTickableUpdated(float dt) = 0;
  // The object's position in its group's list when it was added.
  virtual void SetListIndex(int index) = 0;
};

}  // namespace Tovrek::Core::Runtime::TickManager
