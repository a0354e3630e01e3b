/*
 * Holds a weak reference to a subscriber owned by the event lists, so ending a subscription marks
 * the entry if it still exists and does nothing otherwise.
 */
#include "platform/input/FingerSubscription.h"

#include <utility>

#include "platform/input/FingerEvents.h"

namespace sw {

FingerSubscription::FingerSubscription(std::weak_ptr<FingerSubscriber> subscriber)
    : subscriber_(std::move(subscriber)) {}

FingerSubscription::~FingerSubscription() { Remove(); }

// Empties the source, so its destructor can't end the subscription that moved here.
FingerSubscription::FingerSubscription(FingerSubscription&& other) noexcept
    : subscriber_(std::exchange(other.subscriber_, {})) {}

FingerSubscription& FingerSubscription::operator=(FingerSubscription&& other) noexcept {
  if (this != &other) {
    // Without this, the callback held so far would keep running with no handle left to stop it.
    Remove();
    subscriber_ = std::exchange(other.subscriber_, {});
  }
  return *this;
}

void FingerSubscription::Remove() {
  if (std::shared_ptr<FingerSubscriber> subscriber = subscriber_.lock()) subscriber->removed = true;
  subscriber_.reset();
}

bool FingerSubscription::IsActive() const {
  const std::shared_ptr<FingerSubscriber> subscriber = subscriber_.lock();
  return subscriber != nullptr && !subscriber->removed;
}

}  // namespace sw
