#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/input/Finger.h"
#include "platform/input/FingerSubscription.h"

namespace sw {

enum class FingerEventKind { Down, Update, Up };

using FingerCallback = std::function<void(const Finger&)>;

struct FingerSubscriber {
  FingerCallback callback;
  bool removed = false;
};

// The subscriber lists of the touch service. Each event goes to its subscribers in subscription order; one that
// throws is logged and the rest still run. A callback may subscribe or remove subscriptions: a new subscriber
// hears from the next event on, a removed one hears nothing more.
class FingerEvents {
 public:
  FingerSubscription Subscribe(FingerEventKind kind, FingerCallback callback);
  void Dispatch(FingerEventKind kind, const Finger& finger);
  int GetSubscriberCount(FingerEventKind kind) const;

  static const char* KindName(FingerEventKind kind);  // "OnDown", "OnUpdate", "OnUp"

 private:
  using List = std::vector<std::shared_ptr<FingerSubscriber>>;

  void Compact();

  std::array<List, 3> lists_;
  int dispatching_ = 0;  // depth; lists only grow while above zero
};

}  // namespace sw
