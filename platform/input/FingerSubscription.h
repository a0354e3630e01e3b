#pragma once

#include <memory>

namespace sw {

struct FingerSubscriber;

// A subscription to finger events. Removing it, or destroying it, stops the callback; both are safe inside any
// finger callback, and after the input system itself is gone.
class FingerSubscription {
 public:
  FingerSubscription() = default;
  explicit FingerSubscription(std::weak_ptr<FingerSubscriber> subscriber);
  ~FingerSubscription();
  FingerSubscription(FingerSubscription&& other) noexcept;
  FingerSubscription& operator=(FingerSubscription&& other) noexcept;
  FingerSubscription(const FingerSubscription&) = delete;
  FingerSubscription& operator=(const FingerSubscription&) = delete;

  void Remove();
  bool IsActive() const;

 private:
  std::weak_ptr<FingerSubscriber> subscriber_;
};

}  // namespace sw
