/*
 * Turns one ad into the plug-in's dictionary and folds later events of the same ad into it.
 */
#include "game/sdk/yxo/YxoTokenRecords.h"

#include "game/sdk/SdkExtensions.h"

using engine::json::Json;

Json YxoAdData::ToDictionary() const {
  Json dictionary = Json::object();
  dictionary["placement"] = Placement;
  DictionaryExtension::AddIfNotNull(dictionary, "crea_id", CreativeId);
  DictionaryExtension::AddIfNotNull(dictionary, "review_crea_id", ReviewCreativeId);
  DictionaryExtension::AddIfNotNull(dictionary, "ad_network", AdNetwork);
  DictionaryExtension::AddIfNotNull(dictionary, "cpm", Cpm);
  DictionaryExtension::AddIfNotNull(dictionary, "date", Date);
  DictionaryExtension::AddIfNotNull(dictionary, "duration", Duration);
  // Written for each ad, unlike the optional click and skip flags, which are passed through
  // AddIfNotNull.
  dictionary["is_shown"] = BoolExtensions::ToInt(IsShown);
  DictionaryExtension::AddIfNotNull(dictionary, "is_clicked", BoolExtensions::ToInt(IsClicked));
  DictionaryExtension::AddIfNotNull(dictionary, "is_skipped", BoolExtensions::ToInt(IsSkipped));
  return dictionary;
}

// Both records must describe the same ad: Id and Placement are neither compared nor changed.
void YxoAdData::Merge(const YxoAdData& later) {
  auto keep = [](auto& kept, const auto& offered, auto has) {
    // The first known value wins: a Cpm of 2.5 stays when 3.0 is offered. For optionals, false and
    // 0 count as known.
    if (!has(kept)) kept = offered;
  };
  auto text = [](const std::string& value) { return !value.empty(); };
  auto present = [](const auto& value) { return value.has_value(); };
  keep(AdNetwork, later.AdNetwork, text);
  keep(CreativeId, later.CreativeId, text);
  keep(ReviewCreativeId, later.ReviewCreativeId, text);
  keep(Cpm, later.Cpm, present);
  keep(IsClicked, later.IsClicked, present);
  keep(Duration, later.Duration, present);
  keep(IsSkipped, later.IsSkipped, present);
  // Taken without a check, so the order of Merge calls decides the final date and shown flag.
  Date = later.Date;
  IsShown = later.IsShown;
}
