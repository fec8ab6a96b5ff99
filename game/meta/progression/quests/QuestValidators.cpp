/*
 * Builds the description texts of quests, carries out the reactions to refused reports, and
 * registers these classes with the JSON layer by name. A provider uses the translation of the
 * quest's Description as a format string and fills in its placeholders. The base provider turns a
 * failure into a logged "Error" text, while the derived ones let their exceptions reach the
 * caller. RegisterAll has to run before definitions that name these types are read.
 */
#include "game/meta/progression/quests/QuestValidators.h"

#include <algorithm>
#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "game/core/localization/Localization.h"
#include "game/items/ItemService.h"
#include "game/items/Rarity.h"
#include "game/kernel/ContextLookup.h"
#include "game/meta/progression/quests/QuestConditions.h"
#include "game/meta/progression/quests/QuestSO.h"
#include "game/meta/progression/summon/SummonManager.h"

namespace {

std::string Translated(const QuestSO& quest) {
  return Orvane::Distribution::Localization::GetTranslation(quest.Description);
}

// A missing summon manager and an unknown GoalID end in the same exception, so a caller never
// receives an empty banner name.
std::string BannerName(const QuestSO& quest) {
  SummonManager* summon = SummonManager::Instance();
  const BannerSO* banner = summon ? summon->GetBannerByID(quest.GoalID) : nullptr;
  if (!banner) throw std::runtime_error("no summon banner has the id \"" + quest.GoalID + "\"");
  return Orvane::Distribution::Localization::GetTranslation(banner->_nameLocKey);
}

}  // namespace

// Makes the same call as ResetProgressionOnly. The two classes stay apart because definitions name
// them separately.
void ResetProgression::OnFailedToValidate(QuestSO& quest) const { quest.ResetProgressionOnly(); }

void ResetProgressionOnly::OnFailedToValidate(QuestSO& quest) const { quest.ResetProgressionOnly(); }

// Translation and formatting both happen inside the try, so a broken text costs this quest its
// description and not the caller its control flow.
std::string QuestDescriptionProvider::GetDescription(const QuestSO& quest) const {
  try {
    return engine::Strings::Format(Translated(quest), quest.GoalAmount);
  } catch (const std::exception& failure) {
    engine::Log::Error("[QuestDescriptionProvider] Error while getting description for quest " + quest.AssetName +
                       " : " + failure.what());
    return "Error";
  }
}

// {0} is the goal amount and {1} the banner. An unknown banner throws out of here, as this
// override does not use the base class's catch.
std::string PortalQuestDescriptionProvider::GetDescription(const QuestSO& quest) const {
  return engine::Strings::Format(Translated(quest), quest.GoalAmount, BannerName(quest));
}

std::string PortalRarityCardQuestDescriptionProvider::GetDescription(const QuestSO& quest) const {
  // The goal type must match a table key exactly, including case. "EpicGearSummoned" gives 3,
  // which is then looked up as the rarity id; a type outside the table throws before any service
  // is asked.
  auto found = std::ranges::find(strToRarityId, std::string_view(quest.GoalType), &std::pair<std::string_view, int32_t>::first);
  if (found == strToRarityId.end()) throw std::out_of_range("no rarity for the goal type \"" + quest.GoalType + "\"");
  const ItemService* items = ContextLookup::Find<ItemService>();
  const RaritySO* rarity = items ? items->GetRarity(found->second) : nullptr;
  if (!rarity) throw std::runtime_error("the item settings have no rarity " + std::to_string(found->second));
  return engine::Strings::Format(Translated(quest), quest.GoalAmount, rarity->LocalizedName(), BannerName(quest));
}

// Walks the validators in their authored order and stops at the first MinimumValidator. If its
// Minimum is 5, {0} becomes 5; the quest's GoalAmount is not passed to the text at all.
std::string MinimumValidatorToDescriptionProvider::GetDescription(const QuestSO& quest) const {
  for (const auto& validator : quest._validators)
    if (const auto* minimum = dynamic_cast<const MinimumValidator*>(validator.get()))
      return engine::Strings::Format(Translated(quest), minimum->Minimum);
  throw std::runtime_error("the quest has no MinimumValidator");
}

namespace QuestTypes {

void RegisterAll() {
  // The initialiser of a function-local static runs once, even with concurrent first callers, so
  // repeated calls register nothing twice.
  static const bool registered = [] {
    using engine::json::Polymorphic;
    Polymorphic<IQuestNotificationValidator>::Register<MinimumValidator>("MinimumValidator");
    Polymorphic<IQuestNotificationValidator>::Register<EqualNumberValidator>("EqualNumberValidator");
    Polymorphic<IFailedToValidateHandler>::Register<ResetProgression>("ResetProgression");
    Polymorphic<IFailedToValidateHandler>::Register<ResetProgressionOnly>("ResetProgressionOnly");
    // The base class is registered as an implementation of itself, so a definition can name the
    // plain provider too.
    Polymorphic<QuestDescriptionProvider>::Register<QuestDescriptionProvider>("QuestDescriptionProvider");
    Polymorphic<QuestDescriptionProvider>::Register<PortalQuestDescriptionProvider>("PortalQuestDescriptionProvider");
    Polymorphic<QuestDescriptionProvider>::Register<PortalRarityCardQuestDescriptionProvider>(
        "PortalRarityCardQuestDescriptionProvider");
    Polymorphic<QuestDescriptionProvider>::Register<MinimumValidatorToDescriptionProvider>(
        "MinimumValidatorToDescriptionProvider");
    Polymorphic<IQuestCondition>::Register<CheckForAvailableSkillsCount>("CheckForAvailableSkillsCount");
    Polymorphic<IQuestCondition>::Register<CheckForFeatureUnlock>("CheckForFeatureUnlock");
    Polymorphic<IQuestCondition>::Register<CheckIfAllBossAreDefeated>("CheckIfAllBossAreDefeated");
    Polymorphic<IQuestCondition>::Register<CheckIfBossIsAvailable>("CheckIfBossIsAvailable");
    Polymorphic<IQuestCondition>::Register<CheckIfNewUpgradeSystem>("CheckIfNewUpgradeSystem");
    return true;
  }();
  (void)registered;
}

}  // namespace QuestTypes
