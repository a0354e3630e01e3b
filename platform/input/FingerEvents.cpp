/*
 * Keeps a list of shared subscribers for each event kind and calls them by index. Removal only
 * marks an entry; Compact erases marked ones later, and runs only while no dispatch is in
 * progress, so indices stay valid even when a callback dispatches again.
 */
#include "platform/input/FingerEvents.h"

#include <exception>
#include <string>

#include "platform/log/Log.h"

namespace sw {

namespace {

void ReportThrow(FingerEventKind kind, const char* what) {
  std::string text = "Fingers.";
  text += FingerEvents::KindName(kind);
  text += " subscriber threw: ";
  text += what;
  Log::Error(text);
}

}  // namespace

const char* FingerEvents::KindName(FingerEventKind kind) {
  switch (kind) {
    case FingerEventKind::Down:
      return "OnDown";
    case FingerEventKind::Update:
      return "OnUpdate";
    case FingerEventKind::Up:
      return "OnUp";
  }
  return "?";
}

FingerSubscription FingerEvents::Subscribe(FingerEventKind kind, FingerCallback callback) {
  if (!callback) {
    Log::Error(std::string("Fingers.") + KindName(kind) + ": the callback is empty; nothing subscribed");
    return FingerSubscription();
  }
  // Clears out marked entries here too, so they don't pile up when subscriptions come and go
  // without any event.
  if (dispatching_ == 0) Compact();
  auto subscriber = std::make_shared<FingerSubscriber>();
  subscriber->callback = std::move(callback);
  lists_[static_cast<size_t>(kind)].push_back(subscriber);
  return FingerSubscription(subscriber);
}

void FingerEvents::Dispatch(FingerEventKind kind, const Finger& finger) {
  List& list = lists_[static_cast<size_t>(kind)];
  ++dispatching_;
  // Fixed before the loop: with 2 subscribers, one added by a callback lands at index 2 and this
  // pass doesn't reach it.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    // Held by value: the callback may grow the list or drop its own subscription.
    const std::shared_ptr<FingerSubscriber> subscriber = list[i];
    if (subscriber->removed) continue;
    try {
      subscriber->callback(finger);
    } catch (const std::exception& e) {
      ReportThrow(kind, e.what());
    } catch (...) {
      ReportThrow(kind, "an unknown exception");
    }
  }
  // A dispatch nested in another brings the depth from 2 to 1 and leaves the lists alone; the
  // outermost one compacts.
  if (--dispatching_ == 0) Compact();
}

int FingerEvents::GetSubscriberCount(FingerEventKind kind) const {
  int n = 0;
  for (const auto& subscriber : lists_[static_cast<size_t>(kind)]) n += subscriber->removed ? 0 : 1;
  return n;
}

void FingerEvents::Compact() {
  for (List& list : lists_) std::erase_if(list, [](const auto& subscriber) { return subscriber->removed; });
}

}  // namespace sw
