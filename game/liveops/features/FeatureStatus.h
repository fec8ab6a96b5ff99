/*
 * Names the statuses that features announce through SetStatus and that queues and conditions react
 * to. Some listeners, such as FrequencyConditions and PurchaseConditions, compare with literal
 * strings instead of these constants, so a changed value must be changed there too or they
 * silently stop reacting.
 */
#pragma once
// The statuses of a feature, stored and compared as their names.
#include <string_view>

namespace FeatureStatus {
inline constexpr std::string_view InvalidData = "InvalidData";
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view TryTrigger = "TryTrigger";
inline constexpr std::string_view Triggered = "Triggered";
// Set by FeatureQueue on a triggered feature while another one is on screen.
inline constexpr std::string_view InQueue = "InQueue";
inline constexpr std::string_view Shown = "Shown";
inline constexpr std::string_view PurchaseStarted = "PurchaseStarted";
inline constexpr std::string_view PurchaseRewarded = "PurchaseRewarded";
inline constexpr std::string_view PurchaseFailed = "PurchaseFailed";
inline constexpr std::string_view Closed = "Closed";
}  // namespace FeatureStatus

namespace FeatureSetStatus {
inline constexpr std::string_view SubFeaturePurchaseSuccess = "SubFeaturePurchaseSuccess";
inline constexpr std::string_view SubFeaturePurchaseFailed = "SubFeaturePurchaseFailed";
}  // namespace FeatureSetStatus

namespace NPOStatus {
// Marks a whole chain as done; NPOPurchaseConditions starts its cool-down on this status alone.
inline constexpr std::string_view NPOCompleted = "NPOCompleted";
}  // namespace NPOStatus

namespace SpinStatus {
inline constexpr std::string_view SpinCompleted = "SpinCompleted";
inline constexpr std::string_view SpinLimitedReached = "SpinLimitedReached";
inline constexpr std::string_view RerollStarted = "RerollStarted";
inline constexpr std::string_view RerollFailed = "RerollFailed";
inline constexpr std::string_view RerollPurchased = "RerollPurchased";
}  // namespace SpinStatus
