/*
 * Converts a chained offer's saved state to and from JSON, and builds and reads the keys of
 * offers. From accepts only JSON tagged with this state's type, and WriteTo puts the state back
 * over the stored JSON, keeping members it does not know. PendingStep converts on its own too, so
 * a step can also travel inside other JSON.
 */
#include "game/liveops/game/ChainedOfferSave.h"

#include <charconv>

#include "engine/log/Log.h"
#include "game/liveops/features/Feature.h"

using engine::json::Json;

namespace {

constexpr const char* kPending = "PendingStep";

}  // namespace

// Only a non-object gives none. Absent members take defaults, so an empty object reads as step 0
// of 0 without product or rewards.
std::optional<PendingStep> PendingStep::FromJson(const Json& value) {
  if (!value.is_object()) return std::nullopt;
  PendingStep step;
  step.ProductId = value.value("ProductId", "");
  step.StepIndex = value.value("StepIndex", 0);
  step.StepCount = value.value("StepCount", 0);
  if (auto rewards = value.find("Rewards"); rewards != value.end() && rewards->is_array())
    for (const Json& reward : *rewards)
      if (reward.is_object())
        step.Rewards.push_back({reward.value("Item", ""), reward.value("Amount", 0)});
  return step;
}

Json PendingStep::ToJson() const {
  Json value = Json::object();
  value["ProductId"] = ProductId;
  value["StepIndex"] = StepIndex;
  value["StepCount"] = StepCount;
  Json rewards = Json::array();
  for (const PendingStepReward& reward : Rewards) {
    Json entry = Json::object();
    entry["Item"] = reward.Item;
    entry["Amount"] = reward.Amount;
    rewards.push_back(std::move(entry));
  }
  value["Rewards"] = std::move(rewards);
  return value;
}

std::optional<ChainedOfferSave> ChainedOfferSave::From(const Json& stored) {
  if (!stored.is_object()) return std::nullopt;
  auto type = stored.find("$type");
  if (type == stored.end() || !type->is_string() || type->get<std::string>() != kType) return std::nullopt;
  ChainedOfferSave save;
  // A flag or index of the wrong JSON type is ignored and keeps its default, so the rest of the
  // state still loads.
  if (auto v = stored.find("IsCompleted"); v != stored.end() && v->is_boolean()) save.IsCompleted = v->get<bool>();
  if (auto v = stored.find("CurrentStepIndex"); v != stored.end() && v->is_number_integer())
    save.CurrentStepIndex = v->get<int32_t>();
  // A stored step is a store purchase's: one without its product is no step.
  if (auto v = stored.find(kPending); v != stored.end())
    if (std::optional<PendingStep> step = PendingStep::FromJson(*v); step && !step->ProductId.empty()) save.Pending = step;
  return save;
}

bool ChainedOfferSave::IsGrandPrizeClaimable(const IFeature& feature) const {
  const auto* chain = dynamic_cast<const NPO*>(&feature);
  if (!chain) {
    engine::Log::Warning("Feature is not a NPO");
    return false;
  }
  // True while the last step is current: with 5 steps, index 4 gives 4 + 1 = 5. Once completed the
  // index is 5, and 6 no longer matches.
  return static_cast<int64_t>(chain->Features.size()) == static_cast<int64_t>(CurrentStepIndex) + 1;
}

void ChainedOfferSave::WriteTo(Json& stored) const {
  // Its own members first, in one order, then whatever a newer version added.
  Json written = Json::object();
  written["$type"] = kType;
  if (IsCompleted) written["IsCompleted"] = true;
  if (CurrentStepIndex != 0) written["CurrentStepIndex"] = CurrentStepIndex;
  if (Pending) written[kPending] = Pending->ToJson();
  // The state's own keys are skipped, or a pending step just cleared would be copied back from the
  // old JSON.
  if (stored.is_object())
    for (const auto& [key, value] : stored.items())
      if (key != "$type" && key != "IsCompleted" && key != "CurrentStepIndex" && key != kPending) written[key] = value;
  stored = std::move(written);
}

namespace OfferKeys {

// The end is cut to whole seconds, so ends that differ only within a second give the same key.
std::string Make(std::string_view offerId, engine::DateTime end) {
  const int64_t ticks = end.Ticks() - end.Ticks() % engine::TimeSpan::TicksPerSecond;
  return std::string(offerId) + "|" + std::to_string(ticks);
}

// Splits at the last bar, so an id may contain bars itself: "a|b|50" gives "a|b" and 50.
std::optional<Parts> Split(std::string_view key) {
  const size_t bar = key.rfind('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view digits = key.substr(bar + 1);
  int64_t ticks = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ticks);
  // Parsing stops at the first character that is not a digit, so the end test refuses "50x". A
  // number too large sets the error, and "-5" parses but fails the range.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || ticks < 0 ||
      ticks > engine::DateTime::MaxTicks)
    return std::nullopt;
  return Parts{std::string(key.substr(0, bar)), engine::DateTime(ticks, engine::DateTimeKind::Utc)};
}

}  // namespace OfferKeys
