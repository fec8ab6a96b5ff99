#pragma once
// A countdown to an end time on the trusted clock. Managed timers (made with
// `Timer::New`) are ticked and saved by the context's TimerManager; a timer
// built directly with a constructor is neither ticked nor saved, its owner
// calls `Update` or reads `TimeLeft` itself.
//
// Timers are shared: the manager holds its running timers, and callers keep
// the ones they start; a completed timer stays usable by whoever holds it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/event/Event.h"
#include "engine/json/Json.h"
#include "engine/time/DateTime.h"

class Timer {
 public:
  // A saved end time: the binary form of a date-time (bits 0-61 ticks, bits
  // 62-63 the kind). Readers take the ticks as UTC whatever the kind.
  struct Serialized {
    int64_t EndTime = 0;
    static constexpr auto Fields() { return std::tuple{engine::json::Field("EndTime", &Serialized::EndTime)}; }
    // The end time as UTC; none when the ticks are out of the date-time range.
    std::optional<engine::DateTime> Decode() const;
    bool operator==(const Serialized&) const = default;
  };
  enum class Display : int32_t { Short = 0, Long = 1 };

  Timer(engine::DateTime start, engine::TimeSpan duration, std::string tag, int32_t id);
  // TimeLeft counts from the trusted clock's now.
  Timer(engine::DateTime endTime, std::string tag, int32_t id);
  // From a saved end time; the caller checks `Decode` first (an unreadable
  // one gives the earliest date-time, a timer already complete).
  Timer(const Serialized& saved, std::string tag, int32_t id);

  // A managed timer from the context's TimerManager, starting now.
  static std::shared_ptr<Timer> New(engine::TimeSpan duration, std::string tag = "");
  static std::shared_ptr<Timer> New(int32_t seconds, std::string tag = "");
  // The running managed timer of that tag; false without a game context.
  static bool TryGet(const std::string& tag, std::shared_ptr<Timer>& timer);

  // Adds a callback the timer keeps for its whole life, and returns the timer
  // for chaining. The callback must not outlive what it captures; a listener
  // that can go away subscribes to `onComplete` and keeps the Subscription.
  Timer& OnComplete(std::function<void(Timer&)> callback);
  Timer& OnUpdate(std::function<void(Timer&)> callback);

  bool IsComplete() const { return TimeLeft.Ticks() <= 0; }
  // TimeLeft = EndTime - now; completes when now has reached EndTime, else
  // raises onUpdate.
  void Update(engine::DateTime now);
  // TimeLeft = 0, EndTime = now; raises onUpdate, then onComplete.
  void Complete();
  Serialized Serialize() const;
  // Tester gate only: moves the end time.
  void CheatMoveEndTime(engine::TimeSpan span);

  // Equal when Id and Tag are.
  bool operator==(const Timer& other) const { return Id == other.Id && Tag == other.Tag; }

  int32_t Id;
  std::string Tag;
  engine::TimeSpan TimeLeft;
  engine::DateTime EndTime;
  engine::Event<Timer&> onComplete;
  engine::Event<Timer&> onUpdate;

 private:
  friend class TimerManager;
  std::vector<engine::Subscription> _ownCallbacks;
  bool _running = false;  // in the manager's running list
};

template <>
struct std::hash<Timer> {
  size_t operator()(const Timer& t) const noexcept {
    return std::hash<int32_t>{}(t.Id) * 31 + std::hash<std::string>{}(t.Tag);
  }
};
