/*
 * Switches objects on or off now or after a delay, applies tags and layers through a hierarchy,
 * and formats, rounds and draws values. The delayed calls meet in SetActiveLater, which awaits
 * WaitSeconds and then tests its handle again, while engine::Forget lets the caller carry on
 * without awaiting. Tags and layers share one recursive walk that takes the setter as a function.
 * The one-argument Round picks a factor and leaves the arithmetic to the two-argument one.
 */
#include "game/core/utilities/UsefulExtensions.h"

#include <cmath>

#include "engine/async/Waits.h"
#include "engine/text/NumberFormat.h"

namespace UsefulExtensions {

namespace {

// The handle is taken by value so that the coroutine owns its copy across the wait; a reference
// could outlive the caller's variable.
engine::Task<> SetActiveLater(engine::Ref<engine::GameObject> object, bool isActive, float delay) {
  co_await WaitSeconds(delay);
  if (object) object->SetActive(isActive);
}

void SetRecursive(engine::GameObject& parent, const std::function<void(engine::GameObject&)>& set) {
  for (engine::Transform* child : parent.GetTransform().Children()) SetRecursive(child->GetGameObject(), set);
  set(parent);
}

std::string TwoDigits(int32_t value) { return engine::Strings::ToString(value, "00"); }

}  // namespace

void SetActive(const ObjectList& objects, bool isActive) {
  for (const auto& object : objects)
    if (object) object->SetActive(isActive);
}

void SetActive(const ObjectList& objects, bool isActive, float delay) {
  for (const auto& object : objects)
    if (object) SetActive(object, isActive, delay);
}

void SetActive(engine::Ref<engine::GameObject> object, bool isActive, float delay) {
  if (!object) return;
  // The handle answers null once the object is destroyed during the wait.
  engine::Forget(SetActiveLater(std::move(object), isActive, delay));
}

void SetTagsRecursive(engine::GameObject& parent, const std::string& tag) {
  SetRecursive(parent, [&](engine::GameObject& o) { o.SetTag(tag); });
}

void SetLayersRecursive(engine::GameObject& parent, int32_t mask) {
  SetRecursive(parent, [&](engine::GameObject& o) { o.SetLayer(mask); });
}

void DisableAfterSeconds(engine::Ref<engine::GameObject> object, float timer) {
  engine::Forget(SetActiveLater(std::move(object), false, timer));
}

std::string ToTimerString(engine::TimeSpan span, bool ignoreSeconds) {
  if (span.TotalDays() > 1)
    return std::to_string(static_cast<int64_t>(span.TotalDays())) + "d " + TwoDigits(span.Hours()) + "h";
  // With ignoreSeconds, 45 minutes gives "0h 45min"; without it the same span falls through to the
  // minutes line.
  if (span.TotalHours() > 1 || ignoreSeconds)
    return std::to_string(static_cast<int64_t>(span.TotalHours())) + "h " + TwoDigits(span.Minutes()) + "min";
  if (span.TotalMinutes() > 1) return std::to_string(span.Minutes()) + "min " + TwoDigits(span.Seconds()) + "s";
  return std::to_string(span.Seconds()) + "s";
}

int32_t Round(int32_t value) {
  if (value < 10) return value;
  if (value < 100) return Round(value, 10);
  if (value < 1000) return Round(value, 100);
  // 4,567 lands here and gives 4,567 / 1,000 * 1,000 = 4,000.
  if (value < 10000) return Round(value, 1000);
  return Round(value, 10000);
}

int32_t Round(int32_t value, int32_t factor) {
  if (value < factor) return value;
  if (factor == 0) return 0;
  return value / factor * factor;
}

bool Choose(float chance) { return engine::Random::Range(0.0f, 100.0f) < chance; }

float Range(float range, float baseRange) { return engine::Random::Range(baseRange, range); }

float Range(float range) { return range > 0 ? engine::Random::Range(0.0f, range) : engine::Random::Range(range, 0.0f); }

engine::Task<> WaitSeconds(float seconds) {
  float ms = seconds * 1000.0f;
  // The clamp keeps the cast inside the int32_t range, which ends near 2.147e9. NaN and infinity
  // have no integer value to cast to, so they become a delay of 0.
  co_await engine::Delay(std::isfinite(ms) ? static_cast<int32_t>(std::clamp(ms, -2.0e9f, 2.0e9f)) : 0);
}

}  // namespace UsefulExtensions
