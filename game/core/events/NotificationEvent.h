#pragma once
// An event key of the notification bus. Events are created once, as static
// members of the event tables, and live for the whole process. Dispatch goes
// by the event object itself: two events with equal names are two events for
// subscription and dispatch; only `Equals` compares names. An event therefore
// cannot be copied (a copy would be a third event).
#include <string>

class INotificationEvent {
 public:
  virtual ~INotificationEvent() = default;
};

class NotificationEvent final : public INotificationEvent {
 public:
  // An empty or blank name becomes a new GUID, so such an event is unique.
  explicit NotificationEvent(std::string name);
  NotificationEvent(const NotificationEvent&) = delete;
  NotificationEvent& operator=(const NotificationEvent&) = delete;

  // Ordinal comparison of the names; a missing other event is not equal.
  bool Equals(const NotificationEvent* other) const { return other && other->Name == Name; }

  const std::string Name;
};
