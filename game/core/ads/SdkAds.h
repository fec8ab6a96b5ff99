#pragma once
// The publisher SDK facade's ads half: interstitials and rewarded videos. It
// stands below the rest of the facade (game/sdk/OrvanePimentra.h) because the
// rewarded-video placements of the store, the quests and the battle, which
// stand below the SDK, show their videos through it. Every call is made on the
// main thread and every callback arrives there.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/event/Event.h"
#include "engine/platform/PublisherSdk.h"

namespace OrvanePimentra {

// Ads. Each onComplete is called once (an SDK that answers twice is heard
// once): for an interstitial, true when one was shown and closed; for a
// rewarded video, true only when the reward was earned.
bool AreInterstitialDisplayConditionsMet();
bool IsInterstitialAvailable(bool showLogs = false);
void ShowInterstitial(std::function<void(bool)> onComplete, bool ignoreConditions = false,
                      const std::optional<std::string>& interstitialType = std::nullopt);
bool IsRewardedVideoAvailable(bool showLogs = false);
// Calls `callback` at once with the current availability, then at each change.
[[nodiscard]] engine::Subscription SubscribeOnRewardedVideoLoaded(std::function<void(bool)> callback,
                                                                  bool showLogs = false);
// Raised when a rewarded video is asked for while none is ready.
[[nodiscard]] engine::Subscription SubscribeOnRewardedVideoNotAvailable(std::function<void()> callback);
// With an intent id, an earned video stays in the SDK's ledger until
// `AcknowledgeReward`, across a kill: the grant path's re-delivery.
void ShowRewardedVideo(std::function<void(bool)> onComplete, const std::string& rewardedType,
                       const std::string& intentId = {});
const std::vector<engine::PublisherSdk::EarnedReward>& UnacknowledgedRewards();
void AcknowledgeReward(const std::string& intentId);
void OnRewardedVideoButtonShown(const std::string& rewardedType);
#ifdef BRASSMOOR_DEBUG_TOOLS
// Tester switch: a rewarded video completes at once, earned, and nothing is
// shown. Only the tester account module writes it; it does not exist in a
// release build.
bool& DeactivateRV();
#endif

}  // namespace OrvanePimentra
